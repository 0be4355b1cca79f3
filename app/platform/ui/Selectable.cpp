// Buttons and toggles.
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace coinpath::ui {

// Decides whether a control can be used, which tint shows it, and how toggles switch within a
// group. Usability and tint share a cache of the node's graphic and the canvas groups above,
// refreshed when the App's structure version moves. Presses check usability first, and a toggle
// that turns on has its group turn the others off.
void Selectable::FindParts() const {
  const App* app = node()->GetApp();
  if (!app || partsVersion_ != app->StructureVersion()) LookUpParts(app);
}

void Selectable::LookUpParts(const App* app) const {
  partsVersion_ = app ? app->StructureVersion() : 0;
  ownGraphic_ = node()->GetComponent<Graphic>();
  groups_.clear();
  for (const Node* n = node(); n; n = n->Parent())
    if (auto* g = n->GetComponent<CanvasGroup>()) groups_.push_back(g);
}

bool Selectable::IsInteractable() const {
  if (!interactable || !node() || !IsActiveAndEnabled()) return false;
  // As GroupsAllowInteraction, from the groups found when the tree's structure last changed.
  FindParts();
  // Only the pointers are cached; the flags are read at each call, so switching a group needs no
  // new lookup.
  for (const CanvasGroup* g : groups_)
    if (g->enabled() && !g->interactable) return false;
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::Start() {
  if (targetGraphic) targetGraphic->tintedBy_ = this;  // set by the builder, before the first frame
}

Graphic* Selectable::TintTarget() const {
  if (targetGraphic || !node()) return targetGraphic;
  FindParts();
  return ownGraphic_;
}

Color Selectable::StateTint() const {
  if (!IsActiveAndEnabled()) return Color{};
  return !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color{};
}

Color Graphic::StateTint() const {
  const Selectable* control = tintedBy_.get();
  if (!control && node()) control = GetComponent<Selectable>();
  // The target check keeps a graphic untinted when the control on its node tints a different one.
  return control && control->TintTarget() == this ? control->StateTint() : Color{};
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (auto* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // Joining while on turns off the toggles already on in the group.
    if (isOn) group->TurnedOn(this);
  }
}

void Toggle::OnEnable() { Show(); }

void Toggle::LateUpdate() {
  Show();  // also when the check mark was attached after the toggle came alive
}

void Toggle::OnDestroy() {
  if (auto* g = group_.get()) g->Unregister(this);
}

void Toggle::Show() {
  if (graphic && graphic->ActiveSelf() != isOn) graphic->SetActive(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn) return;
  // Set before the group is told and before handlers run, so they see the new state. The others
  // are switched off with their own notifications, even when `notify` is false here.
  isOn = on;
  Show();
  if (on)
    if (auto* g = group_.get()) g->TurnedOn(this);
  if (notify) onValueChanged.Invoke(on);
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  ToggleGroup* g = group_.get();
  // The press counts as handled although nothing changes.
  if (isOn && g && !g->allowSwitchOff) return true;
  SetIsOn(!isOn);
  return true;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn) return t;
  return nullptr;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::TurnedOn(Toggle* on) {
  // Iterates over a copy, because the handlers run by SetIsOn may add or remove toggles.
  auto others = toggles_;
  for (Toggle* t : others)
    if (t != on && t->isOn) t->SetIsOn(false);
}

}  // namespace coinpath::ui
