// A seat of the board: who plays it, its turn display (the pin/avatar flip), its hold-money
// investment, the flags board events consult, its badges and whether it has finished.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace coinpath {

class BotScript;
class GameManager;
class Node;
class PlayerInventory;
class PlayerMover;
class PlayerScore;

class PlayerScript : public Component {
 public:
  // The seat number 0 to 3 is content, set when the board is built.
  explicit PlayerScript(int seat = 0) : playerID(seat) {}

  PlayerInventory* Inventory();
  PlayerMover* Mover() const { return mover; }
  PlayerScore* Score() const { return score; }
  int PlayerID() const { return playerID; }
  void SetPlayerID(int id) { playerID = id; }
  bool IsMyTurn() const { return isMyTurn; }
  const std::array<int, 10>& MySprite() const { return myParts; }
  int MyColor() const { return myColor; }

  void SetAvatar(std::array<int, 10> parts, int color);
  // Draws both character displays (avatarCS and pinCS) with myParts and myColor.
  void RedrawDisplays();
  void SwitchToPin();
  void MyTurn(bool myTurn);
  void HoldMoney(int amount);
  int HoldMoneyFinished();
  // True when the token stands on square number 7: the wheel then gives exactly one step.
  bool IsForceOneStep() const;

  int playerID = 0;
  std::string playerName;
  bool isBot = false;
  BotScript* botScript = nullptr;
  int voiceProfile = 0;
  std::array<int, 10> myParts{};
  int myColor = 0;
  Weak<Node> avatarCS;  // the standing character shown during the seat's turn
  Weak<Node> pinCS;     // the flat pin shown otherwise
  bool isPin = true;
  float rotSpeed = 360;
  bool isMyTurn = false;
  bool holdingMoney = false;
  int holdMoneyAmount = 0;
  int holdMoneyTurn = 0;
  int holdMoneyMaxTurns = 3;
  bool finished = false;
  std::array<bool, 5> myBadges{};
  bool UsedStepBackward = false;
  bool hasBoughtGift = false;
  PlayerInventory* inventory = nullptr;
  PlayerMover* mover = nullptr;
  PlayerScore* score = nullptr;
  // True while the pin/avatar flip runs.
  bool IsFlipping() const { return flipping_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine Flip(bool toAvatar, bool hadTurn);

  GameManager* manager_ = nullptr;
  RoutineHandle flip_;
  bool flipping_ = false;
  bool turnGiven_ = false;  // MyTurn(true) came and MyTurn(false) has not
};

}  // namespace coinpath
