// How a computer player answers a chance card. Easy waits 2 s and presses the first shown of OK,
// wallet and savings; medium and hard wait 1 s and press OK when it is shown, else hold the money
// when the seat is not holding already and the card offers it (medium on a draw above 25 of 0 to
// 99, hard always), else take it into the wallet, else pay from savings. With no button shown
// nothing is pressed.
#pragma once

#include "bots/BotLogic.h"

namespace coinpath {

class ChanceWindow;

class BotChanceLogic : public BotLogic {
 public:
  Routine PlayEase(Window* window) override;
  Routine PlayMedium(Window* window) override;
  Routine PlayHard(Window* window) override;

 private:
  // medium and hard; `drawForHold`: holding also needs a draw above 25.
  Routine PlayStrong(ChanceWindow* window, bool drawForHold);
};

}  // namespace coinpath
