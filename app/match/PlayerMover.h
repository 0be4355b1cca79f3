// Walks a seat's token along the board path: one step per point entered, compulsory stops, "Skip"
// points, teleports, and the progress log when the token stops.
#pragma once

#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics2D.h"

namespace coinpath {

class Board;
class Cell;
class Node;
class PlayerScript;

class PlayerMover : public Component, public ContactListener {
 public:
  void Move(int steps, bool forward);
  void TeleportToCell(int cellNum);
  Cell* CurrentCell() const { return currCellScript; }
  int NumOfPlayersInCurrentCell() const;
  // Board index of the square the token stands on, and the kind of the square it last stopped on.
  int CurrentCellIndex() const { return currentCellNum; }
  CellType CurrentCellType() const { return currCellType; }

  PlayerScript* player = nullptr;
  Board* map = nullptr;
  Weak<Node> pin;
  Cell* currCellScript = nullptr;
  int currentCellNum = 0;
  CellType currCellType = CellType::None;
  Node* nextCell = nullptr;
  int targetCellNum = 0;
  bool moving = false;
  bool moveForward = true;
  int stepsRemaining = 0;
  int stepsCurrTurn = 0;
  float moveSpeed = 2;
  bool isMyTurn = false;
  bool skipOnce = false;
  bool stopping = false;  // the stop routine runs

  static constexpr float kTokenRadius = 0.15f;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  void TargetNext();
  Routine StopAtCell(float addStopTime);
  void LogProgress();
};

}  // namespace coinpath
