// The bankruptcy window: the player must pay more than wallet and savings hold. They can sell
// owned products back at 75 % of their list price, ask the other players for help (online) and
// collect what they give, or surrender and leave the match. Each time money is raised it hands
// control back to the event window that caused the bankruptcy, which pays what it can; that window
// closes (and this one with it) once the debt is paid. The match screen opens it through
// GameCanvas::Bankrupted; it is not the current window, the event window stays in charge.
//
// Online, the deciding device relays "RPC_SellItem", "RPC_BankruptcyChooseProduct" (int category),
// "RPC_ConfirmSell", "RPC_Surrender", "RPC_AfterSurrender" and "RPC_AskedForDonation" (int
// shortfall); a donor's device sends "RPC_ReceivedDonation" (int donor, int amount) to every
// device, itself included.
#pragma once

#include <array>
#include <vector>

#include "events/Window.h"
#include "platform/Math.h"

namespace coinpath {

class PlayerInventory;
class ProductToggle;
class SmallProfileWindow;
namespace ui {
class Button;
class Text;
}  // namespace ui

class BankruptcyWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/BankruptcyWindow";
  static constexpr float kAskSeconds = 11, kDonorSeconds = 10;

  using Window::Show;
  void Show() override;
  void UpdatePlayerProfileMoney(int addedMoney);
  void UpdateMyPlayerProfileMoney(int addedMoney);
  int GetbankruptcyAmount() const { return bankruptcyAmount; }
  int GetTotalCollected() const { return totalCollected; }
  // The sale price of a product listed at `listPrice`: 75 %, halves to even.
  static int SellPrice(int listPrice);
  void SellItems();
  void ChooseProduct(int category);
  void AddToTotal(int amount);
  void ConfirmSell();
  void AskForHelp();
  void ChangeDonationAmount(ProductToggle& toggle);
  void Donate();
  void CollectDonation();
  Routine CountDown(float cd);
  void Surrender();
  void WatchTheGame();
  void BackToMainMenu();

  void RPC_AskedForDonation(int neededAmount);
  void RPC_ReceivedDonation(int playerNum, int amount);

  // Controls the computer players' driver presses.
  ui::Button* SellButton() const { return sellButton; }
  ui::Button* SellButtonOf(int category) const { return sellButtons[static_cast<size_t>(category)]; }
  ui::Button* ConfirmSellButton() const { return confirmSellButton; }
  ui::Button* SurrenderButton() const { return surrenderButton; }

  ui::Text* mainTotalText = nullptr;
  ui::Text* sellTotalText = nullptr;
  ui::Text* askedAmountText = nullptr;
  Node* emptyMessage = nullptr;
  Node* sellButtonsObject = nullptr;
  int totalCollected = 0;
  int bankruptcyAmount = 0;
  std::array<ui::Button*, 10> sellButtons{};
  PlayerInventory* bankruptedPlayerInventory = nullptr;
  PlayerInventory* myInventory = nullptr;
  Window* sellWindow = nullptr;
  Window* askForHelpWindow = nullptr;
  Window* askedWindow = nullptr;
  Window* surrenderWindow = nullptr;
  std::array<bool, 10> chosenProducts{};
  std::array<int, 10> productsSellPrices{};
  float decisionTime = 0;
  bool askingForDonation = false;
  int donationAmount = 0;
  int receivedDonationTotal = 0;
  int lastDonatingIndex = 0;
  bool finishedDonating = false;
  bool isBot = false;
  float origBarWidth = 0;
  RectTransform* countDown1 = nullptr;
  RectTransform* countDown2 = nullptr;
  Node* listOfDonators = nullptr;
  std::vector<ProductToggle*> listOfDonations;
  ui::Button* askForHelpButton = nullptr;
  ui::Button* collectDonationsButton = nullptr;
  ui::Button* sellButton = nullptr;
  ui::Button* surrenderButton = nullptr;
  ui::Button* confirmSellButton = nullptr;
  std::string emptyChoice = "panel_white", availableChoice = "price_box_chosen", chosenChoice = "price_box_chosen";
  SmallProfileWindow* profileWindow = nullptr;

 protected:
  void AfterAwake() override;

 private:
  void FindParts();
  void Send(const std::string& call, const std::vector<RelayArg>& args = {});
  void ResetTimer();
  void Close();
  void FinishOrHandBack();
  bool found_ = false;
  bool surrendered_ = false;
};

}  // namespace coinpath
