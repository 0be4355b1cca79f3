// The shortfall panel every paying window embeds: the account the window wants to pay from is
// short but both accounts together cover the cost, so the player confirms taking the rest from the
// other account. The outcome goes out on the class-wide OnPayingSuccess event; a paying window
// listens only while it is active (add in OnEnable, remove in OnDisable), so only the window on
// screen hears it.
#pragma once

#include <string>

#include "events/Window.h"
#include "match/Enums.h"
#include "platform/Event.h"
#include "platform/Image.h"

namespace coinpath {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class PayOptionWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/PayOptionWindow";
  // (success, the account named, the part of the cost paid from it); one list per App.
  static Event<bool, AccountType, int>& OnPayingSuccess();

  void AfterAwake() override;
  using Window::Show;
  void Show() override;

  // Prepares the panel for a payment of `cost` that `accountType` cannot make alone.
  void SetPayWindow(int cost, const Sprite& productImage, AccountType accountType);
  void SetPayWindow(int cost, const std::string& charityCause, AccountType accountType);

  // The wallet-shortfall confirmation: empties the wallet and takes the rest from savings.
  void ConfirmTakingFromSavings();
  // The savings-shortfall confirmation: empties the savings and takes the rest from the wallet.
  void ConfirmTakingFromWallet();
  void Cancel();

  int getCost() const { return cost; }
  ui::Button* WalletButton() const { return walletButton; }
  ui::Button* SavingsButton() const { return savingsButton; }

  int cost = 0;
  ui::Text* messageText = nullptr;
  ui::Image* image = nullptr;
  ui::Button* walletButton = nullptr;
  ui::Button* savingsButton = nullptr;

 protected:
  // Kept with its paying window: no cost, the picture and the savings choice hidden as made.
  void OnReuse() override;

 private:
  void Prepare(int cost, AccountType accountType);
  void PayFrom(AccountType account);
};

}  // namespace coinpath
