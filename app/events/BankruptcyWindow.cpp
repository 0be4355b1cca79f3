// Bankruptcy: selling back, asking for help and giving, surrendering, the logs, the online
// replays and the template.
#include "events/BankruptcyWindow.h"

#include <algorithm>

#include "avatar/CharacterSet.h"
#include "bots/BotScript.h"
#include "events/ProductToggle.h"
#include "events/SmallProfileWindow.h"
#include "events/EventWindowKit.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/Cell.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ProductsManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"

namespace coinpath {

using namespace eventkit;

namespace {

// Lets a player in debt sell products, ask others for help or surrender. The debt is
// bankruptcyAmount, which is negative while money is missing; sales and gifts are added to it, and
// zero or more means that it is covered. Show takes the amount and the inventories from the match,
// and the sub-panels then open from their buttons. Online, the turn's device relays its steps,
// while the other devices run the giving side through the RPC methods. One CountDown serves both
// asker and giver, told apart by askingForDonation.
constexpr float kTimer = 40;
// The offered gifts start at the first value and fall by the step: five toggles give 50, 40, 30,
// 20 and 10.
constexpr int kFirstDonation = 50, kDonationStep = 10;






}  // namespace

// The player gets back three quarters of the list price, so 40 sells for 30. A price of 30 gives
// 22.5, and RoundHalfEven settles such ties.
int BankruptcyWindow::SellPrice(int listPrice) { return RoundHalfEven(0.75f * static_cast<float>(listPrice)); }


void BankruptcyWindow::AfterAwake() { FindParts(); }

// Finds every control by its path in the node tree and attaches the handlers. The paths repeat the
// names given by the builders at the end of the file, so a node renamed there has to be renamed
// here too. AfterAwake and Show both call this, and the flag keeps the handlers from being
// attached twice.
void BankruptcyWindow::FindParts() {
  if (found_) return;
  found_ = true;
  Node* root = node();
  mainTotalText = At<ui::Text>(root, "Panel/MainTotal");
  profileWindow = At<SmallProfileWindow>(root, "Panel/Profile");
  sellButton = At<ui::Button>(root, "Panel/Sell");
  askForHelpButton = At<ui::Button>(root, "Panel/AskForHelp");
  surrenderButton = At<ui::Button>(root, "Panel/Surrender");
  sellWindow = At<Window>(root, "SellWindow");
  askForHelpWindow = At<Window>(root, "AskForHelpWindow");
  askedWindow = At<Window>(root, "AskedWindow");
  surrenderWindow = At<Window>(root, "SurrenderWindow");
  sellTotalText = At<ui::Text>(root, "SellWindow/Panel/SellTotal");
  emptyMessage = root->FindOrNull("SellWindow/Panel/EmptyMessage");
  sellButtonsObject = root->FindOrNull("SellWindow/Panel/Products");
  confirmSellButton = At<ui::Button>(root, "SellWindow/Panel/Confirm");
  askedAmountText = At<ui::Text>(root, "AskedWindow/Panel/AskedAmount");
  collectDonationsButton = At<ui::Button>(root, "AskForHelpWindow/Panel/Collect");
  listOfDonators = root->FindOrNull("AskForHelpWindow/Panel/Donors");
  // The bars are kept as rectangles because CountDown changes nothing but their width.
  if (Node* bar = root->FindOrNull("AskForHelpWindow/Panel/Bar/Fill")) countDown1 = &bar->transform.rect;
  if (Node* bar = root->FindOrNull("AskedWindow/Panel/Bar/Fill")) countDown2 = &bar->transform.rect;
  if (Node* list = root->FindOrNull("AskedWindow/Panel/Donations"))
    for (size_t i = 0; i < list->ChildCount(); ++i)
      if (auto* t = list->Child(i)->GetComponent<ProductToggle>()) {
        listOfDonations.push_back(t);
        // Only a toggle going on sets the amount; one going off leaves the last amount in place.
        t->onValueChanged.AddListener([this, t](bool on) {
          if (on) ChangeDonationAmount(*t);
        });
      }
  // A button's place among its siblings is its category number, so the builder has to create the
  // buttons in category order. The bounds allow for a template with fewer buttons than categories.
  for (size_t c = 0; sellButtonsObject && c < sellButtons.size() && c < sellButtonsObject->ChildCount(); ++c) {
    sellButtons[c] = sellButtonsObject->Child(c)->GetComponent<ui::Button>();
    // The index is captured by value, so each button keeps its own category after the loop has
    // moved on.
    if (sellButtons[c]) sellButtons[c]->onClick.AddListener([this, c] { ChooseProduct(static_cast<int>(c)); });
  }
  if (sellButton) sellButton->onClick.AddListener([this] { SellItems(); });
  if (askForHelpButton) askForHelpButton->onClick.AddListener([this] { AskForHelp(); });
  if (surrenderButton) surrenderButton->onClick.AddListener([this] { Surrender(); });
  if (confirmSellButton) confirmSellButton->onClick.AddListener([this] { ConfirmSell(); });
  if (collectDonationsButton) collectDonationsButton->onClick.AddListener([this] { CollectDonation(); });
  if (auto* give = At<ui::Button>(root, "AskedWindow/Panel/Give")) give->onClick.AddListener([this] { Donate(); });
  if (auto* b = At<ui::Button>(root, "SurrenderWindow/Panel/Watch")) b->onClick.AddListener([this] { WatchTheGame(); });
  if (auto* b = At<ui::Button>(root, "SurrenderWindow/Panel/Leave")) b->onClick.AddListener([this] { BackToMainMenu(); });
}

void BankruptcyWindow::Send(const std::string& call, const std::vector<RelayArg>& args) { RelayAction(call, args); }

void BankruptcyWindow::ResetTimer() {
  if (auto* canvas = GameCanvas::instance()) canvas->ResetTimer(static_cast<int>(kTimer));
}

void BankruptcyWindow::Show() {
  // A repeated call would reload the amount, start another bot routine and shift the buttons
  // again.
  if (startedShowing) return;
  FindParts();
  auto* gm = GameManager::instance();
  auto* canvas = GameCanvas::instance();
  // Two inventories are kept: the current player's, which is in debt, and that of this device's
  // own player, who may be asked to give. On the device of the bankrupt player they belong to the
  // same player.
  bankruptedPlayerInventory = gm ? gm->CurrentPlayerInventory() : nullptr;
  myInventory = gm ? gm->MyInventory() : nullptr;
  bankruptcyAmount = canvas ? canvas->bankruptcyAmount : 0;
  Window::Show();
  if (!isOnline && askForHelpButton && sellButton && surrenderButton) {
    // Asking the others for help is an online choice; the two remaining buttons share the row.
    askForHelpButton->node()->SetActive(false);
    sellButton->node()->transform.rect.anchoredPosition.x -= 180;
    surrenderButton->node()->transform.rect.anchoredPosition.x += 180;
  }
  isBot = isTraining && IsBot();
  // The bot's routine begins with a wait of two seconds, so the rest of Show is done before its
  // first press.
  if (isBot) StartRoutine(BotScript::Bankruptcy(this));
  if (canvas) canvas->SetBankruptcyWindow(this);
  decisionTime = Now();
  ResetTimer();
  // Remembers the full width before a countdown shrinks it. Both bars are built equally wide, so
  // one value serves for both.
  if (countDown1) origBarWidth = countDown1->sizeDelta.x;
  UpdatePlayerProfileMoney(0);
  if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, VoiceType::Sad, 2.2f);
}

