// The challenge's flipping amount: a number that keeps changing, one of 80, 85, ..., 120, each new
// value falling into place, popping and falling away again. What a player can win is always the
// amount currently shown. On the deciding device it draws the values; online the others are told
// each value and flip along. Its first value is drawn when it is made, and again when its window is
// taken back for another visit, at the same moment a new window's would be.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace coinpath {

class Window;
namespace ui {
class Text;
}  // namespace ui

class NumbersTween : public Component {
 public:
  // 5 × a uniform integer from 16 to 24.
  static int DrawAmount();

  // Draws the next value and starts flipping.
  void Begin();
  void SetNewAmount();
  Routine Flipping();
  void Stop();
  // Puts the number back in its place at 1.2 times its size and returns the amount shown.
  int GetMoneyAmount();
  int GetAmount() const { return amount; }
  void RPC_StartFlipping();
  void RPC_ChallengeSetNewAmount(int value) { nextAmount = value; }

  int amount = 0;
  int nextAmount = 0;
  float period = 1;
  float tweenAmount = 70;
  float speed = 300;
  Vec2 startPosition;
  Color startColor{1, 1, 1, 1};
  bool isOnline = false;
  bool isMyTurn = true;
  Window* window = nullptr;  // the challenge window that relays the values online
  ui::Text* text = nullptr;

 protected:
  void Awake() override;
  // Its window kept for another visit: back in its place as made, with a first value of its own.
  void OnReuse() override;

 private:
  // Draws the value shown until the first flip.
  void DrawFirstAmount();
  void Place(float height, float scale, float alpha);
  void ShowAmount();
  RoutineHandle flipping_;
  float scale_ = 1;
};

}  // namespace coinpath
