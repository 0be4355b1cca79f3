// Chance cards: the deck, the draw, each card's effect, paying and holding, and the template.
#include "events/EventWindowKit.h"
#include "events/OnboardingInGameWindow.h"
#include "events/ChanceWindow.h"

#include <algorithm>
#include <cstdlib>

#include "bots/BotScript.h"
#include "events/PayOptionWindow.h"
#include "events/ProductToggle.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "platform/Clock.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"

namespace coinpath {

using eventkit::At;
using eventkit::Now;
using eventkit::PlaySFX;

namespace {

// The template builds this many toggles, named Toggle0 to Toggle2, and AfterAwake finds them by
// those names. The same number bounds the index taken from a relayed pick.
constexpr int kGiftOptions = 3;
// Used only when the window has no hold button; otherwise HoldOffer copies that button's x. It
// equals the template's left-to-right distance between the two, from -130 to 130.
constexpr float kHoldShift = 260;  // the wallet button moves this far right into the hold button's place


void Shown(ui::Button* b, bool on) {
  if (b) b->node()->SetActive(on);
}

bool Visible(ui::Button* b) { return b && b->node()->ActiveInHierarchy(); }

// Replaces the listeners instead of adding one, so a button set up for a second card doesn't also
// run the first card's action. The hold button must not go through here: its listener is attached
// once, in AfterAwake.
void Action(ui::Button* b, std::function<void()> f) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(f));
}

std::string Station() { return API_Handler::CellName(CellType::Chance); }

}  // namespace

// --- the deck -----------------------------------------------------------------------------------

bool ChanceWindow::Eligible(const ChanceCard& card, const PlayerScript& seat, const PlayerInventory& inventory) {
  // A required product decides alone: for such a card the conditions by type below are not looked
  // at.
  if (card.needProduct != ProductType::None) return inventory.GetPurchasedProduct(card.needProduct) > 0;
  switch (card.chanceType) {
    case ChanceType::BuyGift: return !seat.hasBoughtGift;
    case ChanceType::CharityDiscount:
    case ChanceType::DoubleCharity: return inventory.TotalDonations() > 0;
    case ChanceType::ThreeNeeds: return inventory.TotalImportantProducts() > 2;
    default: return true;
  }
}

// Expands the cards into a weighted list: each fitting card appears as often as its frequency
// says. With frequencies 3 and 1 the deck has four entries, three of them the first card. The
// entries point into `cards`, so that vector must stay alive and unchanged while the deck is in
// use.
std::vector<const ChanceCard*> ChanceWindow::BuildDeck(const std::vector<ChanceCard>& cards, const PlayerScript& seat,
                                                       const PlayerInventory& inventory, bool onlyGifts, bool onlyFixed,
                                                       bool onlyDiscounts) {
  std::vector<const ChanceCard*> deck;
  for (const ChanceCard& card : cards) {
    // The flags are tested in this order and the first one set wins. A forced deck filters by type
    // alone and skips Eligible, so it may hold cards the player would not otherwise be dealt.
    bool include = onlyGifts       ? card.chanceType == ChanceType::BuyGift
                   : onlyFixed     ? card.chanceType == ChanceType::FixedValue
                   : onlyDiscounts ? card.chanceType == ChanceType::DiscountPercentage
                                   : Eligible(card, seat, inventory);
    if (!include) continue;
    // A frequency of 0 or less adds no entry, which keeps the card in the content but out of the
    // draw.
    for (int k = 0; k < card.frequency; ++k) deck.push_back(&card);
  }
  return deck;
}

// --- showing and drawing ------------------------------------------------------------------------

void ChanceWindow::AfterAwake() {
  // The paths below must match the node names in BuildChanceWindow. The code that uses these parts
  // checks for null, so a template without one of them still runs.
  Node* n = node();
  messageText = At<ui::Text>(n, "Panel/MessageText");
  extraText = At<ui::Text>(n, "Panel/ExtraText");
  image = At<ui::Image>(n, "Panel/Image");
  walletButton = At<ui::Button>(n, "Panel/WalletButton");
  savingsButton = At<ui::Button>(n, "Panel/SavingsButton");
  okButton = At<ui::Button>(n, "Panel/OkButton");
  holdButton = At<ui::Button>(n, "Panel/HoldButton");
  toggleGroup = At<Window>(n, "Panel/ToggleGroup");
  payOptionWindow = At<PayOptionWindow>(n, "PayOptionWindow");
  // HoldOffer may move the wallet button, so its built position is kept here for OnReuse to
  // restore.
  if (walletButton) walletHomeX_ = walletButton->node()->transform.rect.anchoredPosition.x;
  if (holdButton) holdButton->onClick.AddListener([this] { HoldMoney(); });
  for (int i = 0; i < kGiftOptions; ++i) {
    auto* toggle = At<ProductToggle>(n, "Panel/ToggleGroup/Toggle" + std::to_string(i));
    toggles[static_cast<size_t>(i)] = toggle;
    if (toggle)
      toggle->onValueChanged.AddListener([this, toggle](bool on) {
        // Only the toggle being switched on counts; the one switched off in the same change must
        // not overwrite the price just picked.
        if (on) PickProduct(*toggle);
      });
  }
  UseShippedDeck();
}

