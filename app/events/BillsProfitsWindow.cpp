// Bills and profits: the settlement, its three ways of paying, bankruptcy with instalments, the
// logs, the online replays and the template.
#include "events/BillsProfitsWindow.h"

#include <cstdlib>

#include "events/BankruptcyWindow.h"
#include "events/EventWindowKit.h"
#include "bots/BotScript.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/Clock.h"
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
#include "service/LogAPIs.h"

namespace coinpath {

using namespace eventkit;

namespace {

// The station name that Finish puts on the logged action.
constexpr const char* kStation = "Bills and Profits";
// The charges SetWindow picks from. Owning a house or car lowers its bill, while a mobile adds
// one. With none of the three the bills come to 100 + 50 + 0 = 150; with all three, 30 + 15 + 10 =
// 55.
constexpr int kHouseOwned = 30, kHouseRented = 100, kCarOwned = 15, kCarNone = 50, kMobileOwned = 10;



// Shows or hides one amount together with its background. The background is a sibling found by the
// amount's name plus "BG", the pairing MakeRow creates, so renaming one without the other leaves
// the background untouched. A hidden row keeps its old text, and a null text is ignored.
void Row(ui::Text* t, bool shown, int amount) {
  if (!t) return;
  t->node()->SetActive(shown);
  if (Node* bg = t->node()->Parent()->FindOrNull(t->node()->Name() + "BG")) bg->SetActive(shown);
  if (shown) t->text = "<sprite=0> " + LocalizeNumbers::LocalizeNumber(amount);
}

}  // namespace


// A total of zero counts as a gain and is green. In the Arabic form the coin sprite follows the
// number, so the colour tag has to be closed before it; in the other form the number ends the
// string.
std::string BillsProfitsWindow::TotalLine(int total, bool arabic) {
  const std::string colour = total < 0 ? GameCanvas::redColorCode : GameCanvas::greenColorCode;
  const std::string number = LocalizeNumbers::LocalizeNumber(total);
  if (arabic) return Tr("total") + "  <color=" + colour + ">" + number + "</color><sprite=0>";
  return Tr("total") + "  <sprite=0><color=" + colour + ">" + number;
}

// Takes the current player's inventory on each call, since a reused window may serve another
// player, but looks up the parts only once. The paths must match the node names in
// BuildBillsProfitsWindow.
void BillsProfitsWindow::Initialize() {
  if (auto* gm = GameManager::instance()) playerInventory = gm->CurrentPlayerInventory();
  // businessText doubles as the mark that the parts are found. Without this return each reuse
  // would add the click listeners again and one press would run Confirm several times.
  if (businessText) return;
  Node* root = node();
  businessText = At<ui::Text>(root, "Panel/BG/Profits/Business");
  charityText = At<ui::Text>(root, "Panel/BG/Profits/Charity");
  booksText = At<ui::Text>(root, "Panel/BG/Profits/Books");
  homeText = At<ui::Text>(root, "Panel/BG/Bills/Home");
  carText = At<ui::Text>(root, "Panel/BG/Bills/Car");
  mobileText = At<ui::Text>(root, "Panel/BG/Bills/Mobile");
  totalText = At<ui::Text>(root, "Panel/BG/Total");
  confirmationWindow = At<Window>(root, "Confirmation");
  confirmationText = At<ui::Text>(root, "Confirmation/Box/Text");
  confirmButton = At<ui::Button>(root, "Panel/Confirm");
  if (confirmButton) confirmButton->onClick.AddListener([this] { Confirm(); });
  if (auto* b = At<ui::Button>(root, "Confirmation/Box/Confirm")) b->onClick.AddListener([this] { ConfirmTakingFromSavings(); });
  if (auto* b = At<ui::Button>(root, "Confirmation/Box/Cancel")) b->onClick.AddListener([this] { Cancel(); });
}

// Clears what belongs to one settlement. The part pointers stay, so Initialize does not wire the
// buttons twice. This is the only place that lowers closing_ and bankrupting_; left raised, they
// would make the next settlement ignore its buttons or refuse to go bankrupt.
void BillsProfitsWindow::OnReuse() {
  Window::OnReuse();
  businessProfit = charityProfit = booksProfit = 0;
  homeBill = carBill = mobileBill = 0;
  totalMoney = 0;
  totalString.clear();
  beginTime = 0;
  playerInventory = nullptr;
  needConfirm = false;
  lastCash = lastSavings = 0;
  closing_ = bankrupting_ = false;
  // Show sets every row again, but a row it hides keeps its text: blank, as made.
  for (ui::Text* row : {businessText, charityText, booksText, homeText, carText, mobileText})
    if (row) row->text.clear();
}

// The order matters: Initialize supplies the inventory, the business profit is rolled, SetWindow
// builds the total from it, and only then can the sign of the total choose the sound. A repeated
// call while showing returns at once, so the profit is not rolled again.
void BillsProfitsWindow::Show() {
  if (startedShowing) return;
  Initialize();
  // Only the device whose turn it is rolls the random profit; the others receive the result
  // through RPC_BPSyncProfits. A business that cost 100 yields between 150 and 200.
  if (isMyTurn && playerInventory && playerInventory->GetPurchasedProduct(ProductType::Business) > 0)
    businessProfit = RoundHalfEven(Random::Range(1.5f, 2.0f) * static_cast<float>(playerInventory->BusinessCost()));
  SetWindow();
  if (isMyTurn && playerInventory && playerInventory->GetPurchasedProduct(ProductType::Business) > 0)
    RelayAction("RPC_BPSyncProfits", {int32_t{businessProfit}});
  Window::Show();
  if (auto* audio = AudioManager::instance()) {
    if (totalMoney < 0) {
      audio->PlaySFX(SFXType::BadJingle);
      audio->PlayVoice(currVoiceID, VoiceType::Sad, 2.2f);
    } else {
      audio->PlaySFX(SFXType::GoodJingle);
      audio->PlayVoice(currVoiceID, VoiceType::Happy, 1.8f);
    }
  }
  // Finish logs the time from here to the decision.
  beginTime = Now();
  if (isTraining && IsBot()) StartRoutine(BotScript::BillsProfits(this));
  auto* gm = GameManager::instance();
  lastCash = gm ? gm->GetPlayerCash() : 0;
  lastSavings = gm ? gm->GetPlayerSavings() : 0;
}

// Works out every amount afresh from the inventory, apart from businessProfit, which must be set
// beforehand. Because totalMoney is overwritten, calling this after an instalment in
// ReturnFromBankruptcy would bring the paid part of the debt back.
void BillsProfitsWindow::SetWindow() {
  if (!playerInventory) return;
  const PlayerInventory& inv = *playerInventory;
  const bool house = inv.GetPurchasedProduct(ProductType::House) > 0, car = inv.GetPurchasedProduct(ProductType::Car) > 0,
             mobile = inv.GetPurchasedProduct(ProductType::Mobile) > 0,
             business = inv.GetPurchasedProduct(ProductType::Business) > 0,
             books = inv.GetPurchasedProduct(ProductType::Books) > 0;
  homeBill = house ? kHouseOwned : kHouseRented;
  carBill = car ? kCarOwned : kCarNone;
  mobileBill = mobile ? kMobileOwned : 0;
  // Drops a rolled or synced profit when the inventory holds no business, so it cannot slip into
  // the total.
  if (!business) businessProfit = 0;
  charityProfit = inv.TotalDonations() > 0 ? 2 * inv.TotalDonations() : 0;
  booksProfit = books ? 2 * inv.BooksCost() : 0;
  // Positive means the player collects, negative means they owe. For example, a house and a car
  // but no mobile, with donations of 40 and nothing else, give 80 - 30 - 15 = 35.
  totalMoney = businessProfit + charityProfit + booksProfit - homeBill - carBill - mobileBill;
  Row(homeText, true, homeBill);
  Row(carText, true, carBill);
  Row(mobileText, mobile, mobileBill);
  Row(businessText, business, businessProfit);
  Row(charityText, charityProfit > 0, charityProfit);
  Row(booksText, books, booksProfit);
  totalString = TotalLine(totalMoney, LocalizationManager::InterfaceIsArabic());
  if (totalText) totalText->text = totalString;
  if (confirmButton)
    if (auto* label = At<ui::Text>(confirmButton->node(), "Text"))
      label->text = Tr(totalMoney > 0 ? "bills_collect" : "bills_pay");
}

// Settles by the first case that fits. With 130 due, a wallet of 200 pays directly; a wallet of
// 100 with savings of 50 opens the confirmation; a wallet of 50 with savings of 20 leads to
// bankruptcy. A total of zero takes the paying branch with an amount of 0.
void BillsProfitsWindow::Confirm() {
  if (closing_) return;
  auto* gm = GameManager::instance();
  if (!gm || !playerInventory) return;
  const int amount = std::abs(totalMoney);
  const int cash = gm->GetPlayerCash(), savings = gm->GetPlayerSavings();
  if (totalMoney >= 1) {
    PlaySFX(SFXType::Coins);
    gm->PlayerReceiveCash(totalMoney);
    Finish(AccountType::Wallet, totalMoney);
  } else if (cash >= amount) {
    PlaySFX(SFXType::Buy);
    if (isMyTurn) gm->PlayerPayCash(amount);
    Finish(AccountType::Wallet, totalMoney);
  } else if (cash + savings >= amount) {
    PlaySFX(SFXType::AttentionJingle);
    if (confirmationText) confirmationText->text = Tr("wallet_not_enough");
    if (confirmationWindow) confirmationWindow->Show();
    // Nothing is paid yet. The window stays open until ConfirmTakingFromSavings, and after Cancel
    // the player can press Confirm again and be sent through the same checks.
    needConfirm = true;
    RelayAction("RPC_BPShowConfirmation", {true});
  } else if (isOnline && isMyTurn) {
    RelayAction("RPC_BPBankrupted", {int32_t{amount}});
    RPC_BPBankrupted(amount);  // the call goes to every device, this one included
  } else {
    GoBankrupt(amount, AccountType::Wallet);
  }
}

// Opens the bankruptcy window at most once per settlement. Both checks are needed: bankrupting_
// covers the time before the canvas reports its window, and the canvas check covers a window that
// is already there.
void BillsProfitsWindow::GoBankrupt(int amount, AccountType account) {
  if (auto* canvas = GameCanvas::instance()) {
    if (bankrupting_ || canvas->GetBankruptcyWindow()) return;  // already on its way
    bankrupting_ = true;
    // The callback may run after this window is gone, hence the weak reference. It can also run
    // several times, once for each instalment.
    canvas->Bankrupted(this, amount, [self = Weak<BillsProfitsWindow>(this)](bool success) {
      if (self) self->ReturnFromBankruptcy(success);
    }, account);
  }
}

// Only the deciding device moves the money. The amount may be larger than the wallet: callers pass
// up to wallet and savings together.
void BillsProfitsWindow::PayAll(int amount) {
  if (auto* gm = GameManager::instance(); gm && isMyTurn) gm->PlayerPayCash(amount);
}

void BillsProfitsWindow::ConfirmTakingFromSavings() {
  if (closing_) return;
  PlaySFX(SFXType::Buy);
  auto* gm = GameManager::instance();
  // Read before PayAll, because the payment changes the wallet. The logged wallet amount is this
  // part alone: with 130 due and 100 in the wallet, -100 is logged.
  const int cash = gm ? gm->GetPlayerCash() : 0;
  PayAll(std::abs(totalMoney));
  Finish(AccountType::Wallet, -cash);
}

ui::Button* BillsProfitsWindow::ConfirmTakingFromSavingsButton() const { return At<ui::Button>(node(), "Confirmation/Box/Confirm"); }

void BillsProfitsWindow::Cancel() {
  if (confirmationWindow) confirmationWindow->Hide();
  RelayAction("RPC_BPShowConfirmation", {false});
}

// The common end of a settled bill, called after the money has moved; the amount is only what gets
// logged. closing_ goes up first, so a second press or a late callback can neither log nor close
// again. Only the deciding device hides the window through the canvas.
void BillsProfitsWindow::Finish(AccountType accountType, int amount) {
  if (closing_) return;
  closing_ = true;
  isDone = true;
  if (isMyTurn && !IsBot())
    if (auto* logs = LogAPIs::instance()) {
      // The breakdown goes once the action is accepted, even if this window is gone by then.
      const std::array<int, 7> parts{homeBill, carBill, mobileBill, businessProfit, charityProfit, booksProfit, totalMoney};
      logs->LogAction(currPlayerID, kStation, amount, accountType, Now() - beginTime, -1, "", "", false, "",
                      [parts](bool success) {
                        if (!success) return;
                        if (auto* l = LogAPIs::instance()) l->LogProfitLoss(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]);
                      });
    }
  if (isMyTurn)
    if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::BillsProfits, true);
}