// Shows the debt as it would stand with `addedMoney` included, without changing it. With -120 owed
// and 80 added, x is -40: the wallet shows 0 and the total -40.
void BankruptcyWindow::UpdatePlayerProfileMoney(int addedMoney) {
  const int x = bankruptcyAmount + addedMoney;
  if (profileWindow) profileWindow->ShowMoney(std::max(x, 0), 0, x);
  Write(mainTotalText, Coins(x));
}

// Previews a giver's money after a gift, taking it from the wallet first and the rest from
// savings. With 20 in the wallet, 50 saved and a gift of 30, 10 comes from savings, which leaves
// 0, 40 and a total of 40. Nothing is paid here.
void BankruptcyWindow::UpdateMyPlayerProfileMoney(int addedMoney) {
  if (!myInventory || !profileWindow) return;
  const int cash = myInventory->Cash(), savings = myInventory->Savings();
  const int fromSavings = std::max(0, addedMoney - cash);
  profileWindow->ShowMoney(std::max(0, cash - addedMoney), std::max(0, savings - fromSavings), cash + savings - addedMoney);
}

// --- selling ------------------------------------------------------------------------------------

void BankruptcyWindow::SellItems() {
  // A surrender leaves the panels in place for a while, so each selling step tests the flag for
  // itself.
  if (surrendered_) return;
  PlaySFX(SFXType::Click);
  ResetTimer();
  Write(sellTotalText, Coins(bankruptcyAmount));
  auto* catalogue = ProductsManager::instance();
  bool any = false;
  int shown = 0;
  const float side = LocalizationManager::InterfaceIsArabic() ? -1.0f : 1.0f;
  for (int c = 0; c < kCategoryCount; ++c) {
    ui::Button* b = sellButtons[static_cast<size_t>(c)];
    if (!b) continue;
    // The figure doubles as a level: zero hides the category, and a higher value minus one is the
    // index of the product, so 3 reads the cost and picture at index 2.
    const int owned = bankruptedPlayerInventory ? bankruptedPlayerInventory->GetPurchasedProduct(c) : 0;
    b->node()->SetActive(owned > 0);
    if (owned <= 0 || !catalogue) continue;
    // Positions count shown products, not categories. The seventh one has shown equal to 6, which
    // gives column 1 and row 1, so it stands at -288, -135, or at 288, -135 in Arabic.
    any = true;
    // What the player owns fills the grid from its first place, in category order.
    const int column = shown % 5, row = shown / 5;
    b->node()->transform.rect.anchoredPosition = {side * (-576.0f + 288.0f * static_cast<float>(column)),
                                                  135.0f - 270.0f * static_cast<float>(row)};
    ++shown;
    const int price = SellPrice(catalogue->GetProductCost(c, owned - 1));
    // The quoted price is stored, so the total, the tick and the final sale all use the same
    // figure.
    productsSellPrices[static_cast<size_t>(c)] = price;
    if (auto* picture = At<ui::Image>(b->node(), "Image")) {
      picture->sprite = catalogue->GetProductSpriteNoBase(c, owned - 1);
      picture->node()->SetActive(true);
    }
    // Picture, price and enabled state are set again on every opening, because ConfirmSell strips
    // them from all the buttons.
    if (auto* bg = b->GetComponent<ui::Image>()) bg->SetSprite(emptyChoice);
    if (Node* tag = b->node()->FindOrNull("Price")) tag->SetActive(true);
    Write(At<ui::Text>(b->node(), "Price/PriceText"), Coins(price));
    b->interactable = true;
  }
  if (emptyMessage) emptyMessage->SetActive(!any);
  if (sellWindow) sellWindow->Show();
  // Restarts the clock, so ConfirmSell measures only the time spent on choosing products.
  decisionTime = Now();
  Send("RPC_SellItem");
}

