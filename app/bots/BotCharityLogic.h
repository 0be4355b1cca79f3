// Whether and how much a computer player gives on a Charity square. A draw from 1 to 99 at or
// below the strength's value declines (easy 50, medium 25, hard 1: the stronger the bot, the more
// often it gives); otherwise it gives 100, 50 or 30 by its total money, to the first or second cause
// of that amount.
#pragma once

#include "bots/BotLogic.h"

namespace coinpath {

class CharityWindow;

class BotCharityLogic : public BotLogic {
 public:
  Routine PlayEase(Window* window) override;
  Routine PlayMedium(Window* window) override;
  Routine PlayHard(Window* window) override;

  Routine PlayWithCahce(CharityWindow* window, int chanceValue);
  // The gift for a total money (wallet and savings): 100 from 200, 50 from 100, 30 from 60, else 0.
  static int AmountFor(int totalMoney);
};

}  // namespace coinpath
