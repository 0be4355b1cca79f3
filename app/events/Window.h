// Base of every window: a show/hide life over the window's own canvas (with its tween when it has
// one), the turn and play mode captured when the window is created, and the outcome flag.
//
// Contract of an event window (the windows of the board's squares):
//  1. The match screen creates it when the token stops and calls Show() 0.2 s later; creation has
//     captured isMyTurn, isOnline, isTraining, currPlayerID and currVoiceID.
//  2. Show() records the decision clock, snapshots the player's cash and savings where the window
//     needs them, plays its attention sound and, for a computer player, starts its bot routine.
//  3. Money moves only through GameManager's PlayerPayCash / PlayerReceiveCash / PlayerPaySavings /
//     PlayerReceiveSavings.
//  4. A shortfall that both accounts cover opens the window's PayOptionWindow; one they do not
//     cover goes to GameCanvas::Bankrupted with the window's return callback.
//  5. The outcome: set isDone, log the action (a person on this device's turn, with the seconds
//     since Show), then GameCanvas::HideWindow(type, true).
//  6. Online, only the deciding device decides: each user action is also sent with RelayAction and
//     replayed by the other devices' copies, which never move money, log or close the window.
//  7. ForceFinish() reaches the window's default outcome and ends as in 5.
//
// A window that says it is Reusable() may be kept by the match screen after it closes, switched
// off, and taken back for the next visit of its square (Node::Reuse): its OnReuse puts back what a
// visit changed, so that the visit finds it as a new one, captures made again (1) and its Start
// run again. Every window under it gets the same.
#pragma once

#include <string>
#include <vector>

#include "events/OnlineWindowLink.h"
#include "platform/Component.h"
#include "presentation/UITween_Window.h"

namespace coinpath {

struct RectTransform;
namespace ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
}  // namespace ui

class Window : public Component, public WindowTweenListener {
 public:
  bool IsRoot() const { return isRoot; }
  bool IsDone() const { return isDone; }
  bool HasTween() { return MyTween() != nullptr; }
  bool HasCanvasGroup() { return MyCanvasGroup() != nullptr; }
  // The current player is a computer player (read at call time).
  bool IsBot() const;

  virtual void AfterAwake() {}
  // Idempotent: a window already showing stays as it is.
  virtual void Show();
  virtual void Show(bool parameter);
  void FinishedTweenIn() override;
  virtual void Hide();
  // Plays the out-animation when there is one; without a tween the window stays as it is.
  virtual void Hide(float delay);
  // Reaches the window's default outcome (online time-out).
  virtual void ForceFinish() {}
  // Whether the match screen may keep this (root) window after it closes and use it again; only a
  // window whose OnReuse puts back everything a visit changes says so.
  virtual bool Reusable() const { return false; }

  // Authoring aids: on or off at once, without animation.
  void EditorShow();
  void EditorHide();
  bool IsCanvasEnabled();

  ui::Canvas* MyCanvas();
  ui::GraphicRaycaster* MyGraphicRaycaster();
  ui::CanvasGroup* MyCanvasGroup();
  UITween_Window* MyTween();

  // Online, on the deciding device: sends a user action to the other devices. Nothing off-line
  // or on a device that replays.
  void RelayAction(const std::string& call, const std::vector<RelayArg>& args = {});

  RectTransform* rect = nullptr;
  bool startedShowing = false;
  bool isRoot = false;  // a top-level event window (content); sub-panels are not
  bool playTweenIn = true;
  bool playTweenOut = true;
  bool isOnline = false;
  bool isMyTurn = false;
  bool isTraining = false;
  bool isDone = false;
  int currPlayerID = 0;
  int currVoiceID = 0;

 protected:
  // The set-up at creation; subclasses add theirs in AfterAwake().
  void Awake() override;
  // Hidden as made, with the turn captured again; a subclass that overrides it calls it first.
  void OnReuse() override;
  void SetSurface(bool on);

 private:
  // isMyTurn, isTraining, isOnline and the current player's seat and voice.
  void CaptureTurn();

  bool surfaceOnAsMade_ = false;
  ui::Canvas* m_canvas = nullptr;
  ui::GraphicRaycaster* m_graphicRaycaster = nullptr;
  ui::CanvasGroup* m_canvasGroup = nullptr;
  UITween_Window* tween = nullptr;
};

}  // namespace coinpath