void BillsProfitsWindow::LogProfitLoss(bool success) {
  if (!success) return;
  if (auto* logs = LogAPIs::instance())
    logs->LogProfitLoss(homeBill, carBill, mobileBill, businessProfit, charityProfit, booksProfit, totalMoney);
}

// Called back by the bankruptcy window. On failure the window closes without a payment or a logged
// action. On success the player's whole money is set against the debt: either it covers the rest
// and Finish runs, or it goes in as an instalment and the window stays open for the next call.
void BillsProfitsWindow::ReturnFromBankruptcy(bool success) {
  if (closing_) return;
  if (!success) {
    Debug::Log("ReturnFromBankruptcy(false)");
    closing_ = true;
    isDone = true;
    if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::BillsProfits, true);
    return;
  }
  PlaySFX(SFXType::Buy);
  auto* gm = GameManager::instance();
  const int t = gm ? gm->GetPlayerCash() + gm->GetPlayerSavings() : 0;
  const int due = std::abs(totalMoney);
  if (t >= due) {
    PayAll(due);
    Finish(AccountType::Wallet, -due);
  } else {
    // An instalment: all the player's money goes towards the bill and the rest stays due.
    PayAll(t);
    // totalMoney is negative here, so adding the payment moves it towards zero. Owing 130 with 50
    // at hand turns -130 into -80, and the next call asks for 80.
    totalMoney += t;
  }
}