// Ticks a product or takes the tick back; nothing is sold until ConfirmSell. The category is
// checked because it indexes the arrays below.
void BankruptcyWindow::ChooseProduct(int category) {
  if (surrendered_ || category < 0 || category >= kCategoryCount) return;
  ui::Button* b = sellButtons[static_cast<size_t>(category)];
  // SellItems hides the buttons of categories the player does not own, so a hidden button has no
  // price to add.
  if (!b || !b->node()->ActiveSelf()) return;
  PlaySFX(SFXType::Click);
  // Taken by reference, so that flipping it writes straight into chosenProducts, which ConfirmSell
  // reads.
  bool& ticked = chosenProducts[static_cast<size_t>(category)];
  ticked = !ticked;
  if (auto* bg = b->GetComponent<ui::Image>()) bg->SetSprite(ticked ? availableChoice : emptyChoice);
  if (Node* check = b->node()->FindOrNull("Check")) check->SetActive(ticked);
  const int price = productsSellPrices[static_cast<size_t>(category)];
  // A second press subtracts what the first one added: 45 goes in and comes out again.
  AddToTotal(ticked ? price : -price);
  Send("RPC_BankruptcyChooseProduct", {int32_t{category}});
}

// The running total stays apart from the debt until the sale is confirmed. With -100 owed and 60
// ticked, the panel shows -40 while bankruptcyAmount is still -100.
void BankruptcyWindow::AddToTotal(int amount) {
  totalCollected += amount;
  Write(sellTotalText, Coins(totalCollected + bankruptcyAmount));
  UpdatePlayerProfileMoney(totalCollected);
}

// Carries out the ticked sales and folds their total into the debt.
void BankruptcyWindow::ConfirmSell() {
  if (surrendered_) return;
  PlaySFX(SFXType::Buy);
  HideIfShown(sellWindow);
  // Turns the moment stored by SellItems into elapsed seconds, which are passed along with each
  // sale.
  decisionTime = Now() - decisionTime;
  for (ui::Button* b : sellButtons) {
    if (!b) continue;
    if (Node* n = b->node()->FindOrNull("Image")) n->SetActive(false);
    if (Node* n = b->node()->FindOrNull("Price")) n->SetActive(false);
    if (Node* n = b->node()->FindOrNull("Check")) n->SetActive(false);
    if (auto* bg = b->GetComponent<ui::Image>()) bg->SetSprite(emptyChoice);
    b->interactable = false;
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    // Only ticked categories are sold, and each tick is cleared afterwards so that a later sale
    // starts from none.
    if (!chosenProducts[static_cast<size_t>(c)]) continue;
    if (bankruptedPlayerInventory)
      bankruptedPlayerInventory->SellProduct(c, productsSellPrices[static_cast<size_t>(c)], decisionTime);
    chosenProducts[static_cast<size_t>(c)] = false;
  }
  Send("RPC_ConfirmSell");
  ResetTimer();
  // The total has to be added before it is cleared. With -100 owed and 120 collected the amount
  // becomes 20, and the profile is then redrawn with nothing pending.
  bankruptcyAmount += totalCollected;
  totalCollected = 0;
  UpdatePlayerProfileMoney(0);
  if (auto* canvas = GameCanvas::instance()) canvas->BackToBankruptcy(true);
}