// cards_ points into the loaded content and copies nothing, so that content has to outlive its use
// here.
void ChanceWindow::UseShippedDeck() {
  ownCards_.clear();
  cards_ = &LoadContent<AllChances>(kDeckFile).chanceCards;
}

// The window takes the cards over and points at its own copy. They last until UseShippedDeck runs
// again, which OnReuse does for each new visit.
void ChanceWindow::UseCards(std::vector<ChanceCard> cards) {
  ownCards_ = std::move(cards);
  cards_ = &ownCards_;
  chanceCardsList.clear();  // it pointed into the cards before
}

void ChanceWindow::OnReuse() {
  Window::OnReuse();
  // Nothing drawn or chosen yet (the decision clock and the money are taken again by Show). A device
  // that does not decide shows the window before the card comes, so the card's parts go back as
  // built too: no texts or picture, the gift options empty and hidden, every button shown with
  // nothing to do, the wallet button blue, usable and in its place.
  forceBuy = forceFixedValue = forceDiscount = false;
  savedAmount = 0;
  playerInventory = nullptr;
  chanceCard = {};
  // Emptied before UseShippedDeck drops ownCards_, because the entries may point into it.
  chanceCardsList.clear();
  // With cardsReady_ false, a card relayed for the new visit waits until Show has run here; with
  // acted_ false the buttons work again.
  cardsReady_ = acted_ = false;
  UseShippedDeck();
  if (messageText) messageText->text.clear();
  if (extraText) {
    extraText->text.clear();
    extraText->node()->SetActive(false);
  }
  if (image) {
    image->sprite = {};
    image->node()->SetActive(true);
  }
  if (toggleGroup) toggleGroup->node()->SetActive(false);
  for (ProductToggle* toggle : toggles) {
    if (!toggle) continue;
    toggle->SetIsOn(false, false);
    toggle->price = 0;
    toggle->node()->SetActive(true);
    if (auto* picture = At<ui::Image>(toggle->node(), "ProductImage")) picture->sprite = {};
    if (auto* label = At<ui::Text>(toggle->node(), "Text")) label->text.clear();
  }
  SetButtons(true, true, true, true);
  // The hold button is left out on purpose: AfterAwake attached its listener once and no card
  // would put it back.
  for (ui::Button* b : {walletButton, savingsButton, okButton})
    if (b) b->onClick.RemoveAllListeners();  // each card gives them their action
  if (walletButton) {
    walletButton->interactable = true;
    walletButton->node()->transform.rect.anchoredPosition.x = walletHomeX_;
    if (auto* picture = walletButton->GetComponent<ui::Image>()) picture->SetSprite(blueButtonSprite);
  }
}

void ChanceWindow::OnEnable() {
  payListener_ = PayOptionWindow::OnPayingSuccess().AddListener([this](bool ok, AccountType account, int amount) {
    // The paying event is shared by all pay panels, so a result counts only while this window's
    // own panel is showing.
    if (payOptionWindow && payOptionWindow->startedShowing) Paid(ok, account, amount);
  });
}

void ChanceWindow::OnDisable() {
  // Removes the listener that captured this window, so a later payment can't call into it. An id
  // of -1 means none is registered.
  if (payListener_ >= 0) PayOptionWindow::OnPayingSuccess().RemoveListener(payListener_);
  payListener_ = -1;
}

