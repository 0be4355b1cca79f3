// The scene tree: structure, activity, look-ups and destruction.
#include "platform/Node.h"

#include <algorithm>
#include <functional>

#include "platform/App.h"
#include "platform/Log.h"

namespace coinpath {

// --- rectangle ---

Transform& Transform::operator=(const Transform& other) {
  localEulerAngles = other.localEulerAngles;
  rect = other.rect;
  SetLocalPosition(other.localPosition_);
  SetLocalScale(other.localScale_);
  return *this;
}

Vec2 RectTransform::OffsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vec2 RectTransform::OffsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - OffsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - OffsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + Vec2{d.x * pivot.x, d.y * pivot.y};
}
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

// --- node ---

Node::Node(std::string_view name) : name_(name) {}

Node::~Node() {
  // Children and components go first, while this node still exists for them.
  components_.clear();
  children_.clear();
}

std::string Node::Path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  std::string out;
  // The App's world and its two containers are not part of a game path.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    if (app_ && (n == app_->World() || n == app_->SceneRoot() || n == app_->PersistentRoot()))
      continue;
    if (!out.empty()) out += '/';
    out += n->name_;
  }
  return out;
}

Node* Node::AddChild(std::string_view name) { return AddChild(std::make_unique<Node>(name)); }

void Node::TreeChanged(bool touchesUnsettled) const {
  if (app_) app_->TreeChanged(touchesUnsettled);
}

void Node::ActivityChanged(bool switchedOn, bool touchesUnsettled) const {
  if (!app_) return;
  // Switching off can only make components stop being live.
  if (switchedOn) app_->TreeChanged(touchesUnsettled);
  else app_->LivenessLost(touchesUnsettled);
}

void Node::AddUnsettled(int count) {
  if (count == 0) return;
  for (Node* n = this; n; n = n->parent_) n->unsettled_ += count;
}

void Node::StructureChanged(bool touchesUnsettled) const {
  if (app_) app_->StructureChanged(touchesUnsettled);
}

// A list's first entry makes room for kListRoom, which the node itself holds.
template <class List, class T>
void PushWithRoom(List& list, T item, size_t room) {
  if (list.capacity() == 0) list.reserve(room);
  list.push_back(std::move(item));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->parent_ = this;
  raw->transform.Reparented();
  PushWithRoom(children_, std::move(child), kListRoom);
  AddUnsettled(raw->unsettled_);
  raw->UpdateActiveInHierarchy();
  StructureChanged(raw->unsettled_ > 0);
  if (app_) raw->AttachTo(app_);
  return raw;
}

bool Node::IsAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->transform.Reparented();
  AddUnsettled(-owned->unsettled_);
  owned->UpdateActiveInHierarchy();
  StructureChanged(owned->unsettled_ > 0);
  return owned;
}

void Node::FreeDestroyedChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  AddUnsettled(-owned->unsettled_);
  StructureChanged(false);  // the App's lists have already lost its components
  owned->transform.Reparented();
}

void Node::SetParent(Node* newParent, int index) {
  if (!newParent || newParent == this || IsAncestorOf(newParent) || destroying_) {
    Debug::LogError("SetParent refused for '" + Path() + "'");
    return;
  }
  bool wasActive = IsLive() && ActiveInHierarchy();
  std::unique_ptr<Node> self;
  if (parent_) {
    self = parent_->DetachChild(this);
  } else {
    Debug::LogError("SetParent: '" + name_ + "' is a free root; add it with AddChild instead");
    return;
  }
  auto& siblings = newParent->children_;
  size_t at = index < 0 ? siblings.size() : std::min<size_t>(index, siblings.size());
  parent_ = newParent;
  siblings.insert(siblings.begin() + static_cast<long>(at), std::move(self));
  newParent->AddUnsettled(unsettled_);
  UpdateActiveInHierarchy();
  newParent->StructureChanged(unsettled_ > 0);
  if (newParent->app_ && !app_) {
    AttachTo(newParent->app_);
  } else if (app_) {
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
  }
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(owned));
  StructureChanged(unsettled_ > 0);
}

// Whether a child's name is `part`. Most children passed over differ in length or first letter,
// which are told apart here without a call into the library.
static bool NameIs(const std::string& name, std::string_view part) {
  return name.size() == part.size() && name.front() == part.front() && std::string_view(name) == part;
}

Node* Node::FindImpl(std::string_view path, bool strict) const {
  const Node* at = this;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& c : at->children_)
      if (NameIs(c->name_, part)) {
        next = c.get();
        break;
      }
    if (!next) {
      if (strict)
        Debug::LogError("Find: no '" + std::string(part) + "' under '" + at->Path() +
                        "' (looking for '" + std::string(path) + "' from '" + Path() + "')");
      return nullptr;
    }
    at = next;
  }
  return const_cast<Node*>(at);
}

