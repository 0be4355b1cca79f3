// A window's show and hide animation: a slide from one side (0.5 s) or a pop-up (0.25 s), with a
// fade. The window is touchable only once it has fully arrived. The window itself (a Window
// subclass) hears the end of the in-animation through WindowTweenListener. A window kept for
// another use (Node::Reuse) gets its fade, touch and pose back as made.
#pragma once

#include "match/Enums.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace coinpath {

// Implemented by the window next to the tween.
class WindowTweenListener {
 public:
  virtual ~WindowTweenListener() = default;
  virtual void FinishedTweenIn() = 0;
};

enum class TweenProperty : int32_t { Position = 0, Scale = 1 };

class UITween_Window : public Component {
 public:
  UiTweenType tweenType = UiTweenType::Popup;
  bool outNext = false;
  TweenProperty tweenProperty = TweenProperty::Scale;
  AnimationCurve curveIn, curveOut;
  float duration = 0.25f;
  Vec2 axis{1, 1};
  Vec2 origPos, origSize;
  Event<> OnInStart, OnShowFinished, OnOutStart, OnHideFinished;

  void PlayTweenIn();
  void PlayTweenOut();
  void ResetCurve();
  void SetSlidingLeft();
  void SetSlidingRight();
  // Authoring aids: show or hide at once, without animation.
  void EditorShow();
  void EditorHide();
  bool IsPlaying() const { return !running_.IsDone(); }

 protected:
  void Awake() override;
  void OnReuse() override;

 private:
  Routine TweenIn();
  Routine TweenOut();
  void Apply(float value);
  void SetSurface(bool canvasOn, bool inputOn);
  RoutineHandle running_;
  // The fading group as the template made it.
  float madeAlpha_ = 1;
  bool madeInteractable_ = true;
  bool madeBlocksRaycasts_ = true;
};

}  // namespace coinpath