// The order matters: the deck is built from the inventory, and the draw may end the visit before
// anything is shown. A watching device opens the window without a card and fills it in when
// RPC_ChancePickCard arrives.
void ChanceWindow::Show() {
  auto* gm = GameManager::instance();
  playerInventory = gm ? gm->CurrentPlayerInventory() : nullptr;
  PickChanceCard();
  if (isDone) return;  // nothing could be drawn: the window is already closing
  if (isMyTurn) SetChanceWindow(chanceCard.chanceType);
  Window::Show();
  PlaySFX(SFXType::AttentionJingle);
  // The decision times sent to the logs are counted from here.
  beginTime = Now();
  if (isTraining && IsBot()) StartRoutine(BotScript::Chance(this));
  // A watching device compares the cost with these opening amounts in PayFromSaving, not with its
  // current ones.
  lastCash = gm ? gm->GetPlayerCash() : 0;
  lastSavings = gm ? gm->GetPlayerSavings() : 0;
}

void ChanceWindow::PickChanceCard() {
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  chanceCardsList.clear();
  if (seat && playerInventory)
    chanceCardsList = BuildDeck(AllCards(), *seat, *playerInventory, forceBuy, forceFixedValue, forceDiscount);
  // Releases RPC_ChancePickCard, which waits for this. It is set before the turn check because the
  // devices that wait are those that return on the next line.
  cardsReady_ = true;
  if (!isMyTurn) return;
  if (chanceCardsList.empty()) {
    // Content keeps a card every player can draw; without one the visit ends with nothing drawn.
    Debug::LogError("ChanceWindow: no card fits the player; the turn ends");
    isDone = true;
    if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Chance, true);
    return;
  }
  // The card is copied, so clearing the list or changing the deck later doesn't affect the card in
  // play.
  chanceCard = *chanceCardsList[static_cast<size_t>(Random::Range(0, static_cast<int>(chanceCardsList.size())))];
  // Eligible then leaves gift cards out of this seat's later decks. Watching devices set the same
  // mark when the card id reaches them.
  if (chanceCard.chanceType == ChanceType::BuyGift && seat) seat->hasBoughtGift = true;
  RelayAction("RPC_ChancePickCard", {int32_t{chanceCard.cardID}});
}

// Puts the shared parts into a neutral state first, then lets the card's effect adjust them. The
// picture must be set before the switch, because BuyProduct hides it and SetBusinessProfit may
// replace it.
void ChanceWindow::SetChanceWindow(ChanceType type) {
  textKey = chanceCard.text;
  if (extraText) extraText->node()->SetActive(false);
  if (toggleGroup) toggleGroup->node()->SetActive(false);
  if (image) {
    image->node()->SetActive(true);
    image->sprite = chanceCard.sprite;
  }
  switch (type) {
    case ChanceType::BusinessProfit: BusinessProfits(); break;
    case ChanceType::BuyGift: BuyProduct(); break;
    case ChanceType::CharityDiscount: CharityDiscount(); break;
    case ChanceType::DiscountPercentage: DiscountPercentage(); break;
    case ChanceType::DoubleCharity: DoubleCharity(); break;
    case ChanceType::FixedValue:
    case ChanceType::ThreeNeeds: FixedValue(); break;
  }
  PlayVoice(type);
}

void ChanceWindow::PlayVoice(ChanceType type) { StartRoutine(Voice(type)); }

Routine ChanceWindow::Voice(ChanceType type) {
  co_await Wait(0.5);
  // Sad means the card costs money: a gift to buy or a negative fixed value. The other types get
  // the happy voice, ThreeNeeds included.
  bool sad = type == ChanceType::BuyGift || (type == ChanceType::FixedValue && chanceCard.value < 0);
  if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, sad ? VoiceType::Sad : VoiceType::Happy, 0);
}

// --- the effects --------------------------------------------------------------------------------

void ChanceWindow::SetMessage(const std::string& extra) {
  if (messageText) messageText->text = Tr(textKey) + extra;
}

void ChanceWindow::SetButtons(bool ok, bool wallet, bool savings, bool hold) {
  Shown(okButton, ok);
  Shown(walletButton, wallet);
  Shown(savingsButton, savings);
  Shown(holdButton, hold);
}

