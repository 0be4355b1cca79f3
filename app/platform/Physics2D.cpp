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
    p = Vec3{p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z} + t.localPosition;
  }
  return p;
}

void SetWorldPosition(Node* node, Vec3 world) {
  Vec3 parent = node->Parent() ? WorldPosition(node->Parent()) : Vec3{};
  Vec3 scale{1, 1, 1};
  for (const Node* n = node->Parent(); n; n = n->Parent())
    scale = {scale.x * n->transform.localScale.x, scale.y * n->transform.localScale.y, scale.z * n->transform.localScale.z};
  Vec3 d = world - parent;
  node->transform.localPosition = {scale.x ? d.x / scale.x : d.x, scale.y ? d.y / scale.y : d.y,
                                   scale.z ? d.z / scale.z : d.z};
}

Vec2 Collider2D::Centre() const { return WorldPosition(node()).xy() + offset; }

bool Collider2D::Overlaps(const Collider2D& other) const {
  // Circle against anything: distance from the circle's centre to the other area.
  if (auto* c = dynamic_cast<const CircleCollider2D*>(this)) return other.Contains(Centre(), c->radius);
  if (auto* c = dynamic_cast<const CircleCollider2D*>(&other)) return Contains(other.Centre(), c->radius);
  auto* a = static_cast<const BoxCollider2D*>(this);
  auto* b = static_cast<const BoxCollider2D*>(&other);
  Vec2 d = Centre() - other.Centre();
  return std::abs(d.x) <= (a->size.x + b->size.x) / 2 && std::abs(d.y) <= (a->size.y + b->size.y) / 2;
}

bool CircleCollider2D::Contains(Vec2 p, float margin) const { return (p - Centre()).Length() <= radius + margin; }

bool BoxCollider2D::Contains(Vec2 p, float margin) const {
  Vec2 c = Centre();
  float dx = std::max(0.0f, std::abs(p.x - c.x) - size.x / 2);
  float dy = std::max(0.0f, std::abs(p.y - c.y) - size.y / 2);
  return Vec2{dx, dy}.Length() <= margin;
}

void Collider2D::OnEnable() { Physics2D::Of(App::Current()).Add(this); }
void Collider2D::OnDisable() { Physics2D::Of(App::Current()).Remove(this); }

Physics2D& Physics2D::Of(App& app) {
  if (auto* p = app.GetSystem<Physics2D>()) return *p;
  auto owned = std::make_unique<Physics2D>();
  Physics2D* raw = owned.get();
  raw->app_ = &app;
  app.AddSystem(std::move(owned));
  return *raw;
}

void Physics2D::Add(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  listChanged_ = true;
}

void Physics2D::Remove(Collider2D* c) {
  std::erase(colliders_, c);
  listChanged_ = true;
  std::erase_if(touching_, [c](const auto& p) { return p.first == c || p.second == c; });
}

void Physics2D::RecordSources() {
  sourcesVersion_ = 0;
  sources_.clear();
  offsets_.clear();
  // A centre that is not a number never equals itself, so it counts as moved on every step.
  for (const Placed& p : placed_)
    if (std::isnan(p.centre.x) || std::isnan(p.centre.y) || std::isnan(p.extent.x) || std::isnan(p.extent.y))
      return;
  std::vector<const Node*>& nodes = sourceScratch_;
  nodes.clear();
  for (const Collider2D* c : colliders_)
    for (const Node* n = c->node(); n; n = n->Parent()) nodes.push_back(n);
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  for (const Node* n : nodes) sources_.push_back({n, n->transform.localPosition, n->transform.localScale});
  for (const Collider2D* c : colliders_) offsets_.push_back(c->offset);
  sourcesVersion_ = app_->TreeVersion();
}

bool Physics2D::SourcesUnchanged() const {
  if (listChanged_ || sourcesVersion_ == 0 || sourcesVersion_ != app_->TreeVersion() ||
      placed_.size() != colliders_.size())
    return false;
  for (const Source& s : sources_) {
    const Transform& t = s.node->transform;
    if (!(t.localPosition == s.position) || !(t.localScale == s.scale)) return false;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const Collider2D* c = colliders_[i];
    const Placed& p = placed_[i];
    const Vec2 extent = c->Extent();
    if (c->mover != p.mover || !(extent == p.extent) || !(c->offset == offsets_[i])) return false;
  }
  return true;
}

bool Physics2D::Unchanged() {
  // Nothing a centre or an extent is worked out from has changed: they all come out the same.
  if (SourcesUnchanged()) return true;
  bool same = !listChanged_ && placed_.size() == colliders_.size();
  placed_.resize(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const Collider2D* c = colliders_[i];
    const Placed now{c->Centre(), c->Extent(), c->mover};
    Placed& before = placed_[i];
    same = same && before.centre.x == now.centre.x && before.centre.y == now.centre.y &&
           before.extent.x == now.extent.x && before.extent.y == now.extent.y && before.mover == now.mover;
    before = now;
  }
  listChanged_ = false;
  RecordSources();
  return same;
}

void Physics2D::AfterFixedStep() {
  if (Unchanged()) return;
  std::vector<std::pair<Collider2D*, Collider2D*>> entered;
  std::set<std::pair<Collider2D*, Collider2D*>> now;
  for (Collider2D* a : colliders_) {
    if (!a->mover) continue;
    for (Collider2D* b : colliders_) {
      if (a == b || (b->mover && b < a)) continue;
      if (!a->Overlaps(*b)) continue;
      auto key = std::make_pair(a, b);
      now.insert(key);
      if (!touching_.count(key)) entered.push_back(key);
    }
  }
  touching_ = std::move(now);
  // Listeners may move things or switch colliders off; report from a copy and check liveness.
  for (auto [a, b] : entered) {
    Weak<Collider2D> wa(a), wb(b);
    auto tell = [](Collider2D* self, Collider2D* other) {
      std::vector<ContactListener*> listeners;
      for (auto& c : self->node()->Components())
        if (auto* l = dynamic_cast<ContactListener*>(c.get())) listeners.push_back(l);
      for (auto* l : listeners) l->OnTriggerEnter2D(other);
    };
    if (wa && wb) tell(a, b);
    if (wa && wb) tell(b, a);
  }
}

}  // namespace coinpath
