// The driver of a computer player: in a Training match it plays the bot's side of every decision.
// It spins the wheel when the bot's turn begins, and each event window that opens during a bot's
// turn starts the matching routine below on itself; the routine waits and presses the window's
// controls as a person's touches would, and ends with one of the window's finishing operations.
// Which choice to make comes from a decision logic (BotLogic) at the current strength.
//
// The driver keeps no decision state: every operation builds a fresh routine (and, where there is
// a choice, a fresh logic object). A routine runs on the object that started it, the window or the
// seat, and ends when that object is closed or destroyed. A routine never retries and never
// reports an error: a control that is not shown is not pressed.
#pragma once

#include <optional>

#include "bots/BotLogic.h"
#include "platform/Component.h"

namespace coinpath {

class BankruptcyWindow;
class BillsProfitsWindow;
class BridgeWindow;
class BuyWindow;
class ChallengeWindow;
class ChanceWindow;
class CharityWindow;
class FreeMoneyWindow;
class PayOptionWindow;
class PlayerScript;
class PopupWindow;
class PurchasePlanWindow;
namespace ui {
class Button;
}

class BotScript : public Component {
 public:
  // The seat's turn has begun: starts SpinWheel(1) on the seat.
  void SpinWheel();

  // After `wait` seconds, spins the wheel as a tap on it would.
  static Routine SpinWheel(float wait);
  // After 1 s, collects the money into the wallet.
  static Routine FreeMoney(FreeMoneyWindow* freeMoneyWindow);
  // After 1 s, presses the hold-money popup's OK.
  static Routine PopupWindow(coinpath::PopupWindow* popupWindow);
  // The purchase plan (BotPurchasePlanLogic) of the seat the window plans for next, at that seat's
  // strength; it ends once the window has the plan.
  static Routine PurchasePlan(PurchasePlanWindow* ppWindow);
  // The buying decision (BotBuyLogic).
  static Routine Buy(BuyWindow* buyWindow);
  // The charity decision (BotCharityLogic).
  static Routine Charity(CharityWindow* charityWindow);
  // The challenge (BotChallengeLogic): Start, Stop, then the wallet or part into savings.
  static Routine Challenge(ChallengeWindow* challengeWindow);
  // The chance card's answer (BotChanceLogic).
  static Routine Chance(ChanceWindow* chanceWindow);
  // The bridge's direction (BotBridgeLogic).
  static Routine Bridge(BridgeWindow* bridgeWindow);
  // After 1 s, settles; 1 s later confirms taking the rest from savings when the window asks.
  static Routine BillsProfits(BillsProfitsWindow* billsProfitsWindow);
  // After 1 s, presses the wallet button if it is shown, else the savings button if it is shown.
  static Routine PayConfirmation(PayOptionWindow* payOptionWindow);
  // The sale sequence: sells in a fixed order until the sale covers the shortfall, or surrenders.
  static Routine Bankruptcy(BankruptcyWindow* bankruptcyWindow);

  // Runs a control's own click handler, as a touch on it would, when the control is on screen and
  // enabled. The match screen stops taking a person's touches during a bot's turn; that does not
  // stop the bot. Returns whether the control was pressed.
  static bool Press(ui::Button* button);
  // True when the current player is a computer player (the windows' test).
  static bool CurrentPlayerIsBot();

  // Makes `seat` a computer player at a fixed strength: the user's seat played on the user's behalf
  // (a match that plays itself: --autoplay, the simulator). It keeps its name and look; it becomes a
  // bot when the driver starts (the next frame), after the seat's own start.
  static BotScript* PlayForPerson(PlayerScript& seat, BotLevel level);

  // A fixed strength instead of the one the saved Training counter gives.
  std::optional<BotLevel> fixedLevel;

 protected:
  void Start() override;
};

}  // namespace coinpath