// --- asking for help and giving (online) ---------------------------------------------------------

void BankruptcyWindow::AskForHelp() {
  // Refuses a request after a surrender or while an earlier one is still running.
  if (surrendered_ || askingForDonation) return;
  PlaySFX(SFXType::Click);
  if (askForHelpButton) askForHelpButton->interactable = false;
  askingForDonation = true;
  auto* gm = GameManager::instance();
  if (PlayerScore* score = gm ? gm->CurrentPlayerScore() : nullptr) score->AskedForHelp();
  Send("RPC_AskedForDonation", {int32_t{bankruptcyAmount}});
  // Collecting stays locked until the countdown has run out, which gives the others time to
  // answer.
  if (collectDonationsButton) collectDonationsButton->interactable = false;
  if (askForHelpWindow) askForHelpWindow->Show();
  auto* canvas = GameCanvas::instance();
  if (!IsBot())
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(currPlayerID, "AskForHelp", canvas ? canvas->bankruptcyItemPrice : 0, AccountType::Null,
                      Now() - decisionTime, -1, "", "");
  // Restarted only after the log above has used the time since the previous step.
  decisionTime = Now();
  ResetTimer();
  // CountDown reads askingForDonation when it ends, so the flag has to be set by then for this
  // side to unlock collecting instead of giving.
  StartRoutine(CountDown(kAskSeconds));
}

// The giver's side of a request: switches the profile to this device's own player, prepares the
// gifts and opens the panel with its own countdown.
void BankruptcyWindow::RPC_AskedForDonation(int neededAmount) {
  auto* gm = GameManager::instance();
  if (PlayerScore* score = gm ? gm->CurrentPlayerScore() : nullptr) score->AskedForHelp();
  // Show may have run without an inventory, so it is looked up again before the giver's money is
  // needed.
  if (!myInventory && gm) myInventory = gm->MyInventory();
  if (profileWindow && myInventory) {
    profileWindow->SetProfileManually(myInventory->MyPlayerID());
    profileWindow->ShowMoney(myInventory->Cash(), myInventory->Savings(), myInventory->TotalMoney());
  }
  const int mine = myInventory ? myInventory->TotalMoney() : 0;
  int value = kFirstDonation;
  for (ProductToggle* t : listOfDonations) {
    // The value is written into the toggle because ChangeDonationAmount reads the gift from there.
    t->price = value;
    t->SetIsOn(false, false);
    // Gifts above the giver's total are switched off and faded. With 35 held, 50 and 40 are
    // closed, while 30, 20 and 10 stay open.
    const bool affordable = value <= mine;
    t->interactable = affordable;
    if (auto* label = At<ui::Text>(t->node(), "Label")) {
      label->text = Coins(value);
      label->color.a = affordable ? 1.0f : 0.5f;
    }
    value -= kDonationStep;
  }
  // Clears what an earlier request left behind: without a new choice the countdown gives nothing,
  // and Donate accepts one answer again.
  donationAmount = 0;
  finishedDonating = false;
  Write(askedAmountText, Coins(neededAmount));
  PlaySFX(SFXType::AttentionJingle);
  if (askedWindow) askedWindow->Show();
  decisionTime = Now();
  ResetTimer();
  StartRoutine(CountDown(kDonorSeconds));
  // Lets this player touch the canvas to answer during someone else's turn; Donate closes it
  // again.
  if (auto* canvas = GameCanvas::instance(); canvas && canvas->canvasGroup) canvas->canvasGroup->interactable = true;
}

// Stores the gift and previews its effect on the giver's profile; the money moves only in Donate.
void BankruptcyWindow::ChangeDonationAmount(ProductToggle& toggle) {
  Debug::Log("[check] Selected Donation Amount: " + std::to_string(toggle.price));
  donationAmount = toggle.price;
  UpdateMyPlayerProfileMoney(donationAmount);
  PlaySFX(SFXType::Click);
}

