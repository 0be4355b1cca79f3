// The window of the Bills and Profits square: one settlement of the player's running costs and
// incomes. Bills for the home, the car and the phone (lower when the player owns them; the phone's
// only when owned) against the incomes of an owned business (drawn anew each time), past
// donations and owned books. A positive total goes into the wallet; a negative one is paid from
// the wallet, with savings covering a shortfall after a confirmation, and leads to bankruptcy
// when both accounts together fall short: then the window takes instalments each time the
// bankruptcy window raises money, until the debt is paid or the player gives up.
//
// Online, the deciding device relays "RPC_BPSyncProfits" (int profit), "RPC_BPShowConfirmation"
// (bool) and "RPC_BPBankrupted" (int amount, also run on the deciding device itself).
#pragma once

#include <string>

#include "events/Window.h"
#include "match/Enums.h"

namespace coinpath {

class PlayerInventory;
namespace ui {
class Button;
class Text;
}  // namespace ui

class BillsProfitsWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/BillsProfitsWindow";

  using Window::Show;
  // Computes and shows the settlement.
  void Show() override;
  void Initialize();
  // The rows and the total from the inventory and the current business profit.
  void SetWindow();
  // The main button: settles the total.
  void Confirm();
  // The confirmation's confirm: the savings cover what the wallet cannot.
  void ConfirmTakingFromSavings();
  void Cancel();
  void Finish(AccountType accountType, int amount);
  // The bankruptcy window's callback: true after money was raised, false when the player gave up.
  void ReturnFromBankruptcy(bool success);
  // Sends the breakdown once the action log was accepted.
  void LogProfitLoss(bool success);
  bool NeedConfarm() const { return needConfirm; }
  void ForceFinish() override;
  bool Reusable() const override { return true; }
  // The total line as the window writes it (the colour follows the sign).
  static std::string TotalLine(int total, bool arabic);

  ui::Button* ConfirmButton() const { return confirmButton; }
  // The confirmation's confirm button (take the rest from savings).
  ui::Button* ConfirmTakingFromSavingsButton() const;

  void RPC_BPSyncProfits(int profit);
  void RPC_BPShowConfirmation(bool show);
  void RPC_BPBankrupted(int amount);

  ui::Text *businessText = nullptr, *charityText = nullptr, *booksText = nullptr;
  ui::Text *homeText = nullptr, *carText = nullptr, *mobileText = nullptr;
  ui::Text* totalText = nullptr;
  Window* confirmationWindow = nullptr;
  ui::Text* confirmationText = nullptr;
  ui::Button* confirmButton = nullptr;
  int businessProfit = 0, charityProfit = 0, booksProfit = 0;
  int homeBill = 0, carBill = 0, mobileBill = 0;
  int totalMoney = 0;
  std::string totalString;
  float beginTime = 0;
  PlayerInventory* playerInventory = nullptr;
  bool needConfirm = false;
  int lastCash = 0, lastSavings = 0;

 protected:
  // A kept window taken again: no settlement, confirmation or bankruptcy under way, the rows blank.
  void OnReuse() override;

 private:
  Routine ApplySyncedProfit(int profit);
  Routine ForceSurrender();
  void GoBankrupt(int amount, AccountType account);
  void PayAll(int amount);
  bool closing_ = false;
  bool bankrupting_ = false;
};

}  // namespace coinpath