// Call this after SetButtons, which shows the hold button again. A seat that already holds money
// can't hold more, so the hold button disappears and the wallet button takes its place in green.
void ChanceWindow::HoldOffer() {
  // Every gain that may be held tells the tutorial, whose second chance step points at holding.
  if (isTraining && !IsBot())
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->ChanceHasInvest(true);
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  if (seat && seat->holdingMoney) {
    Shown(holdButton, false);
    if (walletButton) {
      walletButton->node()->transform.rect.anchoredPosition.x =
          holdButton ? holdButton->node()->transform.rect.anchoredPosition.x : walletHomeX_ + kHoldShift;
      if (auto* picture = walletButton->GetComponent<ui::Image>()) picture->SetSprite(greenButtonSprite);
    }
    return;
  }
  Shown(holdButton, true);
  // Counted and logged only when the choice is really offered, so a seat already holding money
  // doesn't reach this.
  if (seat && seat->Score()) seat->Score()->ShownInvest();
  if (isMyTurn && !IsBot())
    if (auto* logs = LogAPIs::instance()) logs->LogAction(currPlayerID, "ShownHoldOption", -1, AccountType::Null, 0, -1, "", "");
}

// The sign of the value picks the side. A value of 80 offers wallet or hold; -50 leaves
// savedAmount at -50 and offers only paying, with a cost of 50. Zero goes to the paying side.
void ChanceWindow::FixedValue() {
  savedAmount = chanceCard.value;
  SetMessage();
  if (savedAmount <= 0) {
    SetButtons(false, false, true, false);
    Action(savingsButton, [this] { PayFromSaving(); });
    return;
  }
  SetButtons(false, true, false, true);
  Action(walletButton, [this] { ToWallet(); });
  HoldOffer();
}

void ChanceWindow::BuyProduct() {
  if (image) image->node()->SetActive(false);
  for (size_t i = 0; i < toggles.size(); ++i) {
    ProductToggle* toggle = toggles[i];
    if (!toggle) continue;
    // A card with fewer prices than toggles hides the rest: two prices show Toggle0 and Toggle1.
    const bool has = i < chanceCard.multipleValues.size();
    toggle->node()->SetActive(has);
    if (!has) continue;
    toggle->price = chanceCard.multipleValues[i];
    if (auto* picture = At<ui::Image>(toggle->node(), "ProductImage"); picture && i < chanceCard.multipleSprites.size())
      picture->sprite = chanceCard.multipleSprites[i];
    if (auto* label = At<ui::Text>(toggle->node(), "Text"))
      label->text = "<sprite=0>" + LocalizeNumbers::LocalizeNumber(toggle->price);
    toggle->SetIsOn(i == 0, false);
  }
  if (toggleGroup) {
    toggleGroup->node()->SetActive(true);
    toggleGroup->Show();
  }
  SetButtons(false, false, true, false);
  Action(savingsButton, [this] { PayFromSaving(); });
  SetMessage();
  // Matches the toggle preselected above, so paying without touching a toggle charges the first
  // price. Prices of 30, 50 and 70 give -30; the minus marks a cost, as with fixed values.
  savedAmount = chanceCard.multipleValues.empty() ? 0 : -chanceCard.multipleValues[0];
}

void ChanceWindow::PickProduct(ProductToggle& toggle) {
  PlaySFX(SFXType::Click);
  savedAmount = -toggle.price;
  // The position is relayed, not the price; the other device reads the price from its own toggle
  // at that index.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i] == &toggle) RelayAction("RPC_ChancePickToggle", {static_cast<int32_t>(i)});
}

// Turns the count of Business products owned into a position in the card's lists: owning 2 reads
// entry 1. It gives -1 without an inventory, with none owned, or when the card has no such entry,
// and callers then use a cost of 0.
int ChanceWindow::BusinessIndex() const {
  const int owned = playerInventory ? playerInventory->GetPurchasedProduct(ProductType::Business) : 0;
  const int index = owned - 1;
  if (index < 0 || index >= static_cast<int>(chanceCard.multipleValues.size())) {
    Debug::LogError("ChanceWindow: card " + std::to_string(chanceCard.cardID) + " has no project for Business " +
                    std::to_string(owned));
    return -1;
  }
  return index;
}

// Rolls a profit of 15 to 25 percent of the project's cost, so a cost of 200 gives 30 to 50. A
// watching device rolls its own number too, but RPC_ChanceSetBusinessProfit replaces it with the
// relayed one.
void ChanceWindow::BusinessProfits() {
  const int index = BusinessIndex();
  const int base = index < 0 ? 0 : chanceCard.multipleValues[static_cast<size_t>(index)];
  const int profit = RoundHalfEven(Random::Range(0.15f, 0.25f) * static_cast<float>(base));
  Shown(okButton, false);
  // Locked until SetBusinessProfit knows the amount. That method unlocks it only on the device
  // that decides, so on the others it stays locked.
  if (walletButton) walletButton->interactable = false;
  if (isOnline && isMyTurn) RelayAction("RPC_ChanceSetBusinessProfit", {int32_t{profit}});
  SetBusinessProfit(profit);
}

