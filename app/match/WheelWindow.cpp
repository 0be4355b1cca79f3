// The step rule, the spin and the wheel's template.
#include "match/WheelWindow.h"

#include <cmath>
#include <cstdio>

#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath {

namespace {
// Builds the step wheel, shows it and spins it. BuildWheel makes the node tree and AfterAwake
// finds the dial and name text in it by path, so the node names must agree in both. Show resets
// the dial and makes it touchable; RotateWheel then gets the angle and steps from
// CalcualteRotationAndStep, turns the dial over many frames, moves the player and hides the wheel.
// The spinning_ flag turns away a second spin while one runs.
std::string Degrees(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

RotationAndSteps WheelWindow::CalcualteRotationAndStep(float wheelRotAmount, bool forceOneStep, bool demoMode,
                                                        float angleInDemo) {
  float angle = demoMode ? angleInDemo : wheelRotAmount;
  // The demo angle 725 leaves 5 after whole turns, so sector 1 and 1 step; 90 gives ceil(1.5) = 2
  // and 2 steps. A border belongs to the sector before it: 60 is still sector 1. An exact whole
  // turn gives sector 0, which counts as even.
  int sector = static_cast<int>(std::ceil(std::fmod(angle, 360.0f) / 60.0f));
  int steps = sector % 2 == 1 ? 1 : 2;
  if (!demoMode && forceOneStep) {
    Debug::Log("Forcing One Step. Rot: " + Degrees(angle) + ". Steps: " + std::to_string(steps));
    // Sectors alternate, so one sector on is always odd: 90 becomes 150, in sector 3.
    if (sector % 2 == 0) angle += 60;
    Debug::Log("New Rot: " + Degrees(angle) + ". New steps: 1");
    steps = 1;
  }
  return {angle, steps};
}

void WheelWindow::AfterAwake() {
  // Without a fade the slide must carry the wheel all the way off its side of the screen.
  if (auto* slide = MyTween(); slide && slide->tweenProperty == TweenProperty::Position) {
    const float off = slide->tweenType == UiTweenType::SlideRight ? -760.0f : 760.0f, tangent = -3 * off;
    // With these tangents the Hermite curves come to off * (1 - s)^3 on the way in and off * s^3
    // on the way out. At half time an offset of 760 is down to 95 in both, so the wheel slows as
    // it arrives and speeds up as it leaves.
    slide->curveIn = AnimationCurve{{0, off, tangent, tangent}, {1, 0, 0, 0}};
    slide->curveOut = AnimationCurve{{0, 0, 0, 0}, {1, off, -tangent, -tangent}};
  }
  wheel = node()->Find("Panel/Wheel");
  if (Node* n = node()->Find("Panel/NamePlate/PlayerName")) playerNameText = n->GetComponent<ui::Text>();
  if (wheel)
    if (auto* button = wheel->GetComponent<ui::Button>())
      button->onClick.AddListener([] {
        if (auto* canvas = GameCanvas::instance()) canvas->ClickWheel();
      });
}

void WheelWindow::SetDial(float degrees) {
  // Without a dial nothing is drawn, but RotateWheel keeps its own angle and still moves the
  // player.
  if (wheel) wheel->transform.localEulerAngles.z = degrees;
}

float WheelWindow::DialAngle() const { return wheel ? wheel->transform.localEulerAngles.z : 0; }

void WheelWindow::SetTouchable(bool on) {
  if (auto* r = MyGraphicRaycaster()) r->SetEnabled(on);
  if (wheel)
    if (auto* button = wheel->GetComponent<ui::Button>()) button->interactable = on;
}

void WheelWindow::Show() {
  // RotateWheel starts from the angle the dial has, so this reset also sets where the next spin
  // begins.
  SetDial(0);
  Window::Show();
  SetTouchable(true);
}

void WheelWindow::SetDemo(float angle) {
  // Stays on for later spins too; nothing in this class turns it off again.
  demo = true;
  demoAngle = angle;
}

void WheelWindow::SetPlayerName(const std::string& name) {
  if (playerNameText) playerNameText->text = name;
}

Routine WheelWindow::RotateWheel(float wheelRotAmount) {
  if (spinning_) co_return;
  spinning_ = true;
  PlaySFX(SFXType::SpinWheel);
  SetTouchable(false);
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  // The result is fixed here, before the dial moves. With no game manager or current seat, no step
  // is forced.
  auto [stopAngle, steps] = CalcualteRotationAndStep(wheelRotAmount, seat && seat->IsForceOneStep(), demo, demoAngle);

  co_await Wait(0.2);
  float angle = DialAngle(), speed = 0, turned = 0;
  while (turned < 720) {
    // Speed grows per frame, not per second: at 40 a frame it takes 27 frames to reach 1080, if
    // the two turns last that long.
    if (speed < rotSpeedMax) speed += rotSpeed;
    float by = speed * Time::deltaTime();
    angle += by;
    turned += by;
    SetDial(angle);
    co_await NextFrame();
  }
  // The easing aims one degree past the stop without wrapping, so a stop angle just short of a
  // whole turn is still reached.
  angle = std::fmod(angle, 360.0f);
  const float stop = std::fmod(stopAngle, 360.0f);
  while (angle < stop) {
    // Each frame covers a share of the distance left, a tenth at 60 frames a second with smoother
    // 6. The cap of 1 keeps a frame longer than a sixth of a second from jumping past the aim.
    angle += (stop + 1 - angle) * std::min(1.0f, Time::deltaTime() * smoother);
    SetDial(angle);
    co_await NextFrame();
  }

  co_await Wait(0.5);
  bool debug = App::Current().GetSettings().GetBool("debug");
  // debugSteps replaces the wheel's steps only when it is above 0 and the setting "debug" is on;
  // the dial's stop angle does not depend on it.
  if (gm) gm->MovePlayer(debug && debugSteps > 0 ? debugSteps : steps, true);
  spinning_ = false;
  if (auto* canvas = GameCanvas::instance()) canvas->ShowWheel(false);
}

namespace {

std::unique_ptr<Node> BuildWheel() {
  // The wheel slides in from its side of the screen and out again, opaque all the way: moving
  // pictures that keep their size and colour cost little more to draw than still ones.
  bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("Wheel", 0, rtl ? UiTweenType::SlideRight : UiTweenType::SlideLeft, true, false);
  window->AddComponent<WheelWindow>();
  Node* panel = ui::MakeRect(window.get(), "Panel", {640, 780}, {-350, 410}, {1, 0});
  Node* plate = ui::MakePanel(panel, "NamePlate", {480, 100}, {0, 338}, "button_cream");
  ui::Text* name = ui::MakeText(plate, "PlayerName", "", 48, {430, 80}, {0, 4});
  name->bold = true;
  name->wrap = false;
  name->enableAutoSizing = true;
  ui::MakeImage(panel, "Base", "wheel_base", {600, 600}, {0, -6})->raycastTarget = false;
  auto* dial = ui::MakeImage(panel, "Wheel", "wheel_dial", {560, 560}, {0, 0});
  auto* button = dial->node()->AddComponent<ui::Button>();
  button->disabledTint = {1, 1, 1, 1};  // the dial keeps its colours while it spins
  button->pressedTint = {0.95f, 0.95f, 0.95f, 1};
  // The hub and the pointer are drawn over the dial, so they must not take the taps meant for its
  // button.
  ui::MakeImage(panel, "Hub", "wheel_hub", {150, 150}, {0, 0})->raycastTarget = false;
  auto* pointer = ui::MakeImage(panel, "Pointer", "wheel_pointer", {96, 120}, {0, 262});
  pointer->raycastTarget = false;
  Node* hintPlate = ui::MakePanel(panel, "HintPlate", {560, 70}, {0, -334}, "score_bg");
  hintPlate->GetComponent<ui::Image>()->raycastTarget = false;
  ui::Text* hint = MakeKeyText(hintPlate, "Hint", "wheel_tap_to_spin", 34, {520, 60}, {0, 2});
  hint->color = ui::Palette::White;
  hint->bold = true;
  hint->wrap = false;
  hint->enableAutoSizing = true;
  Animate(hintPlate, UiElementTweenType::SizeUp, 0.06f);
  return window;
}

// Constructing this object at program start registers BuildWheel under kTemplate; nothing here
// calls the builder directly.
const TemplateRegistration kWheel(WheelWindow::kTemplate, BuildWheel);

}  // namespace

}  // namespace coinpath
