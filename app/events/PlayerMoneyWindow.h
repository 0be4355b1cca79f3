// The current player's wallet and savings panel (persistent). Every money movement of the current
// player refreshes it; with no current player it reads 0 and 0.
#pragma once

#include "events/Window.h"

namespace coinpath {

namespace ui {
class Text;
}

class PlayerMoneyWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/PlayerMoney";

  using Window::Show;
  void Show() override;
  void UpdateMoney();

  ui::Text* cash = nullptr;
  ui::Text* savings = nullptr;

 protected:
  void Start() override;

 private:
  void FindTexts();
};

}  // namespace coinpath