// Shared by the local roll and the relayed one, so it has to set everything that depends on the
// profit and must be able to run twice for one card.
void ChanceWindow::SetBusinessProfit(int profit) {
  const int index = BusinessIndex();
  const int cost = index < 0 ? 0 : chanceCard.multipleValues[static_cast<size_t>(index)];
  if (image && index >= 0 && index < static_cast<int>(chanceCard.multipleSprites.size()))
    image->sprite = chanceCard.multipleSprites[static_cast<size_t>(index)];
  SetButtons(false, true, false, true);
  if (isMyTurn && walletButton) {
    walletButton->interactable = true;
    Action(walletButton, [this] { ToWallet(); });
  }
  HoldOffer();
  SetMessage();
  if (extraText) {
    extraText->text = Tr("project_cost") + " " + LocalizeNumbers::LocalizeNumber(cost) + "     " + Tr("project_profits") +
                      " <color=" + GameCanvas::greenColorCode + ">" + LocalizeNumbers::LocalizeNumber(profit) + "</color>";
    extraText->node()->SetActive(true);
  }
  // ToWallet and HoldMoney pay out savedAmount, so a relayed profit must overwrite the local roll
  // here.
  savedAmount = profit;
}

void ChanceWindow::DoubleCharity() {
  // Donations of 40 pay out 80; without an inventory the amount is 0.
  savedAmount = 2 * (playerInventory ? playerInventory->TotalDonations() : 0);
  SetButtons(false, true, false, true);
  Action(walletButton, [this] { ToWallet(); });
  HoldOffer();
  SetMessage("\n<color=" + std::string(GameCanvas::greenColorCode) + ">" + LocalizeNumbers::LocalizeNumber(savedAmount) +
             "</color> <sprite=0>");
}

// No money moves on this card. The OK button closes it and opens the buy window with the discount.
void ChanceWindow::DiscountPercentage() {
  SetMessage();
  SetButtons(true, false, false, false);
  Action(okButton, [this] { OnOk(); });
}

// The two discount cards look and behave alike here; they part only in OpenDiscount, which picks
// the kind and amount by card type.
void ChanceWindow::CharityDiscount() { DiscountPercentage(); }

// Closes the window itself instead of through Finish, because the buy window still follows:
// HideWindow gets false here and true there. acted_ makes a second press do nothing.
void ChanceWindow::OnOk() {
  if (acted_) return;
  acted_ = true;
  PlaySFX(SFXType::Click);
  if (isMyTurn && !IsBot())
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(currPlayerID, Station(), 0, AccountType::Null, Now() - beginTime, chanceCard.cardID,
                      std::string(ToString(chanceCard.chanceType)), "");
  isDone = true;
  if (!isMyTurn) return;
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Chance, false);
  OpenDiscount();
}

void ChanceWindow::OpenDiscount() {
  const bool percentage = chanceCard.chanceType == ChanceType::DiscountPercentage;
  const DiscountType type = percentage ? DiscountType::Percentage : DiscountType::Deduct;
  // A percentage card with value 20 passes 20 as the rate; a charity card passes the player's
  // total donations, so 60 donated takes 60 off.
  const int amount = percentage ? chanceCard.value : (playerInventory ? playerInventory->TotalDonations() : 0);
  if (isOnline) RelayAction("RPC_ChanceShowDiscount", {static_cast<int32_t>(type), int32_t{amount}});
  if (auto* canvas = GameCanvas::instance()) canvas->ShowBuyWindowWithDiscout(type, amount);
}

// --- paying and receiving -----------------------------------------------------------------------

void ChanceWindow::PayFromSaving() {
  // acted_ is only tested here, and Paid sets it once the payment succeeds. Setting it now would
  // leave the player stuck after backing out of the pay panel.
  if (acted_) return;
  auto* gm = GameManager::instance();
  const int cost = std::abs(savedAmount);
  const int cash = isMyTurn && gm ? gm->GetPlayerCash() : lastCash;
  const int savings = isMyTurn && gm ? gm->GetPlayerSavings() : lastSavings;
  // With a cost of 100, savings of 120 pay at once; savings of 60 with cash of 30 lead to
  // bankruptcy; savings of 60 with cash of 70 open the pay panel.
  if (savings >= cost) {
    // Paid moves no money, so the savings must be charged before it is called.
    if (isMyTurn && gm) gm->PlayerPaySavings(cost);
    if (gm && gm->CurrentPlayerScore()) gm->CurrentPlayerScore()->PayWithSavings(true);
    Paid(true, AccountType::Saving, cost);
  } else if (cash + savings < cost) {
    Bankrupt(cost);
  } else {
    ShowPayPanel();
    RelayAction("RPC_ChanceShowPayOption", {true});
  }
}

