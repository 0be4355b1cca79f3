// Widget and board-picture animations, delayed calls, spinning and the scaling rule.
#include "presentation/UITween_Element.h"

#include <algorithm>
#include <functional>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Board.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"

namespace coinpath {

// Moves interface elements and board pictures along curves, and runs delayed calls. For an
// element, ResetCurve fills in the curves of its type, OnEnable notes the rest pose, Update turns
// fixed clock steps into played time and Pose sets the pose for that time; OnDisable puts the rest
// pose back. tweenType has to be set before ResetCurve. SpriteTween, the delayed calls and the
// canvas check run as routines that wait between steps.
void UITween_Element::ResetCurve() {
  // A curve the designers gave is theirs; one this component built for another type is replaced.
  bool own = curve.keys.empty() || curve.keys == built_;
  switch (tweenType) {
    case UiElementTweenType::Shake:
      curve = AnimationCurve{{0, 0}, {0.15f, 0}, {0.25f, 0.5f}, {0.4f, -0.25f}, {0.5f, 0.05f}, {0.7f, 0}, {1, 0}, {2, 0}};
      curve.loop = true;
      duration = 0.5f;
      axis = {0, 0, 1};
      break;
    case UiElementTweenType::SizeUp:
      curve = AnimationCurve{{0, 0}, {1, 1}};
      duration = 0.5f;
      axis = {0, 1, 0};
      break;
    case UiElementTweenType::Hover:
      curve = AnimationCurve{{0, -1}, {1, 1}, {2, -1}};
      curve.loop = true;
      duration = 0.5f;
      axis = {0, 1, 0};
      break;
    case UiElementTweenType::Popup:
      if (own) curve = AnimationCurve{{0, 1}, {0.5f, 1.12f}, {1, 1}};
      curve.loop = true;
      break;
    case UiElementTweenType::Fly:
      if (curveX.keys.empty()) curveX = AnimationCurve{{0, -1}, {0.5f, 0}, {1, 1}};
      if (curveY.keys.empty()) curveY = AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}};
      curveX.loop = curveY.loop = true;
      break;
    case UiElementTweenType::Rotate: break;
  }
  built_ = curve.keys;
}

// Poses are measured from these values, so a position or size set by other code while a tween
// drives it is overwritten by the next pose. Playing starts again from 0 each time.
void UITween_Element::OnEnable() {
  auto& r = node()->transform.rect;
  origPos = r.anchoredPosition;
  origSize = r.sizeDelta;
  origScale = node()->transform.LocalScale();
  origAngle = node()->transform.localEulerAngles.z;
  t_ = 0;
}

void UITween_Element::OnDisable() {
  auto& r = node()->transform.rect;
  r.anchoredPosition = origPos;
  r.sizeDelta = origSize;
  node()->transform.SetLocalScale(origScale);
  node()->transform.localEulerAngles.z = origAngle;
}

void UITween_Element::Update() {
  // Played once only SizeUp moves, and LoopLimited does nothing: nothing to do until shown again.
  const bool still = repeatType == RepeatType::LoopLimited ||
                     (repeatType == RepeatType::Once && tweenType != UiElementTweenType::SizeUp);
  if (still) {
    RestUntilEnabled();
    return;
  }
  const Clock& clock = App::Current().GetClock();
  // A frame can hold no fixed step or several. Without one no time has been played, so the pose
  // stays.
  const int steps = clock.fixedStepsThisFrame;
  if (steps == 0) return;
  const float step = clock.fixedDeltaTime;
  if (tweenType == UiElementTweenType::Rotate) {
    // A turn that adds up: each step adds its share, as each step would have alone.
    for (int i = 0; i < steps; ++i) {
      t_ += step;
      // With a strength of 60 and a step of 0.02 seconds, each step adds 1.2 degrees.
      node()->transform.localEulerAngles.z += strength * step;
    }
    return;
  }
  // Every other pose follows from the time played alone, so the last step's pose is the frame's.
  float t = t_;
  const bool growsOnce = tweenType == UiElementTweenType::SizeUp;
  for (int i = 0; i < steps; ++i) {
    t += step;
    // The step that reaches the duration is still counted, so Pose sees a full share of 1 and can
    // end the growth.
    if (growsOnce && t / duration >= 1) break;  // grown: no more steps
  }
  t_ = t;
  Pose();
}

void UITween_Element::Pose() {
  auto& r = node()->transform.rect;
  Transform& tr = node()->transform;
  switch (tweenType) {
    case UiElementTweenType::Shake: {
      // The pop-in is optional: it runs only if its curve has keys and the first value is above 0.
      float popUp = curvePopUp.keys.empty() ? 0 : curvePopUp.keys.front().value;
      float t = t_;
      if (popUp > 0) {
        if (t < duration) {
          float s = curvePopUp.Evaluate(t / duration);
          tr.SetLocalScale({origScale.x * s, origScale.y * s, origScale.z});
          break;
        }
        tr.SetLocalScale(origScale);
        // The pop-in's time is taken off, so the shake starts from its own zero.
        t -= duration;
      }
      // Rests for half a second first. At t = 0.75 the curve is read at 0.25, where the built-in
      // one gives 0.5, so the angle is half the strength off its rest.
      if (t < 0.5f) break;
      tr.localEulerAngles.z = origAngle + strength * curve.Evaluate(t - 0.5f);
      break;
    }
    case UiElementTweenType::SizeUp: {
      // Capped at 1 because the last step may run past the duration; this also makes the exact
      // comparison below reliable.
      const float grown = std::min(t_ / duration, 1.0f);
      r.sizeDelta = {origSize.x, curve.Evaluate(grown) * origSize.y};
      if (grown == 1) RestUntilEnabled();  // the full height stays until shown again
      break;
    }
    case UiElementTweenType::Rotate: break;  // turned as it steps
    case UiElementTweenType::Popup: {
      float s = curve.Evaluate(t_);
      tr.SetLocalScale({s, s, 1});
      break;
    }
    case UiElementTweenType::Hover:
      r.anchoredPosition = origPos + Vec2{axis.x, axis.y} * (curve.Evaluate(t_) * strength);
      break;
    case UiElementTweenType::Fly: {
      // The floor keeps a duration of 0 from dividing by zero.
      float u = t_ / std::max(0.001f, duration);
      // With a strength of 100 and the built-in curves the path starts at (-100, 0), peaks at (0,
      // 100) halfway and comes down towards (100, 0).
      r.anchoredPosition = {curveX.Evaluate(u) * strength, curveY.Evaluate(u) * strength};
      break;
    }
  }
}