// Ends the giver's part, called either by the button or by the countdown when the time is up. The
// flag is set first, so whichever comes second does nothing and a gift is paid once.
void BankruptcyWindow::Donate() {
  if (finishedDonating) return;
  finishedDonating = true;
  auto* gm = GameManager::instance();
  if (!myInventory && gm) myInventory = gm->MyInventory();
  // A gift never takes more than the giver holds.
  if (myInventory) donationAmount = std::min(donationAmount, myInventory->TotalMoney());
  // With no gift chosen or no money left, nothing is paid, relayed or logged; only the panels
  // change.
  if (donationAmount <= 0) {
    PlaySFX(SFXType::ClickBack);
  } else if (myInventory) {
    PlaySFX(SFXType::Buy);
    myInventory->PayCash(donationAmount);
    myInventory->GaveDonation(donationAmount);
    const int donor = myInventory->MyPlayerID();
    // Every device counts the gift, this one included; this device does not have the turn, so the
    // call goes out through the link directly.
    if (auto* link = OnlineWindowLink::instance())
      link->RelayAction(*this, "RPC_ReceivedDonation", {int32_t{donor}, int32_t{donationAmount}});
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(donor, "SendHelp", -donationAmount, AccountType::Wallet, Now() - decisionTime, -1, "", "");
    Debug::Log("Donating to other player: " + std::to_string(donationAmount));
    if (PlayerScore* score = gm ? gm->MyScore() : nullptr) score->DonatedToOthers(donationAmount);
    RPC_ReceivedDonation(donor, donationAmount);
  }
  // Takes back the permission to touch that RPC_AskedForDonation granted for the answer.
  if (auto* canvas = GameCanvas::instance(); canvas && canvas->canvasGroup) canvas->canvasGroup->interactable = false;
  HideIfShown(askedWindow);
  if (askForHelpWindow) askForHelpWindow->Show();
  // The profile showed the giver's own money during the choice. It goes back to the bankrupt
  // player, followed by the debt with the gifts received so far.
  if (profileWindow && gm && gm->CurrentPlayerScript()) profileWindow->SetProfileManually(gm->CurrentPlayerScript()->PlayerID());
  UpdatePlayerProfileMoney(receivedDonationTotal);
}

// Adds one gift to the total and shows it in the next donor slot. The debt itself does not change
// until CollectDonation.
void BankruptcyWindow::RPC_ReceivedDonation(int playerNum, int amount) {
  if (amount <= 0) return;  // a remote gift of nothing (or less) changes nothing
  PlaySFX(SFXType::Coins);
  receivedDonationTotal += amount;
  Debug::Log("receivedDonationTotal = " + std::to_string(receivedDonationTotal));
  // Slots are filled in the order in which gifts arrive, whichever player gave them.
  if (Node* slot = listOfDonators ? listOfDonators->Child(static_cast<size_t>(lastDonatingIndex)) : nullptr) {
    slot->SetActive(true);
    auto* gm = GameManager::instance();
    if (gm)
      if (auto it = gm->AllPlayerScript().find(playerNum); it != gm->AllPlayerScript().end())
        if (auto* avatar = At<CharacterSet>(slot, "Avatar")) avatar->SetCharacter(it->second->MySprite(), it->second->MyColor());
    Write(At<ui::Text>(slot, "MoneyBG/MoneyText"), Coins(amount));
  }
  ++lastDonatingIndex;
  // While this device's own giving panel is open, the profile shows the giver's money and must not
  // be overwritten. Donate redraws it after closing that panel, so the gift is not missed.
  if (!askedWindow || !askedWindow->IsCanvasEnabled()) UpdatePlayerProfileMoney(receivedDonationTotal);
}

// Shrinks both bars over `cd` seconds and then acts for the side this device is on. Driving both
// bars saves asking which panel is open.
Routine BankruptcyWindow::CountDown(float cd) {
  for (RectTransform* bar : {countDown1, countDown2})
    if (bar) bar->sizeDelta.x = origBarWidth;
  for (float t = 0; t < cd; t += Time::deltaTime()) {
    // The width follows the share of time left: after 5 of 20 seconds a bar of 700 is 525 wide.
    for (RectTransform* bar : {countDown1, countDown2})
      if (bar) bar->sizeDelta.x = origBarWidth * (1 - t / cd);
    co_await NextFrame();
  }
  // The loop ends once the time is reached, without drawing that last step, so the bars are
  // emptied here.
  for (RectTransform* bar : {countDown1, countDown2})
    if (bar) bar->sizeDelta.x = 0;
  // The asker may now collect. A giver who has not answered gives whatever is selected, or nothing
  // without a selection.
  if (askingForDonation) {
    if (collectDonationsButton) collectDonationsButton->interactable = true;
  } else if (!finishedDonating) {
    Donate();
  }
}