void ChanceWindow::ShowPayPanel() {
  PlaySFX(SFXType::AttentionJingle);
  if (!payOptionWindow) return;
  payOptionWindow->SetPayWindow(std::abs(savedAmount), std::string(), AccountType::Saving);
  payOptionWindow->Show();
}

// Relays the bankruptcy, then calls the replay's own handler, so the deciding device and the
// watching ones open it through the same code.
void ChanceWindow::Bankrupt(int cost) {
  if (isOnline && isMyTurn) RelayAction("RPC_ChanceBankrupted", {int32_t{cost}});
  RPC_ChanceBankrupted(cost);
}

// Ends every kind of payment: the direct one, the pay panel's result and the one after bankruptcy.
// The money must already have been taken; this only closes the panel and finishes the card. A
// failure returns before acted_ is set.
void ChanceWindow::Paid(bool success, AccountType accountType, int amount) {
  if (!success) {
    PlaySFX(SFXType::ClickBack);
    if (payOptionWindow && payOptionWindow->startedShowing) payOptionWindow->Hide();
    return;  // the card stays; the player can pay again
  }
  if (acted_) return;
  acted_ = true;
  PlaySFX(SFXType::Buy);
  if (payOptionWindow && payOptionWindow->startedShowing) payOptionWindow->Hide();
  Finish(accountType, -amount, false);
}

void ChanceWindow::ToWallet() {
  if (acted_) return;
  acted_ = true;
  PlaySFX(SFXType::Coins);
  // Only the deciding device credits the cash; elsewhere the button just closes the card's state.
  if (auto* gm = GameManager::instance(); gm && isMyTurn) gm->PlayerReceiveCash(savedAmount);
  Finish(AccountType::Wallet, savedAmount, false);
}

// The gain is stored with the seat instead of in the wallet. Watching devices run this as well,
// through RPC_ChanceHoldMoney, so their copy of the seat holds the same amount.
void ChanceWindow::HoldMoney() {
  if (acted_) return;
  acted_ = true;
  PlaySFX(SFXType::ClickExtra);
  auto* gm = GameManager::instance();
  if (PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr) {
    seat->HoldMoney(savedAmount);
    if (seat->Score()) seat->Score()->Invested(savedAmount);
  }
  RelayAction("RPC_ChanceHoldMoney");
  Finish(AccountType::Null, savedAmount, true);
}

// isDone is set on every device, while logging and hiding the window are left to the deciding one.
// `amount` is signed: negative for a payment, positive for a gain.
void ChanceWindow::Finish(AccountType accountType, int amount, bool isHold) {
  isDone = true;
  if (!isMyTurn) return;
  if (!IsBot())
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(currPlayerID, isHold ? "HoldMoney" : Station(), amount, isHold ? AccountType::Null : accountType,
                      Now() - beginTime, chanceCard.cardID, std::string(ToString(chanceCard.chanceType)), "");
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Chance, true);
}

void ChanceWindow::ReturnFromBankruptcy(bool success) {
  auto* gm = GameManager::instance();
  if (!success) {
    Debug::Log("ReturnFromBankruptcy(false)");
    isDone = true;
    if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Chance, true);
    return;
  }
  const int cost = std::abs(savedAmount);
  const int total = gm ? gm->GetPlayerCash() + gm->GetPlayerSavings() : 0;
  if (total >= cost) {
    if (gm && isMyTurn) gm->PlayerPayCash(cost);
    Paid(true, AccountType::Wallet, cost);
  } else {
    // Everything the player raised goes towards the debt; both windows stay open for the rest.
    PlaySFX(SFXType::Buy);
    if (gm && isMyTurn) gm->PlayerPayCash(total);
    // savedAmount is negative here, so adding what was paid shrinks the debt: -100 with 60 raised
    // becomes -40, and the next return asks for 40.
    savedAmount += total;
  }
}

