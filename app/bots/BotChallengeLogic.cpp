// Challenge play of the three strengths.
#include "bots/BotChallengeLogic.h"

#include <string>

#include "bots/BotScript.h"
#include "events/ChallengeWindow.h"
#include "events/SavingsWindow.h"
#include "match/PlayerInventory.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace coinpath {

// Plays the challenge as one timed routine: Run presses Start, polls the amount until it is high
// enough or the readings run out, then hands over to PutInWallet or PutInSavining. The strengths
// differ only in the Keep value they pass. Both endings wait for ShowWinWindow to finish before
// they press a button, and the saving one uses SavingSteps to decide how often to press Increase.
int BotChallengeLogic::SavingSteps(int savings) {
  if (savings <= 0) return 3;
  // Adding 9 rounds the division up: savings of 5 give 34 / 10 = 3 steps, 20 give 19 / 10 = 1.
  if (savings < 30) return (30 - savings + 9) / 10;
  return Random::Range(0, 100) % 2 == 1 ? 2 : 1;
}

Routine BotChallengeLogic::PlayEase(Window* window) { return Run(dynamic_cast<ChallengeWindow*>(window), Keep::Wallet); }

Routine BotChallengeLogic::PlayMedium(Window* window) { return Run(dynamic_cast<ChallengeWindow*>(window), Keep::Toss); }

Routine BotChallengeLogic::PlayHard(Window* window) { return Run(dynamic_cast<ChallengeWindow*>(window), Keep::Savings); }

Routine BotChallengeLogic::Run(ChallengeWindow* window, Keep keep) {
  if (!window) co_return;
  co_await Wait(waitTime);
  BotScript::Press(window->MyButton());  // Start
  for (int countdown = kReadings;; --countdown) {
    const int amount = window->GetMoneyAmount();
    Debug::Log("Current got =>" + std::to_string(amount));
    // An amount of exactly kEnough does not stop the bot. Counting down from 10 to 1 makes ten
    // readings with nine pauses between them.
    if (amount > kEnough || countdown == 1) {
      Debug::Log("You got =>" + std::to_string(amount));
      break;
    }
    co_await Wait(kReadingPause);
  }
  // The toss is settled here, so below this line keep is either Wallet or Savings.
  if (keep == Keep::Toss) keep = Random::Range(0, 100) % 2 == 1 ? Keep::Wallet : Keep::Savings;
  if (keep == Keep::Wallet) co_await PutInWallet(window);
  else co_await PutInSavining(window);
}

Routine BotChallengeLogic::PutInWallet(ChallengeWindow* window) {
  co_await window->ShowWinWindow();  // Stop
  co_await Wait(1.0);
  BotScript::Press(window->ToWalletButton());
}

Routine BotChallengeLogic::PutInSavining(ChallengeWindow* window) {
  co_await window->ShowWinWindow();  // Stop
  co_await Wait(1.0);
  BotScript::Press(window->ToSavingsButton());
  const int steps = SavingSteps(myInventory ? myInventory->Savings() : 0);
  SavingsWindow* panel = window->GetSavingsWindow();
  if (!panel) co_return;
  co_await Wait(0.5);
  for (int step = 0; step < steps; ++step) {
    co_await Wait(0.5);
    BotScript::Press(panel->IncreaseButton());
  }
  co_await Wait(1.0);
  BotScript::Press(panel->AddToSavingsButton());
}

}  // namespace coinpath
