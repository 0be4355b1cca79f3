// Contact step: pairs that start to overlap in this step are reported to both nodes' listeners.
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <unordered_map>

#include "platform/Node.h"

namespace coinpath {

Vec3 WorldPosition(const Node* node) {
  Vec3 p;
  for (const Node* n = node; n; n = n->Parent()) {
    const Transform& t = n->transform;
    p = Vec3{p.x * t.LocalScale().x, p.y * t.LocalScale().y, p.z * t.LocalScale().z} + t.LocalPosition();
  }
  return p;
}

void SetWorldPosition(Node* node, Vec3 world) {
  Vec3 parent = node->Parent() ? WorldPosition(node->Parent()) : Vec3{};
  Vec3 scale{1, 1, 1};
  for (const Node* n = node->Parent(); n; n = n->Parent())
    scale = {scale.x * n->transform.LocalScale().x, scale.y * n->transform.LocalScale().y, scale.z * n->transform.LocalScale().z};
  Vec3 d = world - parent;
  node->transform.SetLocalPosition({scale.x ? d.x / scale.x : d.x, scale.y ? d.y / scale.y : d.y,
                                   scale.z ? d.z / scale.z : d.z});
}

Vec2 Collider2D::Centre() const { return WorldPosition(node()).xy() + offset_; }

bool Collider2D::Overlaps(Vec2 centre, const Collider2D& other, Vec2 otherCentre) const {
  // Circle against anything: distance from the circle's centre to the other area.
  if (const CircleCollider2D* c = AsCircle()) return other.Contains(otherCentre, centre, c->Radius());
  if (const CircleCollider2D* c = other.AsCircle()) return Contains(centre, otherCentre, c->Radius());
  auto* a = static_cast<const BoxCollider2D*>(this);
  auto* b = static_cast<const BoxCollider2D*>(&other);
  Vec2 d = centre - otherCentre;
  return std::abs(d.x) <= (a->Size().x + b->Size().x) / 2 && std::abs(d.y) <= (a->Size().y + b->Size().y) / 2;
}

bool CircleCollider2D::Contains(Vec2 c, Vec2 p, float margin) const { return (p - c).Length() <= radius_ + margin; }

bool BoxCollider2D::Contains(Vec2 c, Vec2 p, float margin) const {
  float dx = std::max(0.0f, std::abs(p.x - c.x) - size_.x / 2);
  float dy = std::max(0.0f, std::abs(p.y - c.y) - size_.y / 2);
  return Vec2{dx, dy}.Length() <= margin;
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  Reshaped();
}

void Collider2D::SetMover(bool mover) {
  mover_ = mover;
  Reshaped();
}

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Reshaped();
}

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Reshaped();
}

void Collider2D::Reshaped() {
  if (physics_) physics_->Reshaped();
}

void Collider2D::OnEnable() {
  physics_ = &Physics2D::Of(App::Current());
  physics_->Add(this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->Remove(this);
  physics_ = nullptr;
}

Physics2D& Physics2D::Of(App& app) {
  if (auto* p = app.GetSystem<Physics2D>()) return *p;
  auto owned = std::make_unique<Physics2D>();
  Physics2D* raw = owned.get();
  app.AddSystem(std::move(owned));
  return *raw;
}

void Physics2D::Add(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  reshaped_ = true;
}

void Physics2D::Remove(Collider2D* c) {
  std::erase(colliders_, c);
  reshaped_ = true;
  std::erase_if(touching_, [c](const Touch& t) { return t.pair.first == c || t.pair.second == c; });
}

void Physics2D::MarkPlacingNodes() {
  placers_.clear();
  std::unordered_map<const Node*, size_t> entryOf;
  std::vector<Node*> chain;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    chain.clear();
    for (Node* n = colliders_[i]->node(); n; n = n->Parent()) {
      n->transform.placesAreas_ = true;
      chain.push_back(n);
    }
    size_t parent = kNoParent;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      auto [at, isNew] = entryOf.try_emplace(*it, placers_.size());
      if (isNew) placers_.push_back({*it, parent, {}});
      parent = at->second;
    }
    placers_[parent].areas.push_back(i);
  }
  reparentings_ = Transform::Reparentings();
}