// Takes the default choice of whichever button the card shows, so holding is never picked for the
// player. The savings button isn't pressed, because PayFromSaving could open the pay panel, which
// waits for an answer.
void ChanceWindow::ForceFinish() {
  isDone = true;
  if (Visible(okButton)) {
    okButton->onClick.Invoke();
  } else if (Visible(walletButton)) {
    walletButton->onClick.Invoke();
  } else if (Visible(savingsButton)) {
    PayWithoutPanel();
  }
}

void ChanceWindow::PayWithoutPanel() {
  auto* gm = GameManager::instance();
  if (!gm) return;
  const int cost = std::abs(savedAmount);
  const int cash = gm->GetPlayerCash(), savings = gm->GetPlayerSavings();
  if (savings >= cost) {
    gm->PlayerPaySavings(cost);
    if (gm->CurrentPlayerScore()) gm->CurrentPlayerScore()->PayWithSavings(true);
    Paid(true, AccountType::Saving, cost);
  } else if (cash + savings >= cost) {
    gm->PlayerPaySavings(cost);
    Paid(true, AccountType::Saving, savings);
  } else {
    auto* canvas = GameCanvas::instance();
    // A bankruptcy window that is already open is kept instead of opening a second one;
    // SurrenderLater closes either.
    if (canvas && !canvas->GetBankruptcyWindow())
      canvas->Bankrupted(this, cost, [this](bool ok) { ReturnFromBankruptcy(ok); }, AccountType::Saving);
    StartRoutine(SurrenderLater());
  }
}

Routine ChanceWindow::SurrenderLater() {
  // Also ends when the canvas is gone, so the routine can't wait forever. The canvas and the
  // window are looked up again after the pause, since either may have disappeared meanwhile.
  co_await Until([] { return !GameCanvas::instance() || GameCanvas::instance()->GetBankruptcyWindow(); });
  co_await Wait(0.2);
  // The bankruptcy window's own default outcome is giving up.
  if (auto* canvas = GameCanvas::instance())
    if (Window* bankruptcy = canvas->GetBankruptcyWindow()) bankruptcy->ForceFinish();
}

// --- online replays -----------------------------------------------------------------------------

Routine ChanceWindow::RPC_ChancePickCard(int cardID) {
  // The relayed card can arrive before this device has run Show, which sets the inventory the
  // effects read.
  co_await Until([this] { return cardsReady_; });
  const ChanceCard* found = nullptr;
  // Searches the whole card set, not the local deck, so the card is found even if this device's
  // deck came out different. If an id occurs twice, the last one wins.
  for (const ChanceCard& card : AllCards())
    if (card.cardID == cardID) found = &card;
  if (!found) {
    Debug::LogWarning("RPC_ChancePickCard: no card " + std::to_string(cardID));
    co_return;
  }
  chanceCard = *found;
  auto* gm = GameManager::instance();
  if (chanceCard.chanceType == ChanceType::BuyGift && gm && gm->CurrentPlayerScript())
    gm->CurrentPlayerScript()->hasBoughtGift = true;
  SetChanceWindow(chanceCard.chanceType);
}

void ChanceWindow::RPC_ChancePickToggle(int index) {
  // The index comes from another device, so it is checked before it is used on the array.
  if (index < 0 || index >= kGiftOptions || !toggles[static_cast<size_t>(index)]) return;
  ProductToggle* toggle = toggles[static_cast<size_t>(index)];
  toggle->SetIsOn(true, false);
  PlaySFX(SFXType::Click);
  savedAmount = -toggle->price;
}

void ChanceWindow::RPC_ChanceHoldMoney() { HoldMoney(); }

Routine ChanceWindow::RPC_ChanceSetBusinessProfit(int profit) {
  // BusinessIndex reads the inventory, which is null until Show; without the wait the cost would
  // come out as 0.
  co_await Until([this] { return playerInventory != nullptr; });
  SetBusinessProfit(profit);
}

void ChanceWindow::RPC_ChanceShowPayOption(bool show) {
  if (show) ShowPayPanel();
  else if (payOptionWindow && payOptionWindow->startedShowing) payOptionWindow->Hide();
}

void ChanceWindow::RPC_ChanceBankrupted(int amount) {
  if (auto* canvas = GameCanvas::instance())
    canvas->Bankrupted(this, amount, [this](bool ok) { ReturnFromBankruptcy(ok); }, AccountType::Saving);
}

// --- template ---------------------------------------------------------------------------------

