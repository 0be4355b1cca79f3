// Board camera.
#include "match/GameCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Board.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Selectable.h"

namespace coinpath {

// Moves the board camera between two modes: following the current token, and being dragged by the
// viewer. Update eases the position towards the token while isFollowing is set, and LateUpdate
// turns the resulting depth into a view size, so a change of camZ acts as zoom. When a move ends,
// Follow(false) starts the trip to the next seat's token, which tells GameManager when play may go
// on and then releases the camera. The coroutines check playerMoving before releasing it, so a
// token already under way keeps being followed.
GameCamera* GameCamera::instance() { return InstanceOf<GameCamera>(); }

void GameCamera::Awake() {
  App::Current().Set(this);
  screen_ = &ui::Screen();
}
void GameCamera::OnDestroy() { App::Current().Clear(this); }
void GameCamera::Start() { StartRoutine(FirstView()); }

void GameCamera::Follow(bool follow) {
  if (follow) {
    isFollowing = true;
    followType = CamFollowType::Player;
    camZ = -4;
  } else {
    isFollowing = false;
    // Following pauses until the routine switches it back on half a second later.
    StartRoutine(TravelToNextPlayer());
  }
}

void GameCamera::PlayerIsMoving(bool moving) {
  // Passing false only clears the flag; the trip to the next token needs a separate Follow(false).
  playerMoving = moving;
  if (moving) Follow(true);
}

void GameCamera::Update() {
  if (!isFollowing) return;
  Vec3 target = camRestPos;
  if (followType == CamFollowType::Player) {
    if (Node* token = currentPlayer.get()) {
      Vec3 p = token->transform.LocalPosition();
      target = {p.x, p.y, camZ};
    } else {
      return;
    }
  }
  const Vec3 from = node()->transform.LocalPosition();
  // Slerp clamps this share to 1, so a very long frame lands on the target instead of passing it.
  const float t = followSmooth * Time::deltaTime();
  // The step is reused only when all its inputs match bit for bit, so the cached result equals
  // what Slerp would return again.
  auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (!lastStep_.known || !sameBits(from, lastStep_.from) || !sameBits(target, lastStep_.to) || !sameBits(t, lastStep_.t))
    lastStep_ = {from, target, t, Slerp(from, target, t), true};
  node()->transform.SetLocalPosition(lastStep_.result);
}

void GameCamera::LateUpdate() {
  if (auto* view = view_.Get(node())) view->orthographicSize = ViewSizeForDepth(node()->transform.LocalPosition().z);
}

float GameCamera::ViewSizeForDepth(float depth) const {
  constexpr float kHalfLens = 0.57735027f;  // tan 30°
  const ui::ScreenInfo& screen = screen_ ? *screen_ : ui::Screen();
  float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 16.0f / 9;
  float rest = std::max(0.5f, std::fabs(camRestPos.z)) * kHalfLens;
  float needed = std::max(boardHalfExtent.y, boardHalfExtent.x / std::max(0.1f, aspect));
  // Widens the view until the whole board fits at rest depth, and never narrows it. With a rest
  // depth of 10, half extents of 12 by 5 and an aspect of 1.5, rest is 5.77 and needed is 8, so
  // fit is 1.39 and the size at rest is 8.
  float fit = needed > rest ? needed / rest : 1.0f;
  return std::max(0.5f, std::fabs(depth)) * kHalfLens * fit;
}

Vec2 GameCamera::PointerPosition(const ui::PointerEventData& e) {
  // Measured from the bottom of the screen, so dragging up moves the board up with the finger.
  return {e.position.x, static_cast<float>(ui::Screen().height) - e.position.y};
}

void GameCamera::ConnectDrag(ui::PointerListener* area) {
  if (!area) return;
  area->receivesDrag = true;
  // The listeners belong to the area and may outlive the camera, so they hold it weakly.
  Weak<GameCamera> self = this;
  area->onDown.AddListener([self](ui::PointerEventData& e) {
    if (GameCamera* c = self.get()) {
      c->pointersDown_.insert(e.pointerId);
      if (c->pointersDown_.size() > 1) c->dragging_ = false;  // a second finger ends the drag
    }
  });
  area->onUp.AddListener([self](ui::PointerEventData& e) {
    // Lifting the second finger does not resume the drag; dragging_ stays false until a new drag
    // begins.
    if (GameCamera* c = self.get()) c->pointersDown_.erase(e.pointerId);
  });
  area->onBeginDrag.AddListener([self](ui::PointerEventData& e) {
    GameCamera* c = self.get();
    if (!c || c->pointersDown_.size() > 1) return;
    c->dragging_ = true;
    Vec2 press{e.pressPosition.x, static_cast<float>(ui::Screen().height) - e.pressPosition.y};
    c->FirstTouch(press);
    if (c->DragAllowed()) c->TouchMoved(PointerPosition(e));
    else c->lastMousePos = PointerPosition(e);
  });
  area->onDrag.AddListener([self](ui::PointerEventData& e) {
    GameCamera* c = self.get();
    if (!c || !c->dragging_ || c->pointersDown_.size() > 1) return;
    if (c->DragAllowed()) c->TouchMoved(PointerPosition(e));
    else c->lastMousePos = PointerPosition(e);  // no jump when dragging is allowed again
  });
  area->onEndDrag.AddListener([self](ui::PointerEventData& e) {
    if (GameCamera* c = self.get()) {
      c->dragging_ = false;
      c->TouchEnded(PointerPosition(e));
    }
  });
}

void GameCamera::TouchMoved(Vec2 p) {
  Vec3 pos = node()->transform.LocalPosition();
  // The camera moves against the finger so that the board goes with it: 100 units to the right
  // shift x by -0.5.
  pos.x = std::clamp(pos.x + (lastMousePos.x - p.x) / 200.0f, -7.0f, 7.0f);
  pos.y = std::clamp(pos.y + (lastMousePos.y - p.y) / 200.0f, -4.5f, 4.5f);
  node()->transform.SetLocalPosition(pos);
  // Updated even when the position was clamped, so turning back at the edge moves the board at
  // once.
  lastMousePos = p;
}

Routine GameCamera::TravelToNextPlayer() {
  interactable = false;
  co_await Wait(0.5);
  isFollowing = true;
  followType = CamFollowType::Player;
  camZ = -5;
  co_await Wait(0.25);
  // Sent 0.75 seconds into the trip by the clock, whether or not the camera has reached the token.
  if (auto* gm = GameManager::instance()) gm->CameraFinishedMoving();
  co_await Wait(0.75);
  if (!playerMoving) {
    isFollowing = false;
    interactable = true;
  }
}

Routine GameCamera::FirstView() {
  co_await Wait(2.0);
  if (!playerMoving) {
    isFollowing = false;
    interactable = true;
  }
}

// Turns the direction along the arc while the length changes linearly: halfway from (2,0,0) to
// (0,4,0) is 3 long at 45 degrees, about (2.12, 2.12, 0).
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  t = Clamp01(t);
  float la = from.Length(), lb = to.Length();
  // A vector of almost no length has no direction to turn, so the points are blended in a straight
  // line.
  if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
  Vec3 a = from * (1 / la), b = to * (1 / lb);
  // Rounding can push the product just past 1, where acos would give NaN.
  float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  Vec3 rel = b - a * dot;
  float relLen = rel.Length();
  // Parallel or opposite vectors leave no sideways part to divide by, so the starting direction is
  // kept and only the length changes.
  Vec3 dir = relLen < 1e-6f ? a : a * std::cos(theta) + rel * (std::sin(theta) / relLen);
  return dir * (la + (lb - la) * t);
}

}  // namespace coinpath