bool Physics2D::FindMoved() {
  for (size_t i : moved_) areas_[i].moved = false;  // the last step's
  moved_.clear();
  if (NothingMoved()) return false;
  // Shapes and mover flags change only through their setters (`reshaped_`); only centres are compared.
  const bool everyArea = reshaped_ || areas_.size() != colliders_.size();
  // The nodes are marked before the centres are read, so a change after this point is counted.
  // A mark stays on a node for good (a node that no longer places an area only counts in vain).
  if (everyArea || reparentings_ != Transform::Reparentings()) MarkPlacingNodes();
  auto workOut = [this](size_t i) {
    Area& area = areas_[i];
    const Vec2 now = colliders_[i]->Centre();
    if (area.moved || !(area.centre == now)) {  // a NaN moves on every step it is worked out
      area.moved = true;
      moved_.push_back(i);
    }
    area.centre = now;
  };
  if (everyArea) {
    areas_.assign(colliders_.size(), Area{});
    movers_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
      Area& area = areas_[i];
      // Widened so that rounding in the exact test never makes a pair touch that the circles keep
      // apart; a NaN stays a NaN, which keeps every pair of its area for the exact test.
      area.reach = std::abs(colliders_[i]->BoundingRadius()) * 1.001f + 1e-6f;
      area.mover = colliders_[i]->IsMover();
      if (area.mover) movers_.push_back(i);
      area.moved = true;
      workOut(i);
    }
  } else {
    // An area whose node and nodes above it have not changed since the last step is where it was.
    for (Placer& p : placers_) {
      p.changed = p.node->transform.changedAt_ > placementChanges_ ||
                  (p.parent != kNoParent && placers_[p.parent].changed);
      if (p.changed)
        for (size_t i : p.areas) workOut(i);
    }
    std::sort(moved_.begin(), moved_.end());
  }
  reshaped_ = false;
  placementChanges_ = Transform::PlacementChanges();
  return !moved_.empty();
}

template <class Indices>
void Physics2D::TestPairs(size_t i, const Indices& others) {
  const Area& a = areas_[i];
  for (size_t j : others) {
    const Area& b = areas_[j];
    if (i == j || (b.mover && colliders_[j] < colliders_[i])) continue;
    // Only a pair whose bounding circles meet can touch.
    const Vec2 d = a.centre - b.centre;
    const float reach = a.reach + b.reach;
    if (d.x * d.x + d.y * d.y > reach * reach) continue;
    if (!colliders_[i]->Overlaps(a.centre, *colliders_[j], b.centre)) continue;
    const Pair key{colliders_[i], colliders_[j]};
    touchingNow_.push_back({key, i, j});
    if (std::none_of(touching_.begin(), touching_.end(), [&key](const Touch& t) { return t.pair == key; }))
      entered_.push_back(key);
  }
}

void Physics2D::AfterFixedStep() {
  if (!FindMoved()) return;
  // The pairs of two areas that stayed where they were touch as they did; every pair with an area
  // that moved is tested again, in the order of testing every pair.
  touchingNow_.clear();
  // When every area counts as moved (as after areas came or went, when the old indices mean
  // nothing), no pair keeps its state.
  if (moved_.size() < areas_.size())
    for (const Touch& t : touching_)
      if (!areas_[t.i].moved && !areas_[t.j].moved) touchingNow_.push_back(t);
  entered_.clear();
  for (size_t i : movers_) {
    if (areas_[i].moved) TestPairs(i, std::views::iota(size_t{0}, areas_.size()));
    else TestPairs(i, moved_);
  }
  std::swap(touching_, touchingNow_);
  // Listeners may move things or switch colliders off; report from the list and check liveness.
  for (auto [a, b] : entered_) {
    Weak<Collider2D> wa(a), wb(b);
    auto tell = [this](Collider2D* self, Collider2D* other) {
      listeners_.clear();
      for (auto& c : self->node()->Components())
        if (auto* l = ComponentAs<ContactListener>(c.get())) listeners_.push_back(l);
      for (auto* l : listeners_) l->OnTriggerEnter2D(other);
    };
    if (wa && wb) tell(a, b);
    if (wa && wb) tell(b, a);
  }
}

}  // namespace coinpath
