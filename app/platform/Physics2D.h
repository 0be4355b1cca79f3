// Contact areas on the board: circles and boxes that report when they start to touch, once per
// fixed step. Only areas marked as movers are tested against the others (tokens against points).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"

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
  // Whether this area, placed at `centre`, touches `other` placed at `otherCentre`.
  bool Overlaps(Vec2 centre, const Collider2D& other, Vec2 otherCentre) const;
  Vec2 Centre() const;  // the node's world position, moved by `Offset()`
  virtual float BoundingRadius() const = 0;
  virtual Vec2 Extent() const = 0;  // what the area's shape is measured by
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool IsMover() const { return mover_; }
  void SetMover(bool mover);  // a mover is tested against every other area

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Reshaped();  // the shape changed: the contact step works the areas out again
  friend class Physics2D;
  // The circle of a circle area, or null.
  virtual const class CircleCollider2D* AsCircle() const { return nullptr; }
  // p within `margin` of the area placed at `centre`.
  virtual bool Contains(Vec2 centre, Vec2 p, float margin) const = 0;

 private:
  Vec2 offset_;
  bool mover_ = false;
  class Physics2D* physics_ = nullptr;  // while enabled
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float r = 0.5f) : radius_(r) {}
  float Radius() const { return radius_; }
  void SetRadius(float r);
  float BoundingRadius() const override { return radius_; }
  Vec2 Extent() const override { return {radius_, -1}; }

 protected:
  const CircleCollider2D* AsCircle() const override { return this; }
  bool Contains(Vec2 centre, Vec2 p, float margin) const override;

 private:
  float radius_;
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 s = {1, 1}) : size_(s) {}
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s);
  float BoundingRadius() const override { return 0.5f * size_.Length(); }
  Vec2 Extent() const override { return size_; }

 protected:
  bool Contains(Vec2 centre, Vec2 p, float margin) const override;

 private:
  Vec2 size_;
};

// The App's contact step; added to an App by the first collider that comes alive.
//
// An area's centre is worked out from the position and scale of its node and of every node above
// it. The contact step marks those nodes; their transforms count every change, and every move of
// one under another parent, and remember the count after their own last one, so a step works out
// again only the centres of areas placed from a node that changed. While no area came, went (an
// area that is switched off or destroyed goes) or changed shape and no marked node changed, every
// centre is what the last step worked out, no new contact can start, and the step costs one look
// (`HasFixedStepWork` is false).
// Otherwise only a pair with an area whose centre moved can start or stop touching: the others keep
// their state, and a pair reaches the exact test only when the circles that bound its areas touch.
class Physics2D : public AppSystem {
 public:
  static Physics2D& Of(App& app);
  void AfterFixedStep() override;
  bool HasFixedStepWork() const override { return !NothingMoved(); }

 private:
  friend class Collider2D;
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Reshaped() { reshaped_ = true; }
  // Works out again the centres of the areas placed from a node that changed and lists the areas
  // whose centre moved (every area after an area came, went or changed shape); false when none did.
  bool FindMoved();
  bool NothingMoved() const { return !reshaped_ && placementChanges_ == Transform::PlacementChanges(); }
  // Marks the nodes the areas are placed from and lists them, parents before children.
  void MarkPlacingNodes();
  // Tests the pairs of mover `i` with the areas `others` (indices, ascending) that a step tests.
  template <class Indices> void TestPairs(size_t i, const Indices& others);
  using Pair = std::pair<Collider2D*, Collider2D*>;
  std::vector<Collider2D*> colliders_;
  // Each collider as the last step found it, in the order of `colliders_`.
  struct Area {
    Vec2 centre;
    float reach = 0;  // the radius of a circle that bounds its shape, a little widened
    bool mover = false;
    bool moved = false;  // its centre changed in this step
  };
  std::vector<Area> areas_;
  std::vector<size_t> movers_;  // the areas that are movers, ascending
  std::vector<size_t> moved_;  // the areas whose centre changed in this step, ascending
  // A node that places an area, with the entry of its parent (or kNoParent) before it, and the
  // areas on the node itself.
  struct Placer {
    const Node* node;
    size_t parent;
    std::vector<size_t> areas;
    bool changed = false;  // it or a node above it changed since the last step
  };
  static constexpr size_t kNoParent = static_cast<size_t>(-1);
  std::vector<Placer> placers_;
  bool reshaped_ = true;           // an area came, went or changed shape since then
  uint64_t reparentings_ = 0;      // Transform::Reparentings() when the placing nodes were marked
  uint64_t placementChanges_ = 0;  // Transform::PlacementChanges() when the centres were worked out
  // The pairs touching after the last step (a few), with the areas' indices then: a pair of two
  // areas that did not move keeps its state.
  struct Touch {
    Pair pair;
    size_t i, j;
  };
  std::vector<Touch> touching_, touchingNow_;
  std::vector<Pair> entered_;                 // the pairs that started to touch in this step
  std::vector<ContactListener*> listeners_;   // those told of one contact
};

// A board node's position in the world (parents' positions and scales applied).
Vec3 WorldPosition(const Node* node);
void SetWorldPosition(Node* node, Vec3 world);

}  // namespace coinpath
