// Bot driver: the wheel, the simple windows' presses, the decisions handed to the logics and the
// bankruptcy sale sequence.
#include "bots/BotScript.h"

#include <array>
#include <cstdlib>

#include "bots/BotBridgeLogic.h"
#include "bots/BotBuyLogic.h"
#include "bots/BotChallengeLogic.h"
#include "bots/BotChanceLogic.h"
#include "bots/BotCharityLogic.h"
#include "bots/BotPurchasePlanLogic.h"
#include "events/BankruptcyWindow.h"
#include "events/BillsProfitsWindow.h"
#include "events/BridgeWindow.h"
#include "events/BuyWindow.h"
#include "events/ChallengeWindow.h"
#include "events/ChanceWindow.h"
#include "events/CharityWindow.h"
#include "events/FreeMoneyWindow.h"
#include "events/PayOptionWindow.h"
#include "events/PopupWindow.h"
#include "events/PurchasePlanWindow.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/ui/Selectable.h"

namespace coinpath {

namespace {

// The order in which a bankrupt bot offers its products; House, Books, Car and Business are never
// offered. Electronics goes first whatever the shortfall.
constexpr std::array<ProductType, 5> kSaleOrder{ProductType::Sweets, ProductType::Sports, ProductType::Mobile,
                                                ProductType::Toys, ProductType::VideoGames};

// Looked up afresh at each call, and null when there is no match, so callers have to test the
// result.
PlayerInventory* CurrentInventory() {
  auto* gm = GameManager::instance();
  return gm ? gm->CurrentPlayerInventory() : nullptr;
}

}  // namespace

bool BotScript::Press(ui::Button* button) {
  // A control that is missing, disabled or hidden, itself or through a parent, is refused. This
  // lets the routines press without testing first and use the result to choose a fallback.
  if (!button || !button->interactable || !button->node() || !button->node()->ActiveInHierarchy()) return false;
  button->onClick.Invoke();
  return true;
}

bool BotScript::CurrentPlayerIsBot() {
  auto* gm = GameManager::instance();
  return gm && gm->CurrentPlayerScript() && gm->CurrentPlayerScript()->isBot;
}

// Reuses a driver already on the seat, so a second call only changes the strength. The level has
// to be set before Start runs, since Start turns the seat into a bot only when it finds one.
BotScript* BotScript::PlayForPerson(PlayerScript& seat, BotLevel level) {
  BotScript* bot = seat.GetComponent<BotScript>();
  if (!bot) bot = seat.node()->AddComponent<BotScript>();
  bot->fixedLevel = level;
  return bot;
}

void BotScript::Start() {
  // The seat's own start makes Training seats 1 to 3 bots; a seat played on the user's behalf
  // keeps the person's name and look and becomes a bot here.
  if (!fixedLevel) return;
  if (auto* seat = GetComponent<PlayerScript>()) {
    seat->isBot = true;
    seat->botScript = this;
  }
}

void BotScript::SpinWheel() {
  // The routine is started on the seat rather than on this driver, so it ends with the seat.
  if (auto* seat = GetComponent<PlayerScript>()) seat->StartRoutine(SpinWheel(1.0f));
}

Routine BotScript::SpinWheel(float wait) {
  co_await Wait(wait);
  if (auto* canvas = GameCanvas::instance()) canvas->ClickWheel();
}

Routine BotScript::FreeMoney(FreeMoneyWindow* window) {
  co_await Wait(1.0);
  Press(window->collectButton);
}

Routine BotScript::PopupWindow(coinpath::PopupWindow* popup) {
  co_await Wait(1.0);
  Press(popup->okButton);
}

namespace {
// A fresh decision logic for one window, played to its end at the current strength.
template <class Logic, class Shown>
Routine Decide(Shown* window) {
  // The logic lives in this routine's own frame, and waiting for Play here keeps it alive until
  // the inner routine has ended. Returning that routine directly would leave it using a destroyed
  // logic.
  Logic logic;
  co_await logic.Play(window);
}
}  // namespace

// The window may plan for a seat that is not the current player, so the strength comes from
// PlanningSeat. When that seat is not found, LevelOf receives null and falls back to the saved
// counter.
Routine BotScript::PurchasePlan(PurchasePlanWindow* window) {
  auto* gm = GameManager::instance();
  PlayerScript* seat = nullptr;
  if (gm)
    if (auto it = gm->AllPlayerScript().find(window->PlanningSeat()); it != gm->AllPlayerScript().end()) seat = it->second;
  BotPurchasePlanLogic logic;
  co_await logic.Play(window, BotLogic::LevelOf(seat));
}

Routine BotScript::Buy(BuyWindow* window) { return Decide<BotBuyLogic>(window); }
Routine BotScript::Charity(CharityWindow* window) { return Decide<BotCharityLogic>(window); }
Routine BotScript::Challenge(ChallengeWindow* window) { return Decide<BotChallengeLogic>(window); }
Routine BotScript::Chance(ChanceWindow* window) { return Decide<BotChanceLogic>(window); }
Routine BotScript::Bridge(BridgeWindow* window) { return Decide<BotBridgeLogic>(window); }

Routine BotScript::BillsProfits(BillsProfitsWindow* window) {
  co_await Wait(1.0);
  Press(window->ConfirmButton());
  co_await Wait(1.0);
  // Asked only after the second wait, because the first press is what may make the window ask for
  // savings.
  if (window->NeedConfarm()) Press(window->ConfirmTakingFromSavingsButton());
}

Routine BotScript::PayConfirmation(PayOptionWindow* window) {
  co_await Wait(1.0);
  // The result of the first press selects the fallback: savings is tried only when the wallet
  // button could not be pressed.
  if (!Press(window->WalletButton())) Press(window->SavingsButton());
}

// Opens the sale panel, ticks owned products one by one and then confirms. The waits leave time
// between the presses.
Routine BotScript::Bankruptcy(BankruptcyWindow* window) {
  co_await Wait(2.0);
  Press(window->SellButton());
  co_await Wait(1.0);
  auto owns = [](ProductType type) {
    PlayerInventory* inventory = CurrentInventory();
    return inventory && inventory->GetPurchasedProduct(type) > 0;
  };
  if (owns(ProductType::Electronics)) {
    Press(window->SellButtonOf(CategoryIndex(ProductType::Electronics)));
    co_await Wait(0.5);
  }
  // The total is tested before each offer, so ticking stops as soon as the shortfall is covered.
  // With 100 missing, Electronics at 60 and Sweets at 45, the first test sees 60 and ticks Sweets,
  // and the next sees 105 and confirms.
  for (ProductType type : kSaleOrder) {
    if (window->GetTotalCollected() >= std::abs(window->GetbankruptcyAmount())) {
      Press(window->ConfirmSellButton());
      co_return;
    }
    if (owns(type)) {
      Press(window->SellButtonOf(CategoryIndex(type)));
      co_await Wait(0.5);
    }
  }
  // Reached when the list has run out. The loop tests before it ticks, so a total completed by the
  // last product is also confirmed here.
  Press(window->ConfirmSellButton());
  PlayerInventory* inventory = CurrentInventory();
  const int money = inventory ? inventory->TotalMoney() : 0;
  if (money < std::abs(window->GetbankruptcyAmount())) {
    co_await Wait(1.0);
    Press(window->SurrenderButton());
    co_await Wait(1.0);
  } else {
    co_await Wait(1.0);
  }
}

}  // namespace coinpath
