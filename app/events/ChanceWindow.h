// The window of the Chance square ("Luck" in the logs): one card drawn from a deck weighted by each
// card's frequency and limited to the cards that fit the player, then its effect: a gain (to the
// wallet, or held for three turns to pay 1.5 times), a cost or a gift paid from savings (topped up
// from the wallet, or through bankruptcy), a business profit, twice the player's donations, or a
// discount on one purchase, which opens the buy window without ending the turn.
//
// Online the deciding device draws and relays the card ("RPC_ChancePickCard", int cardID), the
// gift chosen ("RPC_ChancePickToggle", int index), holding ("RPC_ChanceHoldMoney"), the business
// profit ("RPC_ChanceSetBusinessProfit", int), the shortfall panel ("RPC_ChanceShowPayOption",
// bool), bankruptcy ("RPC_ChanceBankrupted", int) and the discount ("RPC_ChanceShowDiscount",
// int type, int amount); the others build the same deck, replay and never move money or log.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "events/Window.h"
#include "match/ContentRecords.h"
#include "match/Enums.h"

namespace coinpath {

class PayOptionWindow;
class PlayerInventory;
class PlayerScript;
class ProductToggle;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class ChanceWindow : public Window {
 public:
  static constexpr const char* kDeckFile = "chance_deck.json";

  // Whether `card` fits the player: the product it needs, or by its kind (a gift once per match,
  // the charity cards after a donation, three needs after three of House, Books, Car, Business).
  static bool Eligible(const ChanceCard& card, const PlayerScript& seat, const PlayerInventory& inventory);
  // The weighted deck: each included card `frequency` times, in content order. The force switches
  // keep one kind of card only, ignoring eligibility. It points into `cards`.
  static std::vector<const ChanceCard*> BuildDeck(const std::vector<ChanceCard>& cards, const PlayerScript& seat,
                                           const PlayerInventory& inventory, bool forceBuy = false,
                                           bool forceFixedValue = false, bool forceDiscount = false);

  void AfterAwake() override;
  // The cards the deck is made from: the content's deck file, read in place, or the cards given to
  // UseCards (which replaces them until the window is gone or taken back for another visit).
  const std::vector<ChanceCard>& AllCards() const { return *cards_; }
  void UseCards(std::vector<ChanceCard> cards);
  using Window::Show;
  void Show() override;
  void PickChanceCard();
  void SetChanceWindow(ChanceType type);
  void FixedValue();
  void BuyProduct();
  void BusinessProfits();
  void SetBusinessProfit(int profit);
  void DoubleCharity();
  void CharityDiscount();
  void DiscountPercentage();
  // A gift option switched on.
  void PickProduct(ProductToggle& toggle);
  void PayFromSaving();
  void ToWallet();
  void HoldMoney();
  // The outcome of paying; also the window's listener of the shortfall panel's outcome.
  void Paid(bool success, AccountType accountType, int amount);
  void Finish(AccountType accountType, int amount, bool isHold);
  void ReturnFromBankruptcy(bool success);
  void ForceFinish() override;
  bool Reusable() const override { return true; }
  ChanceType GetChanceType() const { return chanceCard.chanceType; }
  void PlayVoice(ChanceType type);
  bool CardsReady() const { return cardsReady_; }

  ui::Button* WalletButton() const { return walletButton; }
  ui::Button* SavingsButton() const { return savingsButton; }
  ui::Button* OkButton() const { return okButton; }
  ui::Button* HoldButton() const { return holdButton; }

  // Remote replays on the devices that watch.
  Routine RPC_ChancePickCard(int cardID);
  void RPC_ChancePickToggle(int index);
  void RPC_ChanceHoldMoney();
  Routine RPC_ChanceSetBusinessProfit(int profit);
  void RPC_ChanceShowPayOption(bool show);
  void RPC_ChanceBankrupted(int amount);

  ui::Text* messageText = nullptr;
  ui::Text* extraText = nullptr;
  ui::Image* image = nullptr;
  ui::Button* walletButton = nullptr;
  ui::Button* savingsButton = nullptr;
  ui::Button* okButton = nullptr;
  ui::Button* holdButton = nullptr;
  Window* toggleGroup = nullptr;
  PayOptionWindow* payOptionWindow = nullptr;
  Window* noEnoughMoneyWindow = nullptr;
  std::string greenButtonSprite = "button_green";
  std::string blueButtonSprite = "button_blue";
  bool forceBuy = false, forceFixedValue = false, forceDiscount = false;
  int savedAmount = 0;
  std::string textKey;
  PlayerInventory* playerInventory = nullptr;
  ChanceCard chanceCard;
  float beginTime = 0;
  std::vector<const ChanceCard*> chanceCardsList;  // the weighted deck of the last draw, into AllCards()
  std::array<ProductToggle*, 3> toggles{};
  int lastCash = 0;
  int lastSavings = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A kept window taken again: nothing drawn or chosen, the shipped deck, the card as built.
  void OnReuse() override;

 private:
  void UseShippedDeck();
  void HoldOffer();
  void SetMessage(const std::string& extra = "");
  void SetButtons(bool ok, bool wallet, bool savings, bool hold);
  void OnOk();
  void OpenDiscount();
  void PayWithoutPanel();
  void Bankrupt(int cost);
  void ShowPayPanel();
  int BusinessIndex() const;
  Routine Voice(ChanceType type);
  Routine SurrenderLater();
  std::vector<ChanceCard> ownCards_;
  const std::vector<ChanceCard>* cards_ = &ownCards_;
  int payListener_ = -1;
  bool cardsReady_ = false;
  bool acted_ = false;
  float walletHomeX_ = 0;
};

}  // namespace coinpath
