// How a computer player plays the challenge: it presses Start after `waitTime`, reads the amount
// every 0.9 s and stops at the first reading above 100 or at the tenth (8.1 s after Start, inside
// the 10 s allowed). Easy takes the prize into the wallet, hard saves part of it, medium tosses a
// coin. A saving bot saves 30 with no savings, enough to reach 30 with 1 to 29 (in steps of 10),
// and 10 or 20 from 30 up; never more than the prize.
#pragma once

#include "bots/BotLogic.h"

namespace coinpath {

class ChallengeWindow;

class BotChallengeLogic : public BotLogic {
 public:
  Routine PlayEase(Window* window) override;
  Routine PlayMedium(Window* window) override;
  Routine PlayHard(Window* window) override;

  // Stops the challenge and takes the prize into the wallet.
  Routine PutInWallet(ChallengeWindow* window);
  // Stops the challenge and saves SavingSteps steps of 10 of the prize.
  Routine PutInSavining(ChallengeWindow* window);
  // The steps of 10 to save from `savings` (draws only from 30 up): 0 gives 3, 1 to 29 the steps
  // that reach 30, 30 or more 1 or 2 with equal chance.
  static int SavingSteps(int savings);

  float waitTime = 1;
  static constexpr int kReadings = 10;
  static constexpr float kReadingPause = 0.9f;
  static constexpr int kEnough = 100;

 private:
  enum class Keep { Wallet, Savings, Toss };
  Routine Run(ChallengeWindow* window, Keep keep);
};

}  // namespace coinpath
