// Contact areas on the board: circles and boxes that report when they start to touch, once per
// fixed step. Only areas marked as movers are tested against the others (tokens against points).
#pragma once

#include <cstdint>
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
  Vec2 Centre() const;  // the node's world position, moved by `offset`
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
  // The centres depend on the local position and scale of every node from a collider's up to the
  // top of the tree. `sources_` holds each of those nodes once, with the values the last placing
  // read; while the tree keeps its shape and every one of them reads the same, so does every
  // centre, without working them out again.
  struct Source {
    const Node* node;
    Vec3 position;
    Vec3 scale;
  };
  void RecordSources();
  bool SourcesUnchanged() const;
  App* app_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::vector<Placed> placed_;
  std::vector<Source> sources_;
  std::vector<Vec2> offsets_;  // each collider's offset as the last placing read it
  std::vector<const Node*> sourceScratch_;
  uint64_t sourcesVersion_ = 0;  // the tree version `sources_` was recorded at; 0: none
  bool listChanged_ = true;
  std::set<std::pair<Collider2D*, Collider2D*>> touching_;
};

// A board node's position in the world (parents' positions and scales applied).
Vec3 WorldPosition(const Node* node);
void SetWorldPosition(Node* node, Vec3 world);

}  // namespace coinpath
