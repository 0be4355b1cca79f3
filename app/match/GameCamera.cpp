// Board camera.
#include "match/GameCamera.h"

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/Node.h"

namespace coinpath {

GameCamera* GameCamera::instance() { return InstanceOf<GameCamera>(); }

void GameCamera::Awake() { App::Current().Set(this); }
void GameCamera::OnDestroy() { App::Current().Clear(this); }
void GameCamera::Start() { StartRoutine(FirstView()); }

void GameCamera::Follow(bool follow) {
  if (follow) {
    isFollowing = true;
    followType = CamFollowType::Player;
    camZ = -4;
  } else {
    isFollowing = false;
    StartRoutine(TravelToNextPlayer());
  }
}

void GameCamera::PlayerIsMoving(bool moving) {
  playerMoving = moving;
  if (moving) Follow(true);
}

void GameCamera::Update() {
  if (!isFollowing) return;
  Vec3 target = camRestPos;
  if (followType == CamFollowType::Player) {
    if (Node* token = currentPlayer.get()) {
      Vec3 p = token->transform.localPosition;
      target = {p.x, p.y, camZ};
    } else {
      return;
    }
  }
  node()->transform.localPosition = Slerp(node()->transform.localPosition, target, followSmooth * Time::deltaTime());
}

void GameCamera::TouchMoved(Vec2 p) {
  Vec3& pos = node()->transform.localPosition;
  pos.x = std::clamp(pos.x + (lastMousePos.x - p.x) / 200.0f, -7.0f, 7.0f);
  pos.y = std::clamp(pos.y + (lastMousePos.y - p.y) / 200.0f, -4.5f, 4.5f);
  lastMousePos = p;
}

Routine GameCamera::TravelToNextPlayer() {
  interactable = false;
  co_await Wait(0.5);
  isFollowing = true;
  followType = CamFollowType::Player;
  camZ = -5;
  co_await Wait(0.25);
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

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  t = Clamp01(t);
  float la = from.Length(), lb = to.Length();
  if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
  Vec3 a = from * (1 / la), b = to * (1 / lb);
  float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  Vec3 rel = b - a * dot;
  float relLen = rel.Length();
  Vec3 dir = relLen < 1e-6f ? a : a * std::cos(theta) + rel * (std::sin(theta) / relLen);
  return dir * (la + (lb - la) * t);
}

}  // namespace coinpath
