// A widget that keeps moving while it is visible: shaking, growing, spinning, popping, hovering or
// flying. It steps at the fixed physics rate and starts again from its resting values each time
// the widget is shown. Nothing looks at a widget between two fixed steps, so a frame plays its
// steps at once and poses the widget as its last step leaves it. Its type, repeat, curves and
// duration are read as it plays: a tween with nothing (more) to do (grown, or one that does not
// move) rests until the widget is shown again, so changes made to it meanwhile show from then on.
#pragma once

#include "match/Enums.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class UITween_Element : public Component {
 public:
  UiElementTweenType tweenType = UiElementTweenType::Hover;
  RepeatType repeatType = RepeatType::Loop;
  AnimationCurve curve, curvePopUp, curveX, curveY;
  float duration = 1;
  float strength = 1;
  Vec3 axis{0, 1, 0};
  Vec2 origPos, origSize;
  Vec3 origScale{1, 1, 1};
  float origAngle = 0;
  // Builds `curve` (and the defaults of the content curves) for the type; done when created.
  void ResetCurve();

 protected:
  void Awake() override { ResetCurve(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // the frame's fixed steps

 private:
  void Pose();  // the widget as the animation stands at `t_`
  float t_ = 0;  // seconds played since the widget was last shown
  std::vector<Keyframe> built_;  // the curve this component made itself (content curves are kept)
};

// A board picture that hovers, or rises, fades and switches itself off.
class SpriteTween : public Component {
 public:
  SpriteTweenType tweenType = SpriteTweenType::Hover;
  float tweenAmount = 1;
  float duration = 1;
  AnimationCurve curve;
  float restHeight = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetHeight(float y);  // the node's local height
  Routine HoverLoop();
  Routine RiseAndFade();
};

// Delayed calls on an owner's routines (they end with the owner).
namespace OBJExt {
void PostDelay(Component* owner, float delay, std::function<void()> action);
void LoopDelay(Component* owner, float delay, int count, std::function<void()> action);
void LoopDelayAfter(Component* owner, float after, float delay, int count, std::function<void()> action);
}  // namespace OBJExt

// A constant turn about the vertical axis, 100° per second (a coin spinning on the spot).
class Rotate : public Component {
 public:
  float degreesPerSecond = 100;

 protected:
  void Update() override;
};

// Once a second of real time: a wide screen (long side over short side above 1.6) fits the
// interface to its height, others to their width.
class CanvasAutoScaler : public Component {
 protected:
  void Start() override;

 private:
  Routine Watch();
  void Check();
};

}  // namespace coinpath