// --- SpriteTween ---

void SpriteTween::OnEnable() {
  // Read before either routine starts, since both add their curve to this height.
  restHeight = node()->transform.LocalPosition().y;
  if (tweenType == SpriteTweenType::Hover) {
    curve = AnimationCurve{{0, -0.1f}, {1, 0.1f}, {2, -0.1f}};
    curve.loop = true;
    StartRoutine(HoverLoop());
  } else {
    curve = AnimationCurve{{0, 1, 0, 5}, {1, 2}};
    StartRoutine(RiseAndFade());
  }
}

void SpriteTween::SetHeight(float y) {
  Transform& t = node()->transform;
  t.SetLocalPosition(t.LocalPosition().WithY(y));
}

void SpriteTween::OnDisable() {
  StopAllRoutines();
  // A hovering picture can be stopped anywhere in its swing, so it is put back at its rest height.
  if (tweenType == SpriteTweenType::Hover) SetHeight(restHeight);
}

Routine SpriteTween::HoverLoop() {
  float t = 0;
  while (true) {
    SetHeight(restHeight + curve.Evaluate(t) * tweenAmount);
    co_await NextFrame();
    t += Time::deltaTime();
  }
}

// Rises for one duration and then fades for another, so the whole takes twice the duration. The
// curve goes from 1 to 2: with an amount of 0.5 the picture starts 0.5 above its rest height and
// ends 1 above it.
Routine SpriteTween::RiseAndFade() {
  auto* sr = GetComponent<ui::SpriteRenderer>();
  float start = restHeight;
  for (float t = 0; t < 1; t += Time::deltaTime() / duration) {
    SetHeight(start + curve.Evaluate(t) * tweenAmount);
    co_await NextFrame();
  }
  // The loop ends before t = 1 is shown, so the final height is set here. The alpha gets the same
  // treatment after the fade.
  SetHeight(start + curve.Evaluate(1) * tweenAmount);
  for (float t = 0; t < 1; t += Time::deltaTime() / duration) {
    if (sr) sr->color.a = 1 - t;
    co_await NextFrame();
  }
  if (sr) sr->color.a = 0;
  // Comes last, so the picture stays active until it has faded. Without a renderer the time still
  // passes and the node is still switched off.
  node()->SetActive(false);
}

// --- OBJExt ---

namespace {
// The first wait happens once, the delay before every call, the first included. With after 1,
// delay 0.5 and count 3 the calls come at about 1.5, 2 and 2.5 seconds; a count of 0 makes none.
Routine Delayed(float after, float delay, int count, std::function<void()> action) {
  if (after > 0) co_await Wait(after);
  for (int i = 0; i < count; ++i) {
    co_await Wait(delay);
    action();
  }
}
}  // namespace

void OBJExt::PostDelay(Component* owner, float delay, std::function<void()> action) {
  // The routine is started on the owner. Without an owner the call is dropped and the action never
  // runs.
  if (owner) owner->StartRoutine(Delayed(0, delay, 1, std::move(action)));
}
void OBJExt::LoopDelay(Component* owner, float delay, int count, std::function<void()> action) {
  if (owner) owner->StartRoutine(Delayed(0, delay, count, std::move(action)));
}
void OBJExt::LoopDelayAfter(Component* owner, float after, float delay, int count, std::function<void()> action) {
  if (owner) owner->StartRoutine(Delayed(after, delay, count, std::move(action)));
}

// --- Rotate, CanvasAutoScaler ---

void Rotate::Update() { node()->transform.localEulerAngles.y += degreesPerSecond * Time::deltaTime(); }

void CanvasAutoScaler::Start() { StartRoutine(Watch()); }

void CanvasAutoScaler::Check() {
  auto* scaler = GetComponent<ui::CanvasScaler>();
  if (!scaler) return;
  const ui::ScreenInfo& s = ui::Screen();
  // The short side counts as at least 1, so a screen size of 0 doesn't divide by zero.
  float lng = static_cast<float>(std::max(s.width, s.height)), shrt = static_cast<float>(std::max(1, std::min(s.width, s.height)));
  // Long side over short side, so turning the screen changes nothing: 1920 by 1080 gives 1.78 and
  // a match of 1, 1024 by 768 gives 1.33 and a match of 0.
  scaler->matchWidthOrHeight = lng / shrt > 1.6f ? 1.0f : 0.0f;
}

// Checks at once and then every second of real time, so a resized window is picked up about a
// second later at most, whatever the game clock does.
Routine CanvasAutoScaler::Watch() {
  while (true) {
    Check();
    co_await WaitRealtime(1);
  }
}

}  // namespace coinpath
