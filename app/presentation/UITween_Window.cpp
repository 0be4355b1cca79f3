// Window slides and pop-ups.
#include "presentation/UITween_Window.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"

namespace coinpath {

// Slides or scales a window in and out while fading it. Awake keeps the resting pose and the
// group's flags, and ResetCurve turns the chosen type into curves. TweenIn and TweenOut then run a
// time from 0 to 1, pass each curve value to Apply and set the end state themselves. Both run
// under the one handle `running_`, so starting either stops the other.
void UITween_Window::Awake() {
  origPos = node()->transform.rect.anchoredPosition;
  origSize = node()->transform.rect.sizeDelta;
  if (auto* group = GetComponent<ui::CanvasGroup>()) {
    madeAlpha_ = group->alpha;
    madeInteractable_ = group->interactable;
    madeBlocksRaycasts_ = group->blocksRaycasts;
  }
  ResetCurve();
}

void UITween_Window::OnReuse() {
  // An animation cut short, or played out, leaves the group faded and untouchable and the window
  // moved or its card scaled: as made, the next show starts from where a new window's would.
  running_.Stop();
  if (auto* group = GetComponent<ui::CanvasGroup>()) {
    group->alpha = madeAlpha_;
    group->interactable = madeInteractable_;
    group->blocksRaycasts = madeBlocksRaycasts_;
  }
  node()->transform.rect.anchoredPosition = origPos;
  node()->transform.rect.sizeDelta = origSize;
  // Only a scale animation changes the first child, so a sliding window's child keeps its own
  // scale.
  if (tweenProperty == TweenProperty::Scale)
    if (Node* first = node()->Child(0)) first->transform.SetLocalScale({1, 1, 1});
}

// Overwrites the property, duration, axis and both curves, so values set by hand are lost. It
// reads `tweenType` and `outNext`, so call it again after changing either.
void UITween_Window::ResetCurve() {
  switch (tweenType) {
    case UiTweenType::SlideDown:
    case UiTweenType::SlideUp:
    case UiTweenType::SlideLeft:
    case UiTweenType::SlideRight: {
      bool vertical = tweenType == UiTweenType::SlideDown || tweenType == UiTweenType::SlideUp;
      // Down and left arrive from the positive side, up and right from the negative side.
      float from = (tweenType == UiTweenType::SlideDown || tweenType == UiTweenType::SlideLeft) ? 500.0f : -500.0f;
      // The slope points toward zero: from 500 it is -1500, so the slide starts fast and ends flat
      // at rest.
      float tangent = from > 0 ? -1500.0f : 1500.0f;
      tweenProperty = TweenProperty::Position;
      duration = 0.5f;
      axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
      curveIn = AnimationCurve{{0, from, tangent, tangent}, {1, 0, 0, 0}};
      // With `outNext` the window leaves on the side opposite its entry: SlideLeft enters from 500
      // and leaves to -500. Without it, it goes back to 500, and the slope flips sign to match.
      float to = outNext ? -from : from;
      float outTangent = outNext ? tangent : -tangent;
      curveOut = AnimationCurve{{0, 0, outTangent, outTangent}, {1, to, 0, 0}};
      break;
    }
    case UiTweenType::Popup:
      tweenProperty = TweenProperty::Scale;
      duration = 0.25f;
      axis = {1, 1};
      // Grows from half size to 1.1 at the midpoint, then settles at 1.
      curveIn = AnimationCurve{{0, 0.5f}, {0.5f, 1.1f}, {1, 1}};
      curveOut = AnimationCurve{{0, 1}, {1, 0.5f}};
      break;
  }
}

void UITween_Window::SetSlidingLeft() {
  tweenType = UiTweenType::SlideLeft;
  outNext = true;
  ResetCurve();
}

void UITween_Window::SetSlidingRight() {
  tweenType = UiTweenType::SlideRight;
  outNext = true;
  ResetCurve();
}

void UITween_Window::SetSurface(bool canvasOn, bool inputOn) {
  if (auto* c = GetComponent<ui::Canvas>()) c->SetEnabled(canvasOn);
  if (auto* r = GetComponent<ui::GraphicRaycaster>()) r->SetEnabled(inputOn);
}

namespace {
void SetTouchable(ui::CanvasGroup* group, bool on) {
  if (!group) return;
  group->interactable = on;
  group->blocksRaycasts = on;
}
}  // namespace

// A position value is an offset from `origPos`, not from the current place, so steps don't add up.
// A scale value goes to the first child; without a child nothing is scaled.
void UITween_Window::Apply(float value) {
  if (tweenProperty == TweenProperty::Position) {
    node()->transform.rect.anchoredPosition = origPos + axis * value;
  } else if (Node* first = node()->Child(0)) {
    first->transform.SetLocalScale({axis.x * value, axis.y * value, 1});
  }
}

void UITween_Window::PlayTweenIn() {
  // Two routines at once would both write the pose and alpha.
  running_.Stop();
  running_ = StartRoutine(TweenIn());
}

void UITween_Window::PlayTweenOut() {
  running_.Stop();
  running_ = StartRoutine(TweenOut());
}

Routine UITween_Window::TweenIn() {
  OnInStart.Invoke();
  SetSurface(true, true);
  auto* group = GetComponent<ui::CanvasGroup>();
  SetTouchable(group, false);
  float t = 0;
  while (t < 1) {
    // Full opacity comes at t = 0.5, which is 0.125 s into a pop-up of 0.25 s.
    if (group) group->alpha = std::min(2 * t, 1.0f);
    Apply(curveIn.Evaluate(t));
    co_await NextFrame();
    t += Time::deltaTime() / duration;
  }
  // The loop's last pose is from before t reached 1, so the exact end values are set here.
  if (group) group->alpha = 1;
  SetTouchable(group, true);
  if (tweenProperty == TweenProperty::Position) {
    node()->transform.rect.anchoredPosition = origPos;
  } else if (Node* first = node()->Child(0)) {
    first->transform.SetLocalScale({1, 1, 1});
    node()->transform.rect.sizeDelta = origSize;
  }
  // Listeners on this node hear first, then the event's subscribers, both with the window already
  // touchable.
  for (auto& c : node()->Components())
    if (auto* w = ComponentAs<WindowTweenListener>(c.get())) w->FinishedTweenIn();
  OnShowFinished.Invoke();
}

Routine UITween_Window::TweenOut() {
  OnOutStart.Invoke();
  // Only input goes off here. The canvas must stay on until the end, or the fade would not be
  // drawn.
  if (auto* r = GetComponent<ui::GraphicRaycaster>()) r->SetEnabled(false);
  auto* group = GetComponent<ui::CanvasGroup>();
  SetTouchable(group, false);
  float t = 0;
  while (t < 1) {
    if (group) group->alpha = std::max(1 - 2 * t, 0.0f);
    Apply(curveOut.Evaluate(t));
    co_await NextFrame();
    t += Time::deltaTime() / duration;
  }
  if (group) group->alpha = 0;
  // The alpha is already 0, so the jump back to the resting place is not seen.
  if (tweenProperty == TweenProperty::Position) {
    node()->transform.rect.anchoredPosition = origPos;
  } else {
    node()->transform.rect.sizeDelta = origSize;
  }
  SetSurface(false, false);
  OnHideFinished.Invoke();
}

// Raises no events and leaves position and scale as they stand.
void UITween_Window::EditorShow() {
  running_.Stop();
  SetSurface(true, true);
  if (auto* g = GetComponent<ui::CanvasGroup>()) g->alpha = 1;
  SetTouchable(GetComponent<ui::CanvasGroup>(), true);
}

void UITween_Window::EditorHide() {
  running_.Stop();
  SetSurface(false, false);
  if (auto* g = GetComponent<ui::CanvasGroup>()) g->alpha = 0;
}

}  // namespace coinpath
