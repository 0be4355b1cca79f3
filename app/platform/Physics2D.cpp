// Contact step: pairs that start to overlap in this step are reported to both nodes' listeners.
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>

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
  std::erase_if(touching_, [c](const auto& p) { return p.first == c || p.second == c; });
}

void Physics2D::MarkPlacingNodes() {
  for (const Collider2D* c : colliders_)
    for (Node* n = c->node(); n; n = n->Parent()) n->transform.placesAreas_ = true;
  reparentings_ = Transform::Reparentings();
}

bool Physics2D::Unchanged() {
  if (NothingMoved()) return true;
  // The nodes are marked before the centres are read, so a change after this point is counted.
  // A mark stays on a node for good (a node that no longer places an area only counts in vain).
  if (reshaped_ || reparentings_ != Transform::Reparentings()) MarkPlacingNodes();
  // Shapes and mover flags change only through their setters (`reshaped_`); only centres are compared.
  const bool everyArea = reshaped_ || areas_.size() != colliders_.size();
  bool same = !everyArea;
  areas_.resize(colliders_.size());
  if (reshaped_)
    for (size_t i = 0; i < colliders_.size(); ++i) {
      // Widened so that rounding in the exact test never makes a pair touch that the circles keep
      // apart; a NaN stays a NaN, which keeps every pair of its area for the exact test.
      areas_[i].reach = std::abs(colliders_[i]->BoundingRadius()) * 1.001f + 1e-6f;
      areas_[i].mover = colliders_[i]->IsMover();
    }
  // An area whose node and nodes above it have not changed since the last step is where it was.
  auto placedAsBefore = [since = placementChanges_](const Node* n) {
    for (; n; n = n->Parent())
      if (n->transform.changedAt_ > since) return false;
    return true;
  };
  centresNaN_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Vec2& centre = areas_[i].centre;
    if (everyArea || !placedAsBefore(colliders_[i]->node())) {
      const Vec2 now = colliders_[i]->Centre();
      same = same && centre == now;
      centre = now;
    }
    const bool nan = std::isnan(centre.x) || std::isnan(centre.y);
    same = same && !nan;  // a centre that is not a number equals nothing, itself included
    centresNaN_ = centresNaN_ || nan;
  }
  reshaped_ = false;
  placementChanges_ = Transform::PlacementChanges();
  return same;
}

namespace {

bool Has(const std::vector<std::pair<Collider2D*, Collider2D*>>& pairs, std::pair<Collider2D*, Collider2D*> p) {
  return std::find(pairs.begin(), pairs.end(), p) != pairs.end();
}

}  // namespace

void Physics2D::AfterFixedStep() {
  if (Unchanged()) return;
  std::vector<Pair> entered;
  touchingNow_.clear();
  for (size_t i = 0; i < areas_.size(); ++i) {
    const Area& a = areas_[i];
    if (!a.mover) continue;
    for (size_t j = 0; j < areas_.size(); ++j) {
      const Area& b = areas_[j];
      if (i == j || (b.mover && colliders_[j] < colliders_[i])) continue;
      // Only a pair whose bounding circles meet can touch.
      const Vec2 d = a.centre - b.centre;
      const float reach = a.reach + b.reach;
      if (d.x * d.x + d.y * d.y > reach * reach) continue;
      if (!colliders_[i]->Overlaps(a.centre, *colliders_[j], b.centre)) continue;
      const Pair key{colliders_[i], colliders_[j]};
      touchingNow_.push_back(key);
      if (!Has(touching_, key)) entered.push_back(key);
    }
  }
  std::swap(touching_, touchingNow_);
  // Listeners may move things or switch colliders off; report from a copy and check liveness.
  for (auto [a, b] : entered) {
    Weak<Collider2D> wa(a), wb(b);
    auto tell = [](Collider2D* self, Collider2D* other) {
      std::vector<ContactListener*> listeners;
      for (auto& c : self->node()->Components())
        if (auto* l = ComponentAs<ContactListener>(c.get())) listeners.push_back(l);
      for (auto* l : listeners) l->OnTriggerEnter2D(other);
    };
    if (wa && wb) tell(a, b);
    if (wa && wb) tell(b, a);
  }
}

}  // namespace coinpath
