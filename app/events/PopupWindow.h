// The hold-money reward message of the match screen (one persistent instance). Preparing it pays
// the reward; OK only closes it and takes the hold-money marker off the player's ring.
#pragma once

#include "events/Window.h"

namespace coinpath {

namespace ui {
class Button;
class Text;
}  // namespace ui

class PopupWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/PopupWindow";

  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  // Pays the current player's held money (1.5 times, halves to even) into the wallet, writes the
  // message and makes GetHoldMoney the OK button's only action. Returns the amount paid.
  int SetHoldMoneyReward();
  void GetHoldMoney();

  ui::Text* mainText = nullptr;
  ui::Button* okButton = nullptr;
};

}  // namespace coinpath
