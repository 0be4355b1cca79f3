// Node: a named object of the scene tree with ordered children, components and a transform.
// UI nodes use the rectangle fields (reference resolution 1920 × 1080); board nodes use the 2D
// world transform seen through the camera.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class App;

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  // Corner offsets as an engine names them: offsetMin = lower-left, offsetMax = upper-right.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Makes the rectangle fill its parent.
  void Stretch();
};

// Position and scale are set through setters: contact areas on the board are placed from them
// (the area's node and every node above it), so a change to one of those nodes is counted where
// the contact step reads it in one look instead of reading the tree every fixed step.
class Transform {
 public:
  Vec3 localEulerAngles;  // degrees; z turns in the plane, y turns about the vertical axis
  RectTransform rect;

  Transform() = default;
  Transform(const Transform& other) { *this = other; }
  Transform& operator=(const Transform& other);  // a marked node counts the change; the mark stays

  const Vec3& LocalPosition() const { return localPosition_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    if (placesAreas_ && !(p == localPosition_)) Changed();
    localPosition_ = p;
  }
  void SetLocalScale(Vec3 s) {
    if (placesAreas_ && !(s == localScale_)) Changed();
    localScale_ = s;
  }
  // How many times a node that places an area has changed position or scale, or been moved under
  // another parent, on this thread; and how many of those were moves under another parent.
  static uint64_t PlacementChanges() { return placementChanges_; }
  static uint64_t Reparentings() { return reparentings_; }

 private:
  friend class Physics2D;
  friend class Node;
  void Reparented() {
    if (!placesAreas_) return;
    Changed();
    ++reparentings_;
  }
  void Changed() { changedAt_ = ++placementChanges_; }
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  bool placesAreas_ = false;  // set by the contact step for the nodes its areas are placed from
  uint64_t changedAt_ = 0;    // PlacementChanges() after this node's last counted change
  static inline thread_local uint64_t placementChanges_ = 0;
  static inline thread_local uint64_t reparentings_ = 0;
};

// Nothing derives from Node: freeing a subtree deletes its nodes by direct calls.
class Node final : public Object {
  // The first kListRoom children and components are kept in the node itself, so the many nodes
  // with no more than that allocate nothing for their lists; longer lists grow on the heap.
  static constexpr size_t kListRoom = 4;
  class ListRoom {
   public:
    // Room for `bytes` at `alignment` from the node's own, or null when it has none left.
    void* Take(size_t bytes, size_t alignment) {
      const size_t at = (used_ + alignment - 1) / alignment * alignment;
      if (alignment > alignof(std::max_align_t) || at + bytes > sizeof(bytes_)) return nullptr;
      used_ = at + bytes;
      return bytes_ + at;
    }
    bool Holds(const void* p) const {
      const auto* at = static_cast<const std::byte*>(p);
      return std::less_equal<>{}(bytes_, at) && std::less<>{}(at, bytes_ + sizeof(bytes_));
    }

   private:
    alignas(std::max_align_t) std::byte bytes_[2 * kListRoom * sizeof(void*)];
    size_t used_ = 0;  // the room is handed out from the front and never taken back
  };
  // The lists' allocator: the node's room first, then the heap. Plain calls the compiler sees
  // through, so a list's growth and its end cost no virtual call.
  template <class T>
  class ListAllocator {
   public:
    using value_type = T;
    explicit ListAllocator(ListRoom* room) : room_(room) {}
    template <class U>
    ListAllocator(const ListAllocator<U>& other) : room_(other.room_) {}  // NOLINT: rebinding
    T* allocate(size_t n) {
      if (void* p = room_->Take(n * sizeof(T), alignof(T))) return static_cast<T*>(p);
      return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, size_t n) {
      if (!room_->Holds(p)) std::allocator<T>{}.deallocate(p, n);
    }
    bool operator==(const ListAllocator& other) const { return room_ == other.room_; }

   private:
    template <class U>
    friend class ListAllocator;
    ListRoom* room_;
  };

 public:
  explicit Node(std::string_view name = "Node");
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Canvas/BuyWindow/Panel": the names from the top of the tree, for log lines.
  std::string Path() const;

  Transform transform;