// Pays the gifts to the bankrupt player and tests whether the debt is covered. The flag is cleared
// first, so a second press cannot pay again.
void BankruptcyWindow::CollectDonation() {
  if (!askingForDonation) return;
  askingForDonation = false;
  if (collectDonationsButton) collectDonationsButton->interactable = false;
  const int received = receivedDonationTotal;
  receivedDonationTotal = 0;  // paid out once; later gifts are counted afresh
  if (received > 0 && bankruptedPlayerInventory) {
    bankruptedPlayerInventory->ReceiveCash(received);
    PlaySFX(SFXType::Coins);
  } else {
    PlaySFX(SFXType::ClickBack);
  }
  HideIfShown(askForHelpWindow);
  // What counts is the debt still due: earlier instalments may have paid part of it.
  bankruptcyAmount += received;
  UpdatePlayerProfileMoney(0);
  const int total = bankruptedPlayerInventory ? bankruptedPlayerInventory->TotalMoney() : 0;
  auto* canvas = GameCanvas::instance();
  const std::string figures = std::to_string(total) + ", bankruptcyItemPrice: " +
                              std::to_string(canvas ? canvas->bankruptcyItemPrice : 0);
  // With -60 owed, 70 received gives 10 and the match goes on; 40 received gives -20 and this
  // window stays open with the smaller debt.
  if (bankruptcyAmount >= 0) {
    Debug::Log("Escaping Bankruptcy. TotalMoney: " + figures);
    if (canvas) canvas->BackToBankruptcy(true);
  } else {
    Debug::Log("Failed To Escape Bankruptcy. TotalMoney: " + figures);
  }
}

// --- surrendering -------------------------------------------------------------------------------

void BankruptcyWindow::Close() {
  // Hiding comes at once and destruction a second later, so callers such as Surrender can go on
  // using this object after Close.
  Hide();
  Destroy(node(), 1.0f);
  // The canvas is cleared only while it still points here, so a window that has taken this one's
  // place is kept.
  if (auto* canvas = GameCanvas::instance(); canvas && canvas->GetBankruptcyWindow() == this) canvas->SetBankruptcyWindow(nullptr);
}

// Decides how the match goes on after a surrender. The seat has to be marked as finished
// beforehand, because AllPlayersFinished is asked here.
void BankruptcyWindow::FinishOrHandBack() {
  auto* gm = GameManager::instance();
  auto* canvas = GameCanvas::instance();
  if (!canvas) return;
  if (gm && gm->AllPlayersFinished()) {
    // The last player is out: the event window closes with this one and the finish window opens.
    if (Node* current = canvas->CurrentWindowGO())
      if (auto* w = current->GetComponent<Window>()) {
        // The event window is marked done and removed before the finish window is opened.
        w->isDone = true;
        w->Hide();
        Destroy(current, 1.0f);
      }
    canvas->ShowWindow(CellType::Finish);
  } else {
    canvas->BackToBankruptcy(false);
  }
}

// Takes the current player out of the match. Every device marks the seat and closes its window,
// but only the one whose turn it is logs, relays and moves the match on.
void BankruptcyWindow::Surrender() {
  if (surrendered_) return;
  surrendered_ = true;
  // Ends a running countdown, which could otherwise still unlock collecting or make a gift, as
  // well as any bot routine on this window.
  StopAllRoutines();
  PlaySFX(SFXType::Click);
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  if (seat) seat->finished = true;
  // A person in Training is first asked whether to watch or leave. Closing and moving on then wait
  // for WatchTheGame, so this path returns early.
  if (isTraining && !IsBot()) {
    HideIfShown(sellWindow);
    if (surrenderWindow) surrenderWindow->Show();
    return;
  }
  Close();
  if (!isMyTurn) return;
  decisionTime = Now() - decisionTime;
  if (!IsBot() && seat)
    if (auto* logs = LogAPIs::instance()) {
      // The log names the square the player stands on; without a mover or a cell it falls back to
      // None and an empty name.
      Cell* cell = seat->Mover() ? seat->Mover()->CurrentCell() : nullptr;
      logs->LogAction(seat->PlayerID(), "Surrender", 0, AccountType::Null, decisionTime, -1,
                      API_Handler::CellName(cell ? cell->cellType : CellType::None), cell ? cell->node()->Name() : "");
    }
  Debug::Log("Surrender()");
  Send("RPC_Surrender");
  FinishOrHandBack();
  if (isOnline)
    if (auto* canvas = GameCanvas::instance()) canvas->ISurrender();
}

// Completes the surrender that was held back for the question in Training: closes the window and,
// on the turn's device, lets the match continue.
void BankruptcyWindow::WatchTheGame() {
  Debug::Log("WatchTheGame()");
  Close();
  if (!isMyTurn) return;
  Send("RPC_AfterSurrender");
  FinishOrHandBack();
}

