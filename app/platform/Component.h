// Component: one job attached to a Node, with the engine life Awake → OnEnable → Start →
// (FixedUpdate, Update, LateUpdate each frame) → OnDisable → OnDestroy, and routines that end with it.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace coinpath {

class Node;

class Component : public Object, public RoutineHost {
 public:
  ~Component() override = default;

  Node* node() const { return node_; }
  const std::string& NodeName() const;

  // The component's own switch (a behaviour's "enabled"); it updates only while enabled and its
  // node is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;  // defined with Node

  // Look-ups on the owning node; defined in Node.h.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Whether this component is a T (a class derived from T, or one that also derives from T). The
  // answer is worked out once per class and T, so a look-up that passes over many components of
  // other classes costs an index each instead of a dynamic_cast.
  template <class T> bool Is() const;

 protected:
  friend class Node;
  friend class App;
  virtual void Awake() {}
  virtual void OnEnable() {}
  // The empty defaults of Start and the three hooks below tell the App that this component has
  // nothing to do there, and the App stops calling it there; as that holds for every object of the
  // class, components of the class made later are not called there at all (one whose class has all
  // four empty is settled from the start). An override therefore never calls these base versions.
  virtual void Start();
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A component of a kept subtree taken back into use (Node::Reuse), before it is enabled again:
  // puts back what the last use changed of what Awake had set up. Its Start, when it has one, runs
  // again, so a Start must be one that can.
  virtual void OnReuse() {}
  // Whether Start runs again at a reuse; a class whose Start only links what was made with it, or
  // that does in OnReuse what its Start would do again, says no.
  virtual bool StartsAgainOnReuse() const { return true; }
  // For a component with nothing to do until it is next enabled (an animation that has played out):
  // the App stops calling its FixedUpdate, Update and LateUpdate, and calls them again from the
  // first frame after the component's next OnEnable, as it would a component enabled then.
  void RestUntilEnabled();

 private:
  void DeliverAwake();
  void DeliverEnable();
  void DeliverDisable();
  void DeliverDestroy();
  void FoundEmpty(unsigned char hooks);
  // Notes that this component's class lacks `hooks` (kNo… bits, kNoStart for Start).
  void ClassFoundEmpty(unsigned char hooks);
  // A new component takes on what its class lacks, before it is counted as unsettled.
  void TakeEmptyHooksOfClass();
  void WakeFromRest();
  // OnReuse, and Start again (when the class has one) at the next frame's start. True when it
  // counts as unsettled again: the caller adds it to its nodes' counts.
  bool BeginReuse();
  // The number the process gives this component's class, from 0 up (see `Is`).
  size_t ClassSlot() const {
    if (classSlot_ == kNoSlot) classSlot_ = SlotOfClass(typeid(*this));
    return classSlot_;
  }
  static size_t SlotOfClass(const std::type_info& type);
  template <class T> static std::vector<signed char>& IsAnswers();
  template <class T> [[gnu::noinline]] bool LearnIs(size_t slot) const;
  // The slot of class T, worked out once per process (Node::AddComponent knows the exact class).
  template <class T> static size_t SlotOf() {
    static const size_t slot = SlotOfClass(typeid(T));
    return slot;
  }

  Node* node_ = nullptr;
  mutable size_t classSlot_ = kNoSlot;
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kAllHooksEmpty = 7, kNoStart = 8 };
  unsigned char emptyHooks_ = 0;
  unsigned char restingHooks_ = 0;  // hooks `RestUntilEnabled` marked empty until the next OnEnable
  // A component is unsettled until it has started and its FixedUpdate, Update and LateUpdate have
  // each been found empty; after that no frame calls it again. It counts in its nodes'
  // `unsettled_` until the App sees it settled (App::DropFinished); a resting one counts as settled.
  bool unsettled_ = true;
  bool Settled() const { return started_ && emptyHooks_ == kAllHooksEmpty; }
};

// The answers of Is<T> by class slot: 0 not worked out yet, 1 is a T, -1 is not. Per thread, so
// no lock is needed.
template <class T>
std::vector<signed char>& Component::IsAnswers() {
  static thread_local std::vector<signed char> answers;
  return answers;
}

// Inline, as look-ups ask it of every component they pass; the first question about a class
// goes to LearnIs.
template <class T>
bool Component::Is() const {
  const std::vector<signed char>& answers = IsAnswers<T>();
  const size_t slot = ClassSlot();
  if (slot < answers.size() && answers[slot] != 0) return answers[slot] > 0;
  return LearnIs<T>(slot);
}

template <class T>
bool Component::LearnIs(size_t slot) const {
  std::vector<signed char>& answers = IsAnswers<T>();
  if (slot >= answers.size()) answers.resize(slot + 1, 0);
  const bool is = dynamic_cast<const T*>(this) != nullptr;
  answers[slot] = is ? 1 : -1;
  return is;
}

}  // namespace coinpath

// The look-up templates above are defined with Node.
#include "platform/Node.h"  // IWYU pragma: export