  // --- tree ---
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  using ChildList = std::vector<std::unique_ptr<Node>, ListAllocator<std::unique_ptr<Node>>>;
  using ComponentList = std::vector<std::unique_ptr<Component>, ListAllocator<std::unique_ptr<Component>>>;
  const ChildList& Children() const { return children_; }
  Node* AddChild(std::string_view name);
  Node* AddChild(std::unique_ptr<Node> child);
  // Moves this node under another parent (at `index`, or last). A node that is being destroyed,
  // or a move under its own subtree, is refused with a log line.
  void SetParent(Node* newParent, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsAncestorOf(const Node* other) const;

  // Strict look-up of a required child by path ("Panel/Text"): logs the path and the start when
  // missing and returns null. Inactive children are found too.
  Node* Find(std::string_view path) const;
  // Optional look-up: null without a log line.
  Node* FindOrNull(std::string_view path) const;

  // --- activity ---
  bool ActiveSelf() const { return activeSelf_; }
  // This node and every node above it are active.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True while the node is part of an App's tree (components have come alive).
  bool IsLive() const { return app_ != nullptr; }
  App* GetApp() const { return app_; }

  // --- keeping a subtree for another use ---
  // For a subtree that is needed again and again (a window shown once a turn), instead of a
  // destroy and a new one: Keep() switches it off and stops its components' routines, as a destroy
  // would. Reuse() takes a kept subtree back the way a new one comes: every woken component gets
  // OnReuse (parents first, a node's components in order) while the subtree is still off, those
  // whose class has a Start get it again at the start of the next frame, and the node is switched
  // on (OnEnable for its active part).
  void Keep();
  void Reuse();

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  // Strict form for components the game requires: logs when missing.
  template <class T> T* RequireComponent() const;
  const ComponentList& Components() const { return components_; }

 private:
  friend class App;
  friend class Component;
  Component* AttachComponent(std::unique_ptr<Component> c);
  void AttachTo(App* app);
  void SetAppOfSubtree(App* app);
  // Works out activeInHierarchy_ again after this node's own flag or parent changed, and below it
  // as far as it changes.
  void UpdateActiveInHierarchy();
  // Awake and OnEnable (or OnDisable) for the components of this node's active part, parents
  // before children, in one walk. No node or component is freed while it runs: freeing happens
  // only in the end-of-frame destroys and screen loads, never inside a callback.
  void PropagateActivation(bool active);
  void DeliverActivation(bool active);
  void AddUnsettled(int count);  // to this node and every node above it
  void KeepSubtree();
  // Returns the components that count as unsettled again, already added to this subtree's counts.
  int BeginReuseOfSubtree();
  void MarkDestroying();
  void MarkSubtreeDestroying();
  void DeliverDestroy();
  std::unique_ptr<Node> DetachChild(Node* child);
  // Takes a destroyed child out of this node's list and frees it with its subtree, without working
  // out again the activity of what is going anyway.
  void FreeDestroyedChild(Node* child);
  void RemoveComponent(Component* c);  // a destroyed one, already out of the App's lists
  Node* FindImpl(std::string_view path, bool strict) const;
  // Tell the App that the tree's activity (TreeChanged) or structure (StructureChanged) changed;
  // `touchesUnsettled` when the change moves, adds, removes or switches an unsettled component
  // (see App::liveListsStale_).
  void TreeChanged(bool touchesUnsettled) const;
  void StructureChanged(bool touchesUnsettled) const;
  // A node or component of this node switched on (a tree change) or off (App::LivenessLost).
  void ActivityChanged(bool switchedOn, bool touchesUnsettled) const;
  void LogMissingComponent(const char* type) const;

  std::string name_;
  Node* parent_ = nullptr;
  App* app_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date by every change of activity or parent
  // Unsettled components (Component::unsettled_) on this node and below it: the App's walk for its
  // frame lists leaves out the parts of the tree where this is 0.
  int unsettled_ = 0;
  ListRoom listRoom_;
  ChildList children_{ChildList::allocator_type(&listRoom_)};
  ComponentList components_{ComponentList::allocator_type(&listRoom_)};
};

// Destroys a node or a component at the end of this frame, or `delay` seconds of game time later.
void Destroy(Object* object, float delay = 0.0f);

// --- templates -----------------------------------------------------------------------------------

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  c->classSlot_ = Component::SlotOf<T>();  // the object is exactly a T
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

// `c` as a T when it is one, else null.
template <class T>
T* ComponentAs(Component* c) {
  if (!c->Is<T>()) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
  else return dynamic_cast<T*>(c);
}

template <class T>
T* Node::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    auto sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_)
    if (auto* t = n->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Node::RequireComponent() const {
  T* t = GetComponent<T>();
  if (!t) LogMissingComponent(typeid(T).name());
  return t;
}

inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && node_ && node_->IsLive() && node_->ActiveInHierarchy();
}

// The life-cycle deliveries, inline for the tree walks that make them for every component.
inline void Component::DeliverAwake() {
  if (awoken_) return;
  awoken_ = true;
  if (node_) node_->TreeChanged(unsettled_);
  Awake();
}

inline void Component::DeliverEnable() {
  if (enableDelivered_ || !enabled_ || destroying_) return;
  enableDelivered_ = true;
  if (restingHooks_) WakeFromRest();
  OnEnable();
}

inline void Component::DeliverDisable() {
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  OnDisable();
}

inline void Component::DeliverDestroy() {
  DeliverDisable();
  if (awoken_) OnDestroy();
  StopAllRoutines();
}

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return node_ ? node_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// The component T of the node at `path` under `from`, or null (quietly) when either is missing:
// the optional look-up for a window's own widgets.
template <class T>
T* At(const Node* from, std::string_view path) {
  Node* n = from ? from->FindOrNull(path) : nullptr;
  return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace coinpath