// Settles without asking the player. Unlike Confirm, it takes savings without the confirmation,
// and a player who cannot pay even with them is made to surrender.
void BillsProfitsWindow::ForceFinish() {
  if (closing_) return;
  auto* gm = GameManager::instance();
  if (!gm) return;
  const int amount = std::abs(totalMoney);
  const int cash = gm->GetPlayerCash(), savings = gm->GetPlayerSavings();
  if (totalMoney >= 0) {
    PlaySFX(SFXType::Coins);
    gm->PlayerReceiveCash(totalMoney);
    Finish(AccountType::Wallet, totalMoney);
  } else if (cash >= amount) {
    gm->PlayerPayCash(amount);
    Finish(AccountType::Wallet, totalMoney);
  } else if (cash + savings >= amount) {
    gm->PlayerPayCash(amount);
    Finish(AccountType::Wallet, -cash);
  } else {
    Debug::Log("[online] ForceSurrender(): " + node()->Name());
    if (auto* canvas = GameCanvas::instance(); canvas && !canvas->GetBankruptcyWindow()) GoBankrupt(totalMoney, AccountType::Saving);
    StartRoutine(ForceSurrender());
  }
}

// Surrenders on the player's behalf as soon as a bankruptcy window exists, whether it was just
// requested or already open.
Routine BillsProfitsWindow::ForceSurrender() {
  // Also stops waiting when the canvas is gone, otherwise the routine would never end. The canvas
  // is therefore fetched and checked again after the pause.
  co_await Until([] { return !GameCanvas::instance() || GameCanvas::instance()->GetBankruptcyWindow(); });
  co_await Wait(0.2);
  auto* canvas = GameCanvas::instance();
  auto* bankruptcy = canvas ? dynamic_cast<BankruptcyWindow*>(canvas->GetBankruptcyWindow()) : nullptr;
  if (!bankruptcy) {
    Debug::LogError("GameCanvas.instance.BankruptcyWindow == null");
    co_return;
  }
  bankruptcy->Surrender();
}

