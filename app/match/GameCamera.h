// The board camera: the whole board at first, the current token during a turn, a short travel to
// the next player between turns (which then lets the next turn begin), and dragging when allowed.
#pragma once

#include <set>

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace coinpath {

class Node;
namespace ui {
class Camera;
struct ScreenInfo;
class PointerListener;
struct PointerEventData;
}  // namespace ui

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

  // The depth of the view sets how much of the board it shows, as a lens of 60° looking at the
  // board would: at camRestPos's depth the whole board (boardHalfExtent around the origin) fits
  // the screen, closer views show proportionally less. The board pictures set the extent.
  Vec2 boardHalfExtent{0, 0};
  float ViewSizeForDepth(float depth) const;
  // Drags on `area` (a touchable surface behind the interface) move the view while dragging is
  // allowed: one finger only, pointer positions in screen pixels.
  void ConnectDrag(ui::PointerListener* area);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine TravelToNextPlayer();
  Routine FirstView();
  bool DragAllowed() const { return !isFollowing && interactable && canMove; }
  static Vec2 PointerPosition(const ui::PointerEventData& e);

  CachedComponent<ui::Camera> view_;  // the camera whose view size follows the depth
  const ui::ScreenInfo* screen_ = nullptr;  // the App's, from Awake on
  // The last step of the follow and where it led: a camera at rest on its target is asked the
  // same every frame, and the same inputs (to the bit) give the same place.
  struct FollowStep {
    Vec3 from, to;
    float t = 0;
    Vec3 result;
    bool known = false;
  };
  FollowStep lastStep_;
  std::set<int> pointersDown_;
  bool dragging_ = false;
};

// Spherical interpolation of positions (direction and length eased separately).
Vec3 Slerp(Vec3 from, Vec3 to, float t);

}  // namespace coinpath