namespace {

using namespace ui;

void GiftToggle(Node* group, int i, float side, ToggleGroup* toggles) {
  // `side` mirrors the row for right-to-left: toggles 0, 1 and 2 sit at -250, 0 and 250, or at
  // 250, 0 and -250. At 230 wide they keep 20 between them.
  Node* n = MakePanel(group, "Toggle" + std::to_string(i), {230, 250}, {side * (-250.0f + 250.0f * static_cast<float>(i)), 0},
                      "panel_white");
  Node* on = MakePanel(n, "Selected", {250, 270}, {0, 0}, "frame_glow");
  // The frame is larger than the panel and lies over it, so it must let presses through to the
  // toggle.
  on->GetComponent<ui::Image>()->raycastTarget = false;
  MakeImage(n, "ProductImage", "", {170, 170}, {0, 30})->preserveAspect = true;
  Text* price = MakeText(n, "Text", "", 36, {200, 56}, {0, -92});
  price->bold = true;
  auto* toggle = n->AddComponent<ProductToggle>();
  toggle->graphic = on;
  toggle->targetGraphic = n->GetComponent<ui::Image>();
  toggle->SetGroup(toggles);
}

// Builds the node tree that AfterAwake searches by path; renaming or moving a node here means
// changing the path there as well.
std::unique_ptr<Node> BuildChanceWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  const float side = rtl ? -1.0f : 1.0f;
  auto window = NewWindowSurface("ChanceWindow");
  auto* w = window->AddComponent<ChanceWindow>();
  w->isRoot = true;
  Node* card = MakeWindowCard(window.get(), "Panel", {1120, 860});
  MakeImage(card, "Ribbon", "ribbon", {620, 130}, {0, 388})->raycastTarget = false;
  Text* title = MakeKeyText(card, "Title", "chance_title", 50, {460, 80}, {0, 402});
  title->color = Palette::White;
  title->bold = true;
  MakeImage(card, "Image", "", {330, 330}, {0, 168})->preserveAspect = true;
  // Takes up the same area as the picture and starts hidden; BuyProduct swaps the two.
  Node* group = MakeWindowSurface(card, "ToggleGroup", 0, UiTweenType::Popup, false);
  group->transform.rect = {};
  group->transform.rect.sizeDelta = {780, 260};
  group->transform.rect.anchoredPosition = {0, 150};
  // AfterAwake fetches this node as a Window and BuyProduct calls its Show, so the component is
  // needed besides the toggle group.
  group->AddComponent<Window>();
  auto* options = group->AddComponent<ToggleGroup>();
  for (int i = 0; i < kGiftOptions; ++i) GiftToggle(group, i, side, options);
  group->SetActive(false);
  Text* message = MakeText(card, "MessageText", "", 42, {960, 170}, {0, -80});
  message->enableAutoSizing = true;
  message->fontSizeMin = 26;
  Text* extra = MakeText(card, "ExtraText", "", 36, {900, 60}, {0, -190});
  extra->bold = true;
  extra->node()->SetActive(false);
  // Wallet and hold share the row as a mirrored pair. The savings and OK buttons are wide and lie
  // across the same place, which works because each card shows either the pair or one of those
  // two.
  MakeKeyButton(card, "WalletButton", "to_wallet", {250, 112}, {side * -130, -310}, "button_blue");
  MakeKeyButton(card, "HoldButton", "chance_hold", {250, 112}, {side * 130, -310}, "button_orange");
  MakeKeyButton(card, "SavingsButton", "chance_pay_savings", {460, 112}, {0, -310}, "button_orange");
  MakeKeyButton(card, "OkButton", "chance_use_discount", {460, 112}, {0, -310});
  for (const char* b : {"WalletButton", "HoldButton"})
    if (auto* label = At<Text>(card, std::string(b) + "/Text")) {
      label->enableAutoSizing = true;
      // Leaves 15 on each side of the 250 wide button, and auto sizing shrinks longer translations
      // to fit.
      label->node()->transform.rect.sizeDelta.x = 220;
    }
  // Added to the window itself, not to Panel, because AfterAwake looks for it directly under the
  // root. If the template can't be built, payOptionWindow stays null and ShowPayPanel only plays
  // its sound.
  if (auto pay = Templates::Build(PayOptionWindow::kTemplate)) window->AddChild(std::move(pay));
  return window;
}

// Registers the builder under this name during static initialisation, before any window can be
// requested from main.
const TemplateRegistration kChance("Game/UI/ChanceWindow", BuildChanceWindow);

}  // namespace

}  // namespace coinpath