void BillsProfitsWindow::RPC_BPSyncProfits(int profit) { StartRoutine(ApplySyncedProfit(profit)); }

// The synced profit can arrive before Show has set the inventory, and SetWindow does nothing
// without one, so the routine waits for it. The rows, the total and the button label are then
// rebuilt with the received profit.
Routine BillsProfitsWindow::ApplySyncedProfit(int profit) {
  co_await Until([this] { return playerInventory != nullptr; });
  businessProfit = profit;
  SetWindow();
}

// Replays the opening or cancelling of the confirmation. It must not relay anything itself, or the
// devices would keep answering each other.
void BillsProfitsWindow::RPC_BPShowConfirmation(bool show) {
  if (show) {
    if (confirmationText) confirmationText->text = Tr("wallet_not_enough");
    if (confirmationWindow) confirmationWindow->Show();
    needConfirm = true;
  } else {
    if (confirmationWindow) confirmationWindow->Hide();
    PlaySFX(SFXType::ClickBack);
  }
}

void BillsProfitsWindow::RPC_BPBankrupted(int amount) { GoBankrupt(amount, AccountType::Wallet); }

// --- the template -------------------------------------------------------------------------------

namespace {

// Builds one row and returns its amount text, which Initialize later finds by name. Right-to-left
// mirrors the offsets: left to right the amount sits at 170, the label at 170 - 210 = -40 and the
// icon at 170 - 400 = -230; right to left the same numbers change sign.
ui::Text* MakeRow(Node* group, const char* name, const char* key, const char* icon, float y, bool rtl, Color colour) {
  const float side = rtl ? -1.0f : 1.0f;
  ui::MakePanel(group, std::string(name) + "BG", {560, 84}, {0, y}, "panel_white");
  ui::Text* value = ui::MakeText(group, name, "", 40, {200, 70}, {side * 170, y}, colour);
  value->bold = true;
  value->wrap = false;
  value->enableAutoSizing = true;
  Node* n = value->node();
  // The row's picture and label belong to its amount, so a hidden row hides them too.
  ui::MakeImage(n, "Icon", icon, {64, 64}, {side * -400, 0})->preserveAspect = true;
  ui::Text* label = MakeKeyText(n, "Label", key, 34, {300, 70}, {side * -210, 0});
  label->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  label->enableAutoSizing = true;
  return value;
}

// Node names here are the paths that Initialize and SetWindow search for, so both sides must
// change together. Bills stand left of profits, and the sides swap in a right-to-left interface.
std::unique_ptr<Node> BuildBillsProfitsWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  const float side = rtl ? -1.0f : 1.0f;
  auto window = NewWindowSurface("BillsProfitsWindow");
  window->AddComponent<BillsProfitsWindow>()->isRoot = true;
  Node* card = MakeWindowCard(window.get(), "Panel", {1420, 900});
  ui::MakeImage(card, "Picture", "icon_bill", {130, 130}, {side * -580, 340});
  MakeKeyText(card, "Title", "bills_title", 56, {900, 90}, {0, 350})->bold = true;
  Node* bg = ui::MakeRect(card, "BG", {1320, 640}, {0, 10});
  Node* profits = ui::MakeRect(bg, "Profits", {640, 420}, {side * 330, 60});
  ui::Text* gains = MakeKeyText(profits, "Heading", "bills_profits", 40, {600, 70}, {0, 190});
  gains->bold = true;
  gains->color = ui::Palette::Gain;
  MakeRow(profits, "Business", "category_business", "Business_0_nobase", 100, rtl, ui::Palette::Gain);
  MakeRow(profits, "Charity", "bills_charity_income", "charity_heart", 0, rtl, ui::Palette::Gain);
  MakeRow(profits, "Books", "category_books", "Books_2_nobase", -100, rtl, ui::Palette::Gain);
  Node* bills = ui::MakeRect(bg, "Bills", {640, 420}, {side * -330, 60});
  ui::Text* costs = MakeKeyText(bills, "Heading", "bills_bills", 40, {600, 70}, {0, 190});
  costs->bold = true;
  costs->color = ui::Palette::Loss;
  MakeRow(bills, "Home", "category_house", "House_0_nobase", 100, rtl, ui::Palette::Loss);
  MakeRow(bills, "Car", "category_car", "Car_0_nobase", 0, rtl, ui::Palette::Loss);
  MakeRow(bills, "Mobile", "category_mobile", "Mobile_1_nobase", -100, rtl, ui::Palette::Loss);
  ui::MakePanel(bg, "TotalBG", {760, 110}, {0, -250}, "price_box");
  ui::Text* total = ui::MakeText(bg, "Total", "", 52, {700, 96}, {0, -248});
  total->bold = true;
  total->wrap = false;
  // The label is only a starting value; SetWindow switches it between paying and collecting.
  MakeKeyButton(card, "Confirm", "bills_pay", {440, 108}, {0, -360}, "button_orange");

  Node* confirm = MakeWindowSurface(window.get(), "Confirmation", 0.35f, UiTweenType::Popup, true);
  // Initialize looks this node up as a Window so that Confirm and Cancel can show and hide it on
  // its own, apart from the main panel.
  confirm->AddComponent<Window>();
  Node* box = MakeWindowCard(confirm, "Box", {960, 560});
  ui::MakeImage(box, "Picture", "savings", {150, 150}, {0, 150});
  ui::MakeText(box, "Text", "", 42, {840, 150}, {0, -10})->enableAutoSizing = true;
  MakeKeyButton(box, "Confirm", "pay_from_savings", {560, 100}, {side * 150, -180});
  MakeKeyButton(box, "Cancel", "cancel", {280, 90}, {side * -300, -180}, "button_cream");
  return window;
}

// Registers the builder under the template name during static initialisation.
const TemplateRegistration kBills(BillsProfitsWindow::kTemplate, BuildBillsProfitsWindow);

}  // namespace

}  // namespace coinpath
