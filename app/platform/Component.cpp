// Components: class slots, switching on and off, empty hooks and rest (the life-cycle deliveries
// the tree walks make are inline, in Node.h).
#include "platform/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/App.h"
#include "platform/Node.h"

namespace coinpath {

const std::string& Component::NodeName() const {
  static const std::string none;
  return node_ ? node_->Name() : none;
}

size_t Component::SlotOfClass(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, size_t> slots;
  std::lock_guard lock(mutex);
  return slots.try_emplace(std::type_index(type), slots.size()).first->second;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->ActivityChanged(enabled, unsettled_);
  if (!node_ || !node_->IsLive() || !node_->ActiveInHierarchy() || !awoken_) return;
  if (enabled) DeliverEnable();
  else DeliverDisable();
}

void Component::Start() { ClassFoundEmpty(kNoStart); }

void Component::FixedUpdate() {
  ClassFoundEmpty(kNoFixedUpdate);
  FoundEmpty(kNoFixedUpdate);
}
void Component::Update() {
  ClassFoundEmpty(kNoUpdate);
  FoundEmpty(kNoUpdate);
}
void Component::LateUpdate() {
  ClassFoundEmpty(kNoLateUpdate);
  FoundEmpty(kNoLateUpdate);
}

namespace {
// What each class (by slot) was found to lack, per thread so that no lock is needed.
thread_local std::vector<unsigned char> t_classLacks;
}  // namespace

void Component::ClassFoundEmpty(unsigned char hooks) {
  const size_t slot = ClassSlot();
  if (slot >= t_classLacks.size()) t_classLacks.resize(slot + 1, 0);
  t_classLacks[slot] |= hooks;
}

void Component::TakeEmptyHooksOfClass() {
  const size_t slot = ClassSlot();  // AddComponent has set it
  const unsigned char lacks = slot < t_classLacks.size() ? t_classLacks[slot] : 0;
  if (!lacks) return;
  emptyHooks_ |= lacks & kAllHooksEmpty;
  if ((lacks & kNoStart) && emptyHooks_ == kAllHooksEmpty) {
    started_ = true;  // its Start would do nothing
    unsettled_ = false;
  }
}

bool Component::BeginReuse() {
  if (!awoken_ || destroying_) return false;  // never woken: it still has its Awake to come
  OnReuse();
  const size_t slot = ClassSlot();
  const bool startDoesNothing = slot < t_classLacks.size() && (t_classLacks[slot] & kNoStart);
  if (!started_ || startDoesNothing || !StartsAgainOnReuse()) return false;
  started_ = false;
  if (unsettled_) return false;
  unsettled_ = true;  // the App had let go of it: it counts again, and the lists take it back
  return true;
}

void Component::FoundEmpty(unsigned char hooks) {
  emptyHooks_ |= hooks;
  if (node_ && node_->app_) node_->app_->listsHoldFinished_ |= hooks;
}

void Component::RestUntilEnabled() {
  const auto resting = static_cast<unsigned char>(kAllHooksEmpty & ~emptyHooks_);
  if (!resting) return;
  restingHooks_ |= resting;
  FoundEmpty(resting);
}

void Component::WakeFromRest() {
  emptyHooks_ &= static_cast<unsigned char>(~restingHooks_);
  restingHooks_ = 0;
  if (!unsettled_) {  // the App had let go of it: it counts again, and the lists take it back
    unsettled_ = true;
    if (node_) node_->AddUnsettled(1);
  }
  if (node_) node_->TreeChanged(true);
}

}  // namespace coinpath