Node* Node::Find(std::string_view path) const { return FindImpl(path, true); }
Node* Node::FindOrNull(std::string_view path) const { return FindImpl(path, false); }

void Node::UpdateActiveInHierarchy() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (auto& c : children_) c->UpdateActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  UpdateActiveInHierarchy();
  ActivityChanged(active, unsettled_ > 0);
  bool now = ActiveInHierarchy();
  if (app_ && was != now) PropagateActivation(now);
}

void Node::Keep() {
  if (activeSelf_) {
    activeSelf_ = false;
    ActivityChanged(false, unsettled_ > 0);
  }
  if (!app_) {
    KeepSubtree();
    return;
  }
  App::Scope scope(*app_);
  KeepSubtree();
}

void Node::KeepSubtree() {
  // As switching off (OnDisable for what was enabled, parents before children; nothing for a part
  // that was off already), with the routines stopped in the same walk.
  activeInHierarchy_ = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->DeliverDisable();
    c->StopAllRoutines();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->KeepSubtree();
}

void Node::Reuse() {
  if (activeSelf_ || IsDestroying()) {
    Debug::LogError("Only a kept node can be used again: '" + Path() + "'");
    return;
  }
  // Every OnReuse runs while the whole subtree is still off, so none of them can switch on a part
  // whose own OnReuse has not come yet.
  const int unsettledAgain = BeginReuseOfSubtree();
  if (parent_) parent_->AddUnsettled(unsettledAgain);
  SetActive(true);  // the components that start again make the frame lists again
}

int Node::BeginReuseOfSubtree() {
  int again = 0;
  // Index loops: OnReuse may add components or children, which come alive on their own.
  for (size_t i = 0; i < components_.size(); ++i) again += components_[i]->BeginReuse() ? 1 : 0;
  for (size_t i = 0; i < children_.size(); ++i) again += children_[i]->BeginReuseOfSubtree();
  unsettled_ += again;
  return again;
}

void Node::AttachTo(App* app) {
  // Mark the whole subtree live first, so Awake can look up any part of it.
  SetAppOfSubtree(app);
  TreeChanged(unsettled_ > 0);
  if (ActiveInHierarchy()) PropagateActivation(true);
}

void Node::SetAppOfSubtree(App* app) {
  app_ = app;
  for (auto& c : children_) c->SetAppOfSubtree(app);
}

void Node::PropagateActivation(bool active) {
  App::Scope scope(*app_);
  DeliverActivation(active);
}

void Node::DeliverActivation(bool active) {
  // Index loops: a callback may add components or children, which come alive on their own.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (active) {
      c->DeliverAwake();
      if (activeInHierarchy_) c->DeliverEnable();
    } else {
      c->DeliverDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    Node* child = children_[i].get();
    if (child->activeSelf_ && activeInHierarchy_ == active) child->DeliverActivation(active);
  }
}

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  PushWithRoom(components_, std::move(c), kListRoom);
  raw->TakeEmptyHooksOfClass();
  if (raw->unsettled_) AddUnsettled(1);  // it has not started yet
  StructureChanged(raw->unsettled_);
  if (app_ && ActiveInHierarchy()) {
    App::Scope scope(*app_);
    raw->DeliverAwake();
    raw->DeliverEnable();
  }
  return raw;
}

void Node::RemoveComponent(Component* c) {
  const bool unsettled = c->unsettled_;
  std::erase_if(components_, [c](auto& p) { return p.get() == c; });
  if (unsettled) AddUnsettled(-1);
  StructureChanged(false);  // the App's lists have already lost it
}

void Node::LogMissingComponent(const char* type) const {
  Debug::LogError(std::string("Missing component ") + type + " on '" + Path() + "'");
}

void Node::MarkDestroying() {
  if (app_) app_->DestroyingComponents(unsettled_ > 0);  // the subtree's unsettled components are counted here
  MarkSubtreeDestroying();
}

void Node::MarkSubtreeDestroying() {
  destroying_ = true;
  for (auto& c : components_) c->destroying_ = true;
  for (auto& ch : children_) ch->MarkSubtreeDestroying();
}

void Node::DeliverDestroy() {
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->DeliverDestroy();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->DeliverDestroy();
}

void Destroy(Object* object, float delay) {
  if (!object) return;
  App::Current().DestroyLater(object, delay);
}

}  // namespace coinpath
