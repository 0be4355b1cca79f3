// Token mover.
#include "match/PlayerMover.h"

#include "match/Board.h"
#include "match/Cell.h"
#include "match/GameCamera.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"

namespace coinpath {

// Places the token on its square and then walks it point by point, driven by collider contacts.
// Move sets the step count and TargetNext picks the next point; Update slides the token there, and
// OnTriggerEnter2D uses up a step on contact and either targets again or starts StopAtCell. That
// routine settles the token, logs the move and opens the square's window or ends the turn. The
// flags `moving` and `stopping` decide which of these may act, while `skipOnce` hides the contact
// caused by a teleport.
void PlayerMover::Start() {
  player = GetComponent<PlayerScript>();
  if (!map) map = Board::instance();
  // Steps are counted from contacts, so a token without a collider would never register reaching a
  // point.
  if (!node()->GetComponent<Collider2D>()) node()->AddComponent<CircleCollider2D>(kTokenRadius)->SetMover(true);
  if (!map) return;
  // Every token begins on square 0.
  currCellScript = map->CellAt(currentCellNum);
  if (Node* start = map->Point(currentCellNum)) SetWorldPosition(node(), WorldPosition(start));
  if (currCellScript) {
    currCellType = currCellScript->cellType;
    // The player ID indexes the square's parking spots, so IDs outside 0 to 3 leave the pin where
    // it is.
    if (player && player->PlayerID() >= 0 && player->PlayerID() < 4)
      if (Node* p = pin.get()) SetWorldPosition(p, currCellScript->parkingSpots[static_cast<size_t>(player->PlayerID())]);
  }
}

int PlayerMover::NumOfPlayersInCurrentCell() const { return currCellScript ? currCellScript->NumberOfPlayersIn() : 0; }

void PlayerMover::Move(int steps, bool forward) {
  if (!map) {
    Debug::LogError("Move: the board is missing");
    return;
  }
  // A teleport's own square has been taken into account once the token leaves it.
  skipOnce = false;
  moving = true;
  // stepsRemaining counts down during the walk, while stepsCurrTurn keeps the full number for the
  // progress log.
  stepsRemaining = stepsCurrTurn = steps;
  moveForward = forward;
  targetCellNum = currentCellNum;
  TargetNext();
  if (auto* camera = GameCamera::instance()) camera->PlayerIsMoving(true);
  if (currCellScript && player) currCellScript->RemovePlayer(player);
}

// Steps from targetCellNum, not currentCellNum, because a skip point does not change the latter.
// Going forward from 12 over a skip point at 13, the target becomes 13 and then 14 while
// currentCellNum stays 12.
void PlayerMover::TargetNext() {
  targetCellNum += moveForward ? 1 : -1;
  nextCell = map->Point(targetCellNum);
  if (!nextCell) {
    // The board keeps moves inside the path; walking off an end would leave the token stuck.
    Debug::LogError("Move left the board at point " + std::to_string(targetCellNum));
    // Takes the failed step back, so the target is again the last point that exists.
    targetCellNum -= moveForward ? 1 : -1;
    StartRoutine(StopAtCell(0));
  }
}

void PlayerMover::Update() {
  if (!moving || stopping || !player || !player->IsMyTurn() || !nextCell) return;
  Vec3 at = WorldPosition(node());
  SetWorldPosition(node(), MoveTowards(at, WorldPosition(nextCell), moveSpeed * Time::deltaTime()));
}

void PlayerMover::OnTriggerEnter2D(Collider2D* other) {
  auto* point = other->GetComponent<BoardPoint>();
  // Placing the token on a square by teleport can raise a contact with that same square. It is
  // ignored once, and only while the token stands still.
  if (skipOnce && !moving && point && point->index == currentCellNum) {
    skipOnce = false;  // the square the token was placed on
    return;
  }
  if (!moving || stopping) return;
  if (!point || other->node() != nextCell) return;  // other tokens, and points passed on the way
  // A skip point uses up a step but is not a square to stand on: if the last step ends here,
  // StopAtCell puts the token back on currCellScript.
  if (point->skip) {
    if (!currCellScript) return;
    Debug::Log("No Cell Script Found!");
    if (--stepsRemaining <= 0) StartRoutine(StopAtCell(0));
    else TargetNext();
    return;
  }
  Cell* cell = other->GetComponent<Cell>();
  currCellScript = cell;
  currentCellNum = cell->cellID;
  // Passing square 0 costs no step: the token targets the next point with stepsRemaining
  // unchanged.
  if (cell->cellID == 0 || skipOnce) {
    skipOnce = false;
    TargetNext();
    return;
  }
  // The Finish square is the end of the path: a move with a step to spare ends there too.
  if (--stepsRemaining <= 0 || cell->cellType == CellType::Finish) {
    cell->AddPlayer(player);
    StartRoutine(StopAtCell(0));
  } else if (cell->compulsoryStop) {
    if (auto* gm = GameManager::instance()) gm->CompulsaryStop(WorldPosition(cell->node()));
    cell->AddPlayer(player);
    // The steps still left are dropped, since StopAtCell sets them to 0. The argument adds a
    // further wait before the window opens.
    StartRoutine(StopAtCell(1));
  } else {
    TargetNext();
  }
}

Routine PlayerMover::StopAtCell(float addStopTime) {
  // Blocks Update and further contacts during the first wait, while `moving` is still true.
  stopping = true;
  auto* gm = GameManager::instance();
  // Taken before the waits, so the progress log depends on whose turn it was when the stop began.
  isMyTurn = gm && gm->IsMyTurn();
  stepsRemaining = 0;
  if (currCellScript) currCellType = currCellScript->cellType;
  co_await Wait(0.2);
  moving = false;
  stopping = false;
  if (currCellScript) {
    SetWorldPosition(node(), WorldPosition(currCellScript->node()));
    if (player && player->PlayerID() >= 0 && player->PlayerID() < 4)
      if (Node* p = pin.get()) SetWorldPosition(p, currCellScript->parkingSpots[static_cast<size_t>(player->PlayerID())]);
  }
  if (auto* camera = GameCamera::instance()) camera->PlayerIsMoving(false);
  LogProgress();
  if (addStopTime > 0) co_await Wait(addStopTime);
  if (currCellType == CellType::Finish && player) {
    // The indicator is worked out from the balances at the moment the player reaches the end.
    if (player->Score()) player->Score()->MoneyConservation();
    player->finished = true;
  }
  // A square with a type opens its window and the turn stays open here; without a type there is
  // nothing to show, so the turn is given up at once.
  if (currCellType != CellType::None) {
    if (auto* canvas = GameCanvas::instance()) canvas->ShowWindow(currCellType);
  } else if (player) {
    player->MyTurn(false);
  }
}

void PlayerMover::LogProgress() {
  if (!isMyTurn || !player || player->isBot) return;
  auto* gm = GameManager::instance();
  if (auto* logs = LogAPIs::instance())
    logs->LogProgress(stepsCurrTurn, currentCellNum, API_Handler::CellName(currCellType), gm ? gm->currentPlayerNum : 0);
}

// Moves the token without walking: no step is counted, no window opens and nothing is logged. The
// board is looked up here too, so the call also works before Start has run.
void PlayerMover::TeleportToCell(int cellNum) {
  if (!map) map = Board::instance();
  if (!map) {
    Debug::LogError("TeleportToCell: the board is missing");
    return;
  }
  // Set together with currentCellNum before the token is moved, because the contact handler
  // compares the touched point with that number.
  skipOnce = true;
  currentCellNum = targetCellNum = cellNum;
  Node* point = map->Point(cellNum);
  if (!point) {
    Debug::LogError("TeleportToCell: no board point " + std::to_string(cellNum));
    return;
  }
  SetWorldPosition(node(), WorldPosition(point));
  nextCell = point;
  Cell* cell = point->GetComponent<Cell>();
  if (!cell) {
    Debug::LogError("TeleportToCell: point " + std::to_string(cellNum) + " is not a square");
    return;
  }
  currCellScript = cell;
  currCellType = cell->cellType;
  // The pin goes with the token, onto the square's own parking spot.
  if (player && player->PlayerID() >= 0 && player->PlayerID() < 4)
    if (Node* p = pin.get()) SetWorldPosition(p, cell->parkingSpots[static_cast<size_t>(player->PlayerID())]);
}

}  // namespace coinpath
