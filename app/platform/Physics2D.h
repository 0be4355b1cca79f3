// Contact areas on the board: circles and boxes that report when they start to touch, once per
// fixed step. Only areas marked as movers are tested against the others (tokens against points).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class Collider2D;

// A component that wants to hear of contacts on its node.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) = 0;
};

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool mover = false;  // tested against every other area
  bool Overlaps(const Collider2D& other) const;
  virtual Vec2 Centre() const;
  virtual float BoundingRadius() const = 0;
  virtual Vec2 Extent() const = 0;  // what the area's shape is measured by

 protected:
  void OnEnable() override;
  void OnDisable() override;
  friend class Physics2D;
  virtual bool Contains(Vec2 p, float margin) const = 0;  // p within `margin` of the area
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float r = 0.5f) : radius(r) {}
  float radius;
  float BoundingRadius() const override { return radius; }
  Vec2 Extent() const override { return {radius, -1}; }

 protected:
  bool Contains(Vec2 p, float margin) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 s = {1, 1}) : size(s) {}
  Vec2 size;
  float BoundingRadius() const override { return 0.5f * Vec2{size.x, size.y}.Length(); }
  Vec2 Extent() const override { return size; }

 protected:
  bool Contains(Vec2 p, float margin) const override;
};

// The App's contact step; added to an App by the first collider that comes alive.
class Physics2D : public AppSystem {
 public:
  static Physics2D& Of(App& app);
  void AfterFixedStep() override;

 private:
  friend class Collider2D;
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  // What the overlaps of the last step were worked out from: every area's centre and extent.
  // When none of it changed, the contacts are the same and nothing new can start.
  struct Placed {
    Vec2 centre;
    Vec2 extent;
    bool mover;
  };
  bool Unchanged();
  std::vector<Collider2D*> colliders_;
  std::vector<Placed> placed_;
  bool listChanged_ = true;
  std::set<std::pair<Collider2D*, Collider2D*>> touching_;
};

// A board node's position in the world (parents' positions and scales applied).
Vec3 WorldPosition(const Node* node);
void SetWorldPosition(Node* node, Vec3 world);

}  // namespace coinpath
