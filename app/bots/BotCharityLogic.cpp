// Charity strategies of the three strengths.
#include "bots/BotCharityLogic.h"

#include <string>

#include "events/CharityWindow.h"
#include "match/PlayerInventory.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace coinpath {

// Decides a charity gift in two steps: a draw that may decline outright, then a gift sized by the
// money held. The three strengths differ only in the number they hand to PlayWithCahce. That
// routine reads myInventory, which BotLogic::Play fills in, so a logic that was not started
// through Play sees no money and gives nothing.
int BotCharityLogic::AmountFor(int totalMoney) {
  if (totalMoney >= 200) return 100;
  if (totalMoney >= 100) return 50;
  if (totalMoney >= 60) return 30;
  return 0;
}

Routine BotCharityLogic::PlayEase(Window* window) {
  Debug::Log("BOT Charity PlayEase=>");
  return PlayWithCahce(dynamic_cast<CharityWindow*>(window), 50);
}

Routine BotCharityLogic::PlayMedium(Window* window) {
  Debug::Log("BOT Charity PlayMedium=>");
  return PlayWithCahce(dynamic_cast<CharityWindow*>(window), 25);
}

Routine BotCharityLogic::PlayHard(Window* window) {
  Debug::Log("BOT Charity PlayMedium=>");
  return PlayWithCahce(dynamic_cast<CharityWindow*>(window), 1);
}

// The draw runs from 1 to 99, so a value of 25 declines 25 times in 99 and a value of 1 once in
// 99.
Routine BotCharityLogic::PlayWithCahce(CharityWindow* window, int chanceValue) {
  if (!window) co_return;
  const int chance = Random::Range(1, 100);
  Debug::Log("chance =>" + std::to_string(chance));
  Debug::Log("chanceValue " + std::to_string(chanceValue));
  co_await Wait(1.0);
  if (chance <= chanceValue) {
    window->Finish();
    co_return;
  }
  const int money = myInventory ? myInventory->TotalMoney() : 0;
  Debug::Log("BOT Charity mony=>" + std::to_string(money));
  const int amount = AmountFor(money);
  if (amount == 0) {
    co_await Wait(1.0);
    window->Finish();
    co_return;
  }
  Debug::Log("BOT Charity donate " + std::to_string(amount) + " ");
  // The amount is chosen before the causes are read, because the current charity depends on it.
  window->ChooseAmount(amount);
  const auto& causes = window->getCurrentCharity().localizedTexts;
  Debug::Log("charity " + causes[0]);
  co_await Wait(1.0);
  // The upper bound is exclusive, so this picks option 0 or 1.
  window->ChooseOption(Random::Range(0, 2));
}

}  // namespace coinpath
