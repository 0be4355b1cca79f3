// The wheel: a six-sector dial whose sectors alternate 1 and 2 steps (sector 1 starts just past 0°
// and the angle turns the dial anticlockwise under a pointer at the top). A spin is drawn by the
// match screen; the step rule decides the steps before the dial moves, the spin only shows them.
#pragma once

#include <string>

#include "events/Window.h"

namespace coinpath {

namespace ui {
class Text;
}

// The step rule's answer: the angle the dial stops at and the steps it gives (1 or 2).
struct RotationAndSteps {
  float rotation = 0;
  int steps = 1;
};

class WheelWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/Wheel";

  // The step rule. Sector = ceil((angle mod 360) / 60); odd sectors give 1 step, even ones 2. Out
  // of demo mode, `forceOneStep` (the token stands on square 7) moves an even sector's angle 60°
  // on, into the next odd sector. In demo mode the angle is `demoAngle` and nothing is forced.
  static RotationAndSteps CalcualteRotationAndStep(float wheelRotAmount, bool forceOneStep, bool demo, float demoAngle);

  void AfterAwake() override;
  using Window::Show;
  // Dial back at 0°, then shown and touchable.
  void Show() override;
  // The spin: at least two turns, an easing stop at the rule's angle, then the current player moves
  // and the wheel hides.
  Routine RotateWheel(float wheelRotAmount);
  void SetDemo(float angle);
  void SetPlayerName(const std::string& name);
  bool IsSpinning() const { return spinning_; }
  // The dial's angle in degrees (anticlockwise).
  float DialAngle() const;

  Node* wheel = nullptr;  // the dial ("Panel/Wheel")
  float rotSpeed = 40;
  float rotSpeedMax = 1080;
  float smoother = 6;
  bool demo = false;
  float demoAngle = 725;
  ui::Text* playerNameText = nullptr;
  int debugSteps = 0;

 private:
  void SetDial(float degrees);
  void SetTouchable(bool on);
  bool spinning_ = false;
};

}  // namespace coinpath
