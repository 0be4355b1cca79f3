// The board camera: the whole board at first, the current token during a turn, a short travel to
// the next player between turns (which then lets the next turn begin), and dragging when allowed.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace coinpath {

class Node;

enum class CamFollowType : int32_t { Map = 0, Player = 1 };

class GameCamera : public Component {
 public:
  static GameCamera* instance();

  // true: follow the current player closely; false: travel to the next player, then start its turn.
  void Follow(bool follow);
  void PlayerIsMoving(bool moving);
  void SetCurrentPlayer(Node* token) { currentPlayer = token; }
  bool CanMove() const { return canMove; }
  void SetCanMove(bool v) { canMove = v; }
  void FirstTouch(Vec2 position) { lastMousePos = position; }
  void TouchMoved(Vec2 position);
  void TouchEnded(Vec2) {}

  bool isFollowing = false;
  CamFollowType followType = CamFollowType::Map;
  Vec3 camRestPos{0, 0, -9};
  float camZ = -5;
  float followSmooth = 5;
  Weak<Node> currentPlayer;
  bool playerMoving = false;
  bool interactable = false;
  bool canMove = false;
  Vec2 lastMousePos;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine TravelToNextPlayer();
  Routine FirstView();
};

// Spherical interpolation of positions (direction and length eased separately).
Vec3 Slerp(Vec3 from, Vec3 to, float t);

}  // namespace coinpath
