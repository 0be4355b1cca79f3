// The window of the +150 and +200 squares: a fixed amount paid into the wallet when the player
// collects it, logged as the square's action, and the turn ends.
#pragma once

#include "events/Window.h"
#include "match/Enums.h"

namespace coinpath {

namespace ui {
class Button;
class Text;
}  // namespace ui

class FreeMoneyWindow : public Window {
 public:
  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  // The collect button: pays `money` into the wallet once and closes the window.
  void ToWallet();
  void Finish(AccountType accountType);
  void ForceFinish() override;

  CellType cellType = CellType::Cell150;  // the +200 template sets Cell200
  int money = 0;
  float beginTime = 0;
  ui::Text* amountText = nullptr;
  ui::Button* collectButton = nullptr;

 private:
  bool collected_ = false;
};

}  // namespace coinpath
