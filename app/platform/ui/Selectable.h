// Controls: the Selectable base (usable or not, pressed and disabled looks), Button, Toggle and
// ToggleGroup, and PointerListener for code that wants raw touches and drags (swipes, the
// board camera). `Press()` runs exactly what a touch runs, for bots and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"

namespace coinpath {
class App;
}

namespace coinpath::ui {

class CanvasGroup;
class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // tinted by the state; the node's own graphic when not set
  Color pressedTint{0.80f, 0.80f, 0.80f, 1};
  Color disabledTint{0.75f, 0.75f, 0.75f, 0.55f};
  // Usable now: switched on, active, and no canvas group above forbids it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  // The graphic the state tints, and the tint: pressed, disabled (not usable), or none. A control
  // that is switched off or inactive leaves its graphic untinted.
  Graphic* TintTarget() const;
  Color StateTint() const;

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;

 protected:
  void Start() override;
  // Start links the tint target made with the control, which no use changes.
  bool StartsAgainOnReuse() const override { return false; }
  void OnDisable() override;

 private:
  // The node's own graphic and the canvas groups on the way up (the first of each node), as of the
  // App's structure version `partsVersion_`: they change only when the tree's structure does.
  void FindParts() const;
  [[gnu::cold]] void LookUpParts(const App* app) const;  // kept out of the per-frame path
  bool pressed_ = false;
  mutable uint64_t partsVersion_ = 0;
  mutable Graphic* ownGraphic_ = nullptr;
  mutable std::vector<const CanvasGroup*> groups_;
};

class Button : public Selectable {
 public:
  Event<> onClick;
  // Runs the click handlers when the button is usable; false when it was not.
  bool Press();
  void OnPointerClick(PointerEventData&) override { Press(); }
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Node* graphic = nullptr;  // shown while on (a check mark)
  Event<bool> onValueChanged;

  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.get(); }
  void SetIsOn(bool on, bool notify = true);
  // What a touch does: flips the toggle (a group may keep its only "on" toggle on).
  bool Press();
  void OnPointerClick(PointerEventData&) override { Press(); }

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Show();
  Weak<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  const std::vector<Toggle*>& Toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void TurnedOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};

class PointerListener : public Component, public PointerHandler {
 public:
  bool receivesDrag = false;
  Event<PointerEventData&> onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;
  void OnPointerDown(PointerEventData& e) override { onDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onClick.Invoke(e); }
  bool HandlesDrag() const override { return receivesDrag; }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace coinpath::ui