void BankruptcyWindow::BackToMainMenu() {
  if (auto* canvas = GameCanvas::instance()) canvas->BackToMainMenu(true);
}

// --- the template -------------------------------------------------------------------------------

namespace {

// Builds a hidden-or-shown layer with its own Window component, so that FindParts can fetch it by
// name and show it separately. The returned node is the card inside it, where the callers place
// their controls.
Node* SubPanel(Node* window, const char* name, Vec2 size) {
  Node* surface = MakeWindowSurface(window, name, 0.35f, UiTweenType::Popup, true);
  surface->AddComponent<Window>();
  return MakeWindowCard(surface, "Panel", size);
}

// The fill is anchored and pivoted at its left edge, so reducing its width in CountDown empties
// the bar from the right instead of towards the middle.
Node* MakeBar(Node* parent, float y) {
  Node* bar = ui::MakePanel(parent, "Bar", {700, 34}, {0, y}, "slider_track");
  Node* fill = ui::MakePanel(bar, "Fill", {700, 34}, {0, 0}, "slider_fill");
  fill->transform.rect.anchorMin = fill->transform.rect.anchorMax = {0, 0.5f};
  fill->transform.rect.pivot = {0, 0.5f};
  fill->transform.rect.anchoredPosition = {0, 0};
  return bar;
}

// Creates one hidden button for each category, in category order, since the child index serves as
// the category number. SellItems later shows the owned ones and moves them together.
void BuildSellPanel(Node* window, bool rtl) {
  Node* card = SubPanel(window, "SellWindow", {1560, 900});
  ui::Text* title = MakeKeyText(card, "Title", "bankruptcy_sell_title", 46, {1440, 96}, {0, 372});
  title->bold = true;
  title->enableAutoSizing = true;  // the longer languages take a smaller size, not a second line over the list
  title->fontSizeMin = 28;
  Node* list = ui::MakeRect(card, "Products", {1440, 540}, {0, 40});
  for (int c = 0; c < kCategoryCount; ++c) {
    // Five buttons to a row: number 7 gets column 2 and row 1, which puts it at 0, -135.
    const int column = c % 5, row = c / 5;
    float x = (rtl ? -1.0f : 1.0f) * (-576.0f + 288.0f * static_cast<float>(column));
    Node* b = ui::MakePanel(list, "Sell" + std::to_string(c), {260, 260}, {x, 135.0f - 270.0f * static_cast<float>(row)}, "panel_white");
    b->AddComponent<ui::Button>();
    ui::MakeImage(b, "Image", "", {170, 170}, {0, 30})->preserveAspect = true;
    Node* tag = ui::MakePanel(b, "Price", {200, 60}, {0, -88}, "price_box");
    ui::Text* price = ui::MakeText(tag, "PriceText", "", 32, {180, 52}, {0, 2});
    price->bold = true;
    price->wrap = false;
    ui::MakeImage(b, "Check", "check_badge", {64, 64}, {100, 100})->node()->SetActive(false);
    b->SetActive(false);
  }
  ui::Text* empty = MakeKeyText(card, "EmptyMessage", "bankruptcy_nothing_to_sell", 40, {1000, 120}, {0, 60});
  empty->node()->SetActive(false);
  ui::MakePanel(card, "SellTotalBG", {380, 90}, {(rtl ? 1.0f : -1.0f) * 330, -330}, "price_box");
  ui::Text* total = ui::MakeText(card, "SellTotal", "", 44, {340, 80}, {(rtl ? 1.0f : -1.0f) * 330, -328});
  total->bold = true;
  MakeKeyButton(card, "Confirm", "bankruptcy_sell_confirm", {420, 104}, {(rtl ? -1.0f : 1.0f) * 300, -330}, "button_orange");
}

// Builds both sides of a request for help: the waiting panel with its donor slots and the panel on
// which a gift is chosen.
void BuildHelpPanels(Node* window) {
  Node* wait = SubPanel(window, "AskForHelpWindow", {1100, 640});
  MakeKeyText(wait, "Title", "bankruptcy_waiting_help", 42, {980, 100}, {0, 230})->enableAutoSizing = true;
  MakeBar(wait, 150);
  Node* donors = ui::MakeRect(wait, "Donors", {960, 220}, {0, -20});
  for (int i = 0; i < 3; ++i) {
    // The slots stand at -300, 0 and 300 and stay hidden until RPC_ReceivedDonation fills them.
    Node* slot = ui::MakeRect(donors, "Donor" + std::to_string(i), {240, 220}, {-300.0f + 300.0f * static_cast<float>(i), 0});
    MakeScreenCharacter(slot, "Avatar", 150, {0, 30});
    Node* bg = ui::MakePanel(slot, "MoneyBG", {180, 56}, {0, -80}, "score_bg");
    ui::MakeText(bg, "MoneyText", "", 30, {160, 50}, {0, 1}, ui::Palette::White)->bold = true;
    slot->SetActive(false);
  }
  MakeKeyButton(wait, "Collect", "bankruptcy_collect", {420, 104}, {0, -230});

  Node* asked = SubPanel(window, "AskedWindow", {1200, 720});
  MakeKeyText(asked, "Title", "bankruptcy_asked", 42, {1080, 100}, {0, 270})->enableAutoSizing = true;
  ui::Text* need = ui::MakeText(asked, "AskedAmount", "", 52, {400, 80}, {0, 180}, ui::Palette::Loss);
  need->bold = true;
  MakeBar(asked, 110);
  Node* list = ui::MakeRect(asked, "Donations", {1100, 200}, {0, -30});
  for (int i = 0; i < 5; ++i) {
    // Gifts run from -420 to 420 in steps of 210. Their order matters, because
    // RPC_AskedForDonation hands out the values from the first child on, the highest first.
    Node* n = ui::MakePanel(list, "Gift" + std::to_string(i), {190, 150}, {-420.0f + 210.0f * static_cast<float>(i), 0}, "panel_white");
    Node* on = ui::MakePanel(n, "Selected", {190, 150}, {0, 0}, "frame_glow");
    on->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text* label = ui::MakeText(n, "Label", "", 38, {170, 80});
    label->bold = true;
    auto* toggle = n->AddComponent<ProductToggle>();
    toggle->graphic = on;
    // The first gift creates the group on the list and the later ones find it there, so all of
    // them share one group.
    toggle->SetGroup(list->GetComponent<ui::ToggleGroup>() ? list->GetComponent<ui::ToggleGroup>() : list->AddComponent<ui::ToggleGroup>());
  }
  MakeKeyButton(asked, "Give", "give", {400, 104}, {0, -250});
}

// Holds the choice shown to a person who surrenders in Training: one button leads to WatchTheGame,
// the other to BackToMainMenu.
void BuildSurrenderPanel(Node* window) {
  Node* card = SubPanel(window, "SurrenderWindow", {1000, 600});
  ui::MakeImage(card, "Mentor", "mentor", {170, 170}, {0, 180});
  MakeKeyText(card, "Message", "bankruptcy_surrendered", 40, {880, 140}, {0, 10})->enableAutoSizing = true;
  MakeKeyButton(card, "Watch", "bankruptcy_watch", {420, 100}, {-230, -190}, "button_blue");
  MakeKeyButton(card, "Leave", "surrender_leave", {380, 100}, {230, -190}, "button_cream");
}

// Assembles the main card and the sub-panels. FindParts depends on the node names and on the
// nesting under Panel. Arabic mirrors the picture, texts and profile through `side`, while the row
// of three buttons keeps its places.
std::unique_ptr<Node> BuildBankruptcyWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  const float side = rtl ? -1.0f : 1.0f;
  auto window = NewWindowSurface("BankruptcyWindow");
  window->AddComponent<BankruptcyWindow>();  // the event window that caused it stays current
  Node* card = MakeWindowCard(window.get(), "Panel", {1400, 860});
  ui::MakeImage(card, "Picture", "wallet_empty", {220, 190}, {side * -470, 200});
  MakeKeyText(card, "Title", "bankruptcy_title", 56, {900, 90}, {side * 120, 330})->bold = true;
  MakeKeyText(card, "Message", "bankruptcy_message", 36, {860, 120}, {side * 120, 230})->enableAutoSizing = true;
  MakeSmallProfile(card, "Profile", {side * 160, 70}, rtl);
  ui::MakePanel(card, "MainTotalBG", {420, 100}, {0, -90}, "price_box");
  ui::Text* total = ui::MakeText(card, "MainTotal", "", 52, {380, 90}, {0, -88}, ui::Palette::Loss);
  total->bold = true;
  MakeKeyButton(card, "Sell", "bankruptcy_sell", {360, 108}, {-340, -300}, "button_green");
  MakeKeyButton(card, "AskForHelp", "bankruptcy_ask_help", {360, 108}, {0, -300}, "button_blue");
  MakeKeyButton(card, "Surrender", "bankruptcy_surrender", {360, 108}, {340, -300}, "button_orange");
  // The sub-panels are added to the window itself rather than to the card, which is why their
  // paths start at the root.
  BuildSellPanel(window.get(), rtl);
  BuildHelpPanels(window.get());
  BuildSurrenderPanel(window.get());
  return window;
}

const TemplateRegistration kBankruptcy(BankruptcyWindow::kTemplate, BuildBankruptcyWindow);

}  // namespace

}  // namespace coinpath
