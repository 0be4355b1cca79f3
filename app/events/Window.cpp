// Window life.
#include "events/Window.h"

#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"

namespace coinpath {

namespace {
// Gives windows their shared life: captured turn, switching on and off, and relaying of actions.
// Awake and OnReuse both capture the turn, so a kept window starts a visit with fresh values. Show
// and Hide use the tween if there is one and its flag allows it, otherwise they switch canvas and
// raycaster directly. The startedShowing flag links them: Show sets it and Hide clears it.
void FillParent(RectTransform& r) {
  r.SetOffsetMin({0, 0});
  r.SetOffsetMax({0, 0});
}
}  // namespace

void Window::Awake() {
  rect = &node()->transform.rect;
  // Read before AfterAwake can change the surface; OnReuse returns to this state.
  surfaceOnAsMade_ = IsCanvasEnabled();
  // Must precede the test below, which reads the isOnline value set here.
  CaptureTurn();
  if (isRoot && isOnline) {
    node()->transform.SetLocalScale({1, 1, 1});
    FillParent(*rect);
  }
  AfterAwake();
}

void Window::OnReuse() {
  startedShowing = false;
  isDone = false;
  SetSurface(surfaceOnAsMade_);
  CaptureTurn();
}

void Window::CaptureTurn() {
  if (auto* gm = GameManager::instance()) {
    auto* link = OnlineWindowLink::instance();
    // When an online link exists its answer decides, and the game manager is asked only without
    // one.
    isMyTurn = link ? link->IsMyTurn() : gm->IsMyTurn();
    isTraining = gm->playMode == PlayMode::Training;
    isOnline = gm->playMode == PlayMode::Online;
    // Without a current player the seat and voice keep their earlier values.
    if (PlayerScript* current = gm->CurrentPlayerScript()) {
      currPlayerID = current->PlayerID();
      currVoiceID = current->voiceProfile;
    }
  }
}

bool Window::IsBot() const {
  auto* gm = GameManager::instance();
  return gm && gm->CurrentPlayerScript() && gm->CurrentPlayerScript()->isBot;
}

// This getter and the three after it cache a found component, but search again after a null, so
// one added later is still picked up.
ui::Canvas* Window::MyCanvas() {
  if (!m_canvas) m_canvas = GetComponent<ui::Canvas>();
  return m_canvas;
}
ui::GraphicRaycaster* Window::MyGraphicRaycaster() {
  if (!m_graphicRaycaster) m_graphicRaycaster = GetComponent<ui::GraphicRaycaster>();
  return m_graphicRaycaster;
}
ui::CanvasGroup* Window::MyCanvasGroup() {
  if (!m_canvasGroup) m_canvasGroup = GetComponent<ui::CanvasGroup>();
  return m_canvasGroup;
}
UITween_Window* Window::MyTween() {
  if (!tween) tween = GetComponent<UITween_Window>();
  return tween;
}

void Window::SetSurface(bool on) {
  if (auto* c = MyCanvas()) c->SetEnabled(on);
  if (auto* r = MyGraphicRaycaster()) r->SetEnabled(on);
}

void Window::Show() {
  // A repeated call would otherwise announce the window to the link again and restart its
  // animation.
  if (startedShowing) return;
  startedShowing = true;
  if (isRoot && isOnline)
    if (auto* link = OnlineWindowLink::instance()) link->SetCurrentWindow(*this);
  if (isRoot) {
    rect->anchoredPosition = {0, 0};
    FillParent(*rect);
  }
  if (MyTween() && playTweenIn) MyTween()->PlayTweenIn();
  else SetSurface(true);
}

void Window::Show(bool) { Show(); }

void Window::FinishedTweenIn() {
  if (isOnline && isRoot && GameManager::instance()) {
    rect = &node()->transform.rect;
    FillParent(*rect);
  }
}

void Window::Hide() {
  startedShowing = false;
  if (MyTween() && playTweenOut) MyTween()->PlayTweenOut();
  else SetSurface(false);
}

void Window::Hide(float) {
  if (MyTween() && playTweenOut) MyTween()->PlayTweenOut();
}

void Window::EditorShow() {
  SetSurface(true);
  if (auto* g = MyCanvasGroup()) g->alpha = 1;
}

void Window::EditorHide() {
  SetSurface(false);
  if (auto* g = MyCanvasGroup()) g->alpha = 0;
}

bool Window::IsCanvasEnabled() {
  auto* c = MyCanvas();
  return c && c->enabled();
}

void Window::RelayAction(const std::string& call, const std::vector<RelayArg>& args) {
  // A replaying device has isMyTurn false, so an action it replays stops here and is not echoed
  // back.
  if (!isOnline || !isMyTurn) return;
  if (auto* link = OnlineWindowLink::instance()) link->RelayAction(*this, call, args);
}

}  // namespace coinpath
