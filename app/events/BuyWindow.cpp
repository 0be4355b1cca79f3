// Buying: browsing the categories, the confirmation panel, paying, the shortfall and
// not-enough-money panels, discount mode, the logs, the online replays, and the template.
#include "events/BuyWindow.h"

#include <algorithm>
#include <cmath>

#include "bots/BotScript.h"
#include "events/MentorAdvices.h"
#include "events/OnboardingInGameWindow.h"
#include "events/PayOptionWindow.h"
#include "events/ProductToggle.h"
#include "events/SmallProfileWindow.h"
#include "events/EventWindowKit.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ProductsManager.h"
#include "platform/Clock.h"
#include "platform/Node.h"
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

constexpr const char* kStation = "Buy";






// The result is used only as a flag on the log entries written by Paid and LogViewItem.
bool IsOpportunity(ProductType type) {
  return type == ProductType::House || type == ProductType::Books || type == ProductType::Car ||
         type == ProductType::Business;
}

}  // namespace

// --- set-up and showing -------------------------------------------------------------------------

void BuyWindow::Start() {
  // Prepares the data and the parts, then sets isInitialized, which ShowRoutine waits for. Show
  // may therefore be called before this has run.
  onboarding = OnboardingInGameWindow::instance();
  if (auto* gm = GameManager::instance()) {
    auto* link = OnlineWindowLink::instance();
    isMyTurn = link ? link->IsMyTurn() : gm->IsMyTurn();
    if (isOnline) {
      PlayerScript* seat = gm->CurrentPlayerScript();
      if (isMyTurn) {
        // The deciding device can ask for a pending discount at once, while a watching device has
        // to poll for it in WaitForDiscount.
        if (auto* canvas = GameCanvas::instance()) canvas->CheckDiscount(this);
      } else if (seat && seat->Mover() && seat->Mover()->CurrentCellType() == CellType::Chance) {
        // A discount card's window: the pending discount reaches this device a little later.
        StartRoutine(WaitForDiscount());
      }
    }
  }
  if (auto* catalogue = ProductsManager::instance()) products = catalogue->products;
  else products = Catalogue::Get().products;
  // ChooseProductCategory and ChooseProduct refuse to work unless there is exactly one entry per
  // category, so a shorter or longer catalogue is brought to that size.
  products.resize(kCategoryCount);
  // The parts are searched and the listeners added once per window. Running this again on a reused
  // window would make each press act twice.
  if (!partsFound_) FindParts();
  // Hidden until the first purchase, when Paid swaps it in for the X button.
  if (doneButton) doneButton->node()->SetActive(false);
  isInitialized = true;
  if (categoriesWindow) categoriesWindow->Show();
  if (productWindow) productWindow->Show();
}

void BuyWindow::OnReuse() {
  Window::OnReuse();
  selectedCategory = 0;
  selectedProductIndex = 0;
  selectedProductCost = 0;
  selectedProductSprite = {};
  discountType = DiscountType::Percentage;
  discountAmount = 0;
  onePurchase = false;
  beginTime = viewItemTime = 0;
  // Clearing isInitialized makes the next ShowRoutine wait until Start has set the window up again
  // for the new visit.
  purchased = ready = isInitialized = false;
  lastCash = lastSavings = 0;
  // Both flags are still set from the last visit; left so, Show would return at once and Finished
  // could not close the window.
  showing_ = closing_ = false;
  // The last chosen slot may still carry the highlighted price box.
  for (ui::Image* box : priceBoxes)
    if (box) box->SetSprite(emptyPriceBox);
  for (int c = 0; c < kCategoryCount; ++c)
    if (ProductToggle* toggle = CategoryToggle(c)) toggle->SetIsOn(false, false);
  // Paid hides this button after the first purchase, so it has to come back for the next visitor.
  if (xButton) xButton->node()->SetActive(true);
}

Routine BuyWindow::WaitForDiscount() {
  // Asks again until the canvas reports that the discount was applied to this window. A missing
  // canvas ends the wait too, so the routine can't hang after the match is gone.
  co_await Until([this] {
    auto* canvas = GameCanvas::instance();
    return !canvas || canvas->CheckDiscount(this);
  });
}

void BuyWindow::FindParts() {
  // Set at the start, and not cleared in OnReuse, because the listeners added below stay with the
  // window.
  partsFound_ = true;
  Node* root = node();
  // The parts under the main window and under the confirmation's card are found from there.
  const Node* main = root->FindOrNull("Panel/MainWindow");
  const Node* confirmCard = root->FindOrNull("ConfirmBuyWindow/Panel");
  mainWindow = main ? main->GetComponent<Window>() : nullptr;
  categoriesWindow = At<Window>(main, "CategoriesWindow");
  productWindow = At<Window>(main, "ProductWindow");
  profileWindow = At<SmallProfileWindow>(main, "Profile");
  categoryTitleText = At<ui::Text>(main, "CategoryTitle");
  xButton = At<ui::Button>(main, "XButton");
  doneButton = At<ui::Button>(main, "DoneButton");
  confirmBuyWindow = At<Window>(root, "ConfirmBuyWindow");
  detailsProductImage = At<ui::Image>(confirmCard, "Picture");
  confirmPriceTxt = At<ui::Text>(confirmCard, "PriceRow/Value");
  profitsText = At<ui::Text>(confirmCard, "ProfitRow/Value");
  billsText = At<ui::Text>(confirmCard, "BillRow/Value");
  confirmButton = At<ui::Button>(confirmCard, "Confirm");
  noEnoughMoneyWindow = At<Window>(root, "NoEnoughMoneyWindow");
  payOptionWindow = At<PayOptionWindow>(root, "PayOptionWindow");

  if (Node* slots = productWindow ? productWindow->node() : nullptr)
    for (size_t k = 0; k < 4; ++k) {
      // Slots are taken by position, not by name, so ProductWindow's first four children must be
      // the slots in index order. With fewer children the remaining entries stay unset, and the
      // methods that use them check for that.
      Node* slot = slots->Child(k);
      if (!slot) break;
      productButtons[k] = slot->GetComponent<ui::Button>();
      productImages[k] = At<ui::Image>(slot, "ProductImage");
      priceBoxes[k] = At<ui::Image>(slot, "PriceTag");
      productPriceTexts[k] = At<ui::Text>(slot, "PriceTag/Price");
      productDiscountPriceTexts[k] = At<ui::Text>(slot, "PriceDiscounted/PriceDiscountedText");
      productDiscountLabelTexts[k] = At<ui::Text>(slot, "PriceDiscounted/DiscountLabel");
      productSoldImages[k] = slot->FindOrNull("SoldImage");
      // The slot number is captured by value; the loop variable itself is gone when a button is
      // pressed.
      if (productButtons[k])
        productButtons[k]->onClick.AddListener([this, k] { ChooseProduct(static_cast<int>(k)); });
    }
  if (Node* list = categoriesWindow ? categoriesWindow->node() : nullptr)
    for (size_t k = 0; k < list->ChildCount(); ++k)
      if (auto* toggle = list->Child(k)->GetComponent<ProductToggle>()) {
        // The toggle's price field carries its category number, not a sum of money. The list runs
        // in reverse: the first child gets kCategoryCount - 1 and the last gets 0. CategoryToggle
        // and BuildProductBrowser use the same formula, so the three must change together.
        toggle->price = kCategoryCount - 1 - static_cast<int>(k);
        // Choosing a category also switches the previous toggle off, and that event must not load
        // a category.
        toggle->onValueChanged.AddListener([this, toggle](bool on) {
          if (on) ChooseProductCategory(*toggle);
        });
      }
  if (confirmButton) confirmButton->onClick.AddListener([this] { Confirm(); });
  if (auto* back = At<ui::Button>(confirmCard, "Back")) back->onClick.AddListener([this] { CancelBuy(); });
  if (auto* ok = At<ui::Button>(root, "NoEnoughMoneyWindow/Panel/OK"))
    ok->onClick.AddListener([this] {
      PlaySFX(SFXType::ClickBack);
      BackToMainWindow();
    });
  // X and Done share one handler: X leaves without buying and Done leaves after a purchase.
  if (xButton) xButton->onClick.AddListener([this] { Finished(); });
  if (doneButton) doneButton->onClick.AddListener([this] { Finished(); });
}

void BuyWindow::OnEnable() {
  payListener_ = PayOptionWindow::OnPayingSuccess().AddListener([this](bool ok, AccountType account, int amount) {
    // Only the window whose own panel asked hears the outcome (a plan window may be alive too).
    if (payOptionWindow && payOptionWindow->startedShowing) Paid(ok, account, amount);
  });
}

void BuyWindow::OnDisable() {
  // Removing the listener keeps the shared event from calling into a window that is disabled or
  // gone.
  if (payListener_ >= 0) PayOptionWindow::OnPayingSuccess().RemoveListener(payListener_);
  payListener_ = -1;
}


void BuyWindow::Show() {
  // A repeated call would start a second ShowRoutine, with a second jingle and a second set of
  // opening steps; OnReuse clears the flag for the next visit.
  if (showing_) return;
  showing_ = true;
  StartRoutine(ShowRoutine());
}

Routine BuyWindow::ShowRoutine() {
  // The order matters: Start must have found the parts, and the current player's inventory must
  // exist, before the category marks and product slots can be drawn from it.
  co_await Until([this] { return isInitialized; });
  co_await Until([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerInventory(); });
  UpdateCategoryButtons();
  if (mainWindow) mainWindow->Show();
  Window::Show();
  PlaySFX(SFXType::AttentionJingle);
  beginTime = Now();
  // The purchase plan shows through this routine too; it is not a square's window.
  if (isTraining && isRoot) {
    if (IsBot()) StartRoutine(BotScript::Buy(this));
    else if (onePurchase && onboarding) onboarding->BuyDiscountShow();
  }
  // Taken before the window is ready, so a watching device has balances to judge the first relayed
  // confirmation by.
  Snapshot();
  ChooseProductCategory(kOpeningCategory);
  // From here on relayed category choices are accepted; earlier ones would run before the opening
  // category has been drawn.
  ready = true;
  OnStart();
}

void BuyWindow::Snapshot() {
  auto* gm = GameManager::instance();
  // These copies stand in for the live balances in Confirm on a watching device, where the live
  // ones may already include the payment being replayed. Paid takes them anew after each purchase.
  lastCash = gm ? gm->GetPlayerCash() : 0;
  lastSavings = gm ? gm->GetPlayerSavings() : 0;
}

// --- browsing -----------------------------------------------------------------------------------

ProductToggle* BuyWindow::CategoryToggle(int category) const {
  Node* list = categoriesWindow ? categoriesWindow->node() : nullptr;
  if (!list || category < 0 || category >= kCategoryCount) return nullptr;
  // The list is in reverse order, so category 0 is the last child and the highest category the
  // first.
  Node* n = list->Child(static_cast<size_t>(kCategoryCount - 1 - category));
  return n ? n->GetComponent<ProductToggle>() : nullptr;
}

void BuyWindow::ChooseProductCategory(ProductToggle& toggle) {
  // The onboarding is told here, in the toggle's handler, and not in the overload below, which
  // also runs for the opening category and for refreshes.
  if (isTraining && onboarding) onboarding->BuySelectCategory();
  ChooseProductCategory(toggle.price);
}

bool BuyWindow::ConfirmPanelShown() { return confirmBuyWindow && confirmBuyWindow->IsCanvasEnabled(); }

int BuyWindow::ApplyDiscount(int origPrice) const {
  // A deduction takes a fixed sum off: a price of 50 with an amount of 10 becomes 40. The result
  // may be negative, so callers limit it to zero.
  if (discountType == DiscountType::Deduct) return origPrice - discountAmount;
  // The card's value is the share of the price that is paid, in single precision, division first.
  return static_cast<int>(std::floor(static_cast<float>(discountAmount) / 100.0f * static_cast<float>(origPrice)));
}

int BuyWindow::ChargedPrice(int category, int index) const {
  // An index outside the catalogue or the four slots gives 0 instead of reading past the arrays.
  if (category < 0 || category >= static_cast<int>(products.size()) || index < 0 || index > 3) return 0;
  int price = products[static_cast<size_t>(category)].prices[static_cast<size_t>(index)];
  // The discount applies only in one-purchase mode. A deduction of 30 from a price of 20 gives
  // -10, which is raised to 0 so that a purchase can't pay the player.
  return onePurchase ? std::max(0, ApplyDiscount(price)) : price;
}

void BuyWindow::ChooseProductCategory(int index) {
  // Covers relayed indices as well as presses, and drops a choice made before Start has loaded the
  // products.
  if (index < 0 || index >= kCategoryCount || products.size() != kCategoryCount) return;
  // BackToMainWindow comes through here too, after a sound of its own, so the click is left out
  // while the confirmation's canvas is still enabled.
  if (!ConfirmPanelShown()) PlaySFX(SFXType::Click);
  // ChooseProduct hides the slots when it opens the confirmation; this brings them back on the way
  // out.
  if (productWindow && !productWindow->startedShowing) productWindow->Show();
  // The time logged with a purchase runs from here. Redrawing the same category, as after a
  // cancelled purchase, leaves the clock running.
  if (index != selectedCategory) beginTime = Now();
  selectedCategory = index;
  // Needed when the choice didn't come from a press on the toggle, as with the opening category or
  // a relayed choice.
  if (ProductToggle* toggle = CategoryToggle(index)) toggle->SetIsOn(true, false);
  // Starts as all zeros, so without a products manager no slot counts as taken.
  std::array<int32_t, 4> taken{};
  if (auto* catalogue = ProductsManager::instance()) taken = catalogue->GetCategory(index);
  auto* gm = GameManager::instance();
  PlayerInventory* inventory = gm ? gm->CurrentPlayerInventory() : nullptr;
  // 0 means nothing owned in this category; otherwise it is the slot number plus one, so 3 stands
  // for slot 2.
  const int owned = inventory ? inventory->GetPurchasedProduct(index) : 0;
  Write(categoryTitleText, Tr("category_" + std::string(ToString(CategoryType(index)))));
  for (int k = 0; k < 4; ++k) FillSlot(k, owned, taken);
  SetDetails(0);
  RelayAction("RPC_ChooseProductCategory", {int32_t{index}});
}

// Draws one slot from the selected category. For example, with owned 2 and slots 1 and 3 taken,
// slot 1 shows the check mark, slot 3 the sold mark, and slots 0 and 2 neither, yet all four are
// disabled because the player already owns a product here.
void BuyWindow::FillSlot(int k, int owned, const std::array<int32_t, 4>& taken) {
  const size_t s = static_cast<size_t>(k);
  const Product& product = products[static_cast<size_t>(selectedCategory)];
  if (productImages[s]) productImages[s]->sprite = product.sprites[s];
  Write(productPriceTexts[s], Coins(product.prices[s]));
  if (ui::Text* discounted = productDiscountPriceTexts[s]) {
    Node* box = discounted->node()->Parent();
    // Switched both ways, because a reused window may still show the discount box from its last
    // visit.
    if (box) box->SetActive(onePurchase);
    if (onePurchase) {
      // Uses the same limit at zero as ChargedPrice, so the price shown here equals the one
      // charged.
      Write(discounted, Coins(std::max(0, ApplyDiscount(product.prices[s]))));
      Write(productDiscountLabelTexts[s], (discountType == DiscountType::Percentage ? "%" : "-") +
                                              LocalizeNumbers::LocalizeNumber(discountAmount));
    }
  }
  if (ui::Button* button = productButtons[s])
    if (Node* check = button->node()->FindOrNull("Check")) check->SetActive(owned == k + 1);
  const bool isTaken = taken[s] != 0;
  // Owning one product blocks the whole category, while a product taken by someone else blocks
  // just its own slot.
  bool enabled = owned == 0 && !isTaken;
  // The player's own product carries its check mark rather than the sold mark.
  if (productSoldImages[s]) productSoldImages[s]->SetActive(isTaken && owned != k + 1);
  const Color look = enabled ? Color{1, 1, 1, 1} : GameCanvas::halfTransparent;
  if (ui::Button* button = productButtons[s]) {
    button->interactable = enabled;
    if (auto* bg = button->GetComponent<ui::Image>()) bg->color = look;
  }
  if (productImages[s]) productImages[s]->color = look;
}

// Does no range check of its own: callers pass 0 or an index already checked, and selectedCategory
// is set only after its check.
void BuyWindow::SetDetails(int index) {
  const Product& product = products[static_cast<size_t>(selectedCategory)];
  const size_t s = static_cast<size_t>(index);
  if (detailsProductImage) detailsProductImage->sprite = product.sprites[s];
  Write(profitsText, Coins(product.profits[s]));
  Write(billsText, Coins(product.bills[s]));
}

void BuyWindow::UpdateCategoryButtons() {
  auto* gm = GameManager::instance();
  PlayerInventory* inventory = gm ? gm->CurrentPlayerInventory() : nullptr;
  if (!inventory) return;
  std::vector<bool> owned = inventory->CategoriesAquiredArray();
  // Limited by both lengths, so an inventory array shorter than the category list leaves the
  // remaining marks as they are.
  for (int c = 0; c < kCategoryCount && c < static_cast<int>(owned.size()); ++c)
    if (ProductToggle* toggle = CategoryToggle(c))
      if (Node* check = toggle->node()->FindOrNull("Check")) check->SetActive(owned[static_cast<size_t>(c)]);
}

void BuyWindow::ChooseProduct(int index) {
  if (index < 0 || index > 3 || products.size() != kCategoryCount) return;
  if (isTraining && onboarding) onboarding->BuySelectProduct();
  PlaySFX(SFXType::Click);
  // The old highlight is removed before the new one is set; in the other order, choosing the same
  // slot again would leave it without one.
  if (ui::Image* previous = priceBoxes[static_cast<size_t>(selectedProductIndex)]) previous->SetSprite(emptyPriceBox);
  selectedProductIndex = index;
  // Fixed at the moment of choice, and used by Confirm for the balance check and the charge and by
  // Paid for the inventory entry.
  selectedProductCost = ChargedPrice(selectedCategory, index);
  const Product& product = products[static_cast<size_t>(selectedCategory)];
  selectedProductSprite = product.sprites[static_cast<size_t>(index)];
  if (ui::Image* chosen = priceBoxes[static_cast<size_t>(index)]) chosen->SetSprite(chosenPriceBox);
  SetDetails(index);
  // The panel shows the list price; in discount mode the charge is the discounted one.
  Write(confirmPriceTxt, Coins(product.prices[static_cast<size_t>(index)]));
  if (productWindow) productWindow->Hide();
  if (confirmBuyWindow) confirmBuyWindow->Show();
  // Holds the moment the details opened. LogViewItem later replaces it with the time spent
  // looking.
  viewItemTime = Now();
  RelayAction("RPC_ChooseProduct", {int32_t{index}});
}

// --- buying -------------------------------------------------------------------------------------

void BuyWindow::Confirm() {
  // Once the window is closing, a late press or replay must not charge the player.
  if (closing_) return;
  auto* gm = GameManager::instance();
  if (!gm || !gm->CurrentPlayerInventory()) return;
  // Watching devices replay in the order the deciding device acted, from their own snapshot.
  RelayAction("RPC_ConfirmProduct");
  // At a cost of 30, cash 40 pays directly. Cash 10 with savings 15 makes 25, so the
  // not-enough-money panel opens. Cash 10 with savings 50 covers it, so the shortfall panel asks
  // first. Watching devices follow the same branches with the snapshot, because the live balances
  // may have moved on.
  const int cash = isMyTurn ? gm->GetPlayerCash() : lastCash;
  const int savings = isMyTurn ? gm->GetPlayerSavings() : lastSavings;
  if (cash >= selectedProductCost) {
    // The wallet is charged on the deciding device alone; Paid then runs on either kind of device
    // to update the window and the inventory.
    if (isMyTurn) gm->PlayerPayCash(selectedProductCost);
    Paid(true, AccountType::Wallet, selectedProductCost);
  } else if (cash + savings < selectedProductCost) {
    // Buying is optional, so a shortage ends in a message here and not in bankruptcy as it does on
    // the bridge.
    if (noEnoughMoneyWindow) noEnoughMoneyWindow->Show();
    if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, VoiceType::Oops, 0.2f);
  } else {
    PlaySFX(SFXType::Click);
    if (payOptionWindow) {
      payOptionWindow->SetPayWindow(selectedProductCost, selectedProductSprite, AccountType::Wallet);
      payOptionWindow->Show();
    }
  }
}

// Completes a purchase that has already been paid for, either by Confirm from the wallet or
// through the shortfall panel's event. It takes no money from the accounts itself.
void BuyWindow::Paid(bool success, AccountType accountType, int amount) {
  if (!success) {
    CancelBuy();
    return;
  }
  if (isTraining && onboarding) onboarding->BuyBoughtProduct();
  PlaySFX(SFXType::Buy);
  // Runs for the first purchase only; later ones in the same visit find the buttons already
  // swapped.
  if (!purchased) {
    if (xButton) xButton->node()->SetActive(false);
    if (doneButton) doneButton->node()->SetActive(true);
    purchased = true;
  }
  const ProductType type = CategoryType(selectedCategory);
  const std::string name(ToString(type));
  auto* logs = LogAPIs::instance();
  // Logged once, by the deciding device, and not for bots. The amount is negated because it is
  // money spent.
  if (isMyTurn && !IsBot() && logs)
    logs->LogAction(currPlayerID, kStation, -amount, accountType, Now() - beginTime, selectedProductIndex, name,
                    name + "_" + std::to_string(selectedProductIndex), IsOpportunity(type));
  // Restarted so that the next purchase in this visit is timed on its own.
  beginTime = Now();
  auto* gm = GameManager::instance();
  // The slot number is stored plus one, so slot 0 is kept as 1 and 0 still means nothing owned.
  // This has to come before BackToMainWindow, whose redraw reads the inventory to disable the
  // category and show the check mark.
  if (PlayerInventory* inventory = gm ? gm->CurrentPlayerInventory() : nullptr)
    inventory->PurchasedProduct(selectedCategory, selectedProductIndex + 1, selectedProductCost);
  if (profileWindow) profileWindow->UpdateMoney();
  LogViewItem(false);
  BackToMainWindow();
  // A discount card allows a single purchase, so the window closes at once; otherwise the category
  // marks are refreshed and shopping goes on.
  if (onePurchase) Finished();
  else UpdateCategoryButtons();
  // The balances have changed, and a watching device needs the new ones to judge the next
  // confirmation.
  Snapshot();
}

void BuyWindow::LogViewItem(bool evenForBots) {
  // Turns the start time into a duration in the same field. Opened at 100 and closed at 112, it
  // becomes 12. It must run once per opened product: a second call at 115 would give 103.
  viewItemTime = Now() - viewItemTime;
  auto* gm = GameManager::instance();
  // The score is updated before the check below, so it also counts for bots and on devices that
  // only watch the purchase.
  if (PlayerScore* score = gm ? gm->CurrentPlayerScore() : nullptr) score->ViewedDetails(viewItemTime);
  // Paid passes false, so a bot's purchase logs no viewing entry, while CancelBuy passes true and
  // logs one for bots as well.
  if (!isMyTurn || (IsBot() && !evenForBots)) return;
  const ProductType type = CategoryType(selectedCategory);
  const std::string name(ToString(type));
  if (auto* logs = LogAPIs::instance())
    logs->LogAction(currPlayerID, "ViewItemInfo", -1, AccountType::Null, viewItemTime, selectedProductIndex, name,
                    name + "_" + std::to_string(selectedProductIndex), IsOpportunity(type));
}

// Serves the confirmation's Back button and also a payment that was refused in the shortfall
// panel, which arrives through Paid.
void BuyWindow::CancelBuy() {
  if (isMyTurn) LogViewItem(true);
  PlaySFX(SFXType::ClickBack);
  BackToMainWindow();
}

void BuyWindow::BackToMainWindow() {
  HideIfShown(confirmBuyWindow);
  HideIfShown(payOptionWindow);
  HideIfShown(noEnoughMoneyWindow);
  // Choosing the same category again shows the slots that ChooseProduct hid and redraws them, so a
  // new purchase appears at once.
  ChooseProductCategory(selectedCategory);
  RelayAction("RPC_BuyBackToWindow");
}

Routine BuyWindow::SetDiscount(DiscountType type, int amount) {
  // Waits for the end of the frame, then sets the three discount fields before choosing a
  // category, because FillSlot reads them to draw the reduced prices.
  co_await EndOfFrame();
  discountType = type;
  onePurchase = true;
  discountAmount = amount;
  ChooseProductCategory(kOpeningCategory);
}

void BuyWindow::Finished() {
  // Without this a second press on the button would ask the canvas to hide the window again.
  if (closing_) return;
  closing_ = true;
  PlaySFX(SFXType::ClickBack);
  isDone = true;
  if (!isMyTurn) return;  // a watching device's copy is closed by the deciding device
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Buy, true);
}

// Closes without a sound and without checking whose turn it is, unlike Finished. The shared
// closing flag means whichever comes first wins.
void BuyWindow::ForceFinish() {
  if (closing_) return;
  closing_ = true;
  isDone = true;
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Buy, true);
}

// --- online replays -----------------------------------------------------------------------------

void BuyWindow::RPC_ChooseProductCategory(int index) {
  if (ready) ChooseProductCategory(index);  // a choice before the window is ready is dropped
}
// The relayed index needs no check here, since ChooseProduct refuses anything outside 0 to 3.
void BuyWindow::RPC_ChooseProduct(int index) { ChooseProduct(index); }
void BuyWindow::RPC_ConfirmProduct() { Confirm(); }
void BuyWindow::RPC_BuyBackToWindow() { BackToMainWindow(); }

// --- the template -------------------------------------------------------------------------------

namespace {

constexpr Vec2 kCard{1780, 1000};

// One product slot: the picture, the price tag, the discounted price with its label, the sold
// mark and the owner's check.
void MakeProductSlot(Node* list, int k, float x) {
  // The names of the parts below are the ones FindParts and FillSlot look up. The slot itself
  // carries the button, so a press anywhere on it chooses the product.
  Node* slot = ui::MakePanel(list, "Slot" + std::to_string(k), {290, 470}, {x, 0}, "panel_white");
  slot->AddComponent<ui::Button>();
  ui::MakeImage(slot, "ProductImage", "", {260, 260}, {0, 60})->preserveAspect = true;
  Node* tag = ui::MakePanel(slot, "PriceTag", {230, 72}, {0, -120}, "price_box");
  ui::Text* price = ui::MakeText(tag, "Price", "", 38, {210, 64}, {0, 2});
  price->bold = true;
  price->wrap = false;
  price->enableAutoSizing = true;
  Node* discounted = ui::MakePanel(slot, "PriceDiscounted", {230, 66}, {0, -188}, "price_box_sale");
  ui::Text* sale = ui::MakeText(discounted, "PriceDiscountedText", "", 36, {210, 58}, {0, 2}, ui::Palette::White);
  sale->bold = true;
  sale->wrap = false;
  sale->enableAutoSizing = true;
  // The label sits on the slot's top corner, drawn over its badge.
  ui::MakePanel(discounted, "LabelBG", {116, 58}, {-84, 378}, "price_box_sale")->GetComponent<ui::Image>()->raycastTarget = false;
  ui::Text* off = ui::MakeText(discounted, "DiscountLabel", "", 30, {106, 52}, {-84, 380}, ui::Palette::White);
  off->bold = true;
  off->wrap = false;
  // The discounted price, the sold mark and the check all start hidden; FillSlot shows the ones
  // that apply.
  discounted->SetActive(false);
  Node* sold = ui::MakeImage(slot, "SoldImage", "sold_ribbon", {270, 96}, {0, 60})->node();
  sold->transform.localEulerAngles = {0, 0, 12};
  ui::Text* soldText = MakeKeyText(sold, "Text", "sold", 38, {220, 70}, {0, 4});
  soldText->color = ui::Palette::White;
  soldText->bold = true;
  soldText->enableAutoSizing = true;
  sold->SetActive(false);
  ui::MakeImage(slot, "Check", "check_badge", {76, 76}, {104, 196})->node()->SetActive(false);
}

// One category toggle: its picture (the category's first product, when the catalogue has it), its
// name and the owner's check.
void MakeCategoryToggle(Node* list, int category, const Product* product, float y, bool rtl, ui::ToggleGroup* group) {
  ProductType type = CategoryType(category);
  std::string name(ToString(type));
  Node* n = ui::MakePanel(list, "Category" + name, {360, 80}, {0, y}, "button_cream");
  Node* on = ui::MakePanel(n, "Selected", {360, 80}, {0, 0}, "button_blue");
  on->GetComponent<ui::Image>()->raycastTarget = false;
  float side = rtl ? -1.0f : 1.0f;
  // A category missing from the catalogue gets an empty picture name and still has a working
  // toggle.
  ui::MakeImage(n, "Icon", product ? product->spritesNoBase[0].name : "", {64, 64}, {side * -136, 2})->preserveAspect = true;
  ui::Text* label = MakeKeyText(n, "Label", "category_" + name, 32, {220, 64}, {side * 20, 2});
  label->bold = true;
  label->wrap = false;
  label->enableAutoSizing = true;
  label->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  ui::MakeImage(n, "Check", "check_badge", {54, 54}, {side * 150, 2})->node()->SetActive(false);
  auto* toggle = n->AddComponent<ProductToggle>();
  // The blue panel is the toggle's graphic, so it marks the chosen category, while the cream panel
  // stays as the background.
  toggle->graphic = on;
  toggle->targetGraphic = n->GetComponent<ui::Image>();
  // The shared group keeps a single category selected at a time.
  toggle->SetGroup(group);
}

void BuildNotEnoughPanel(Node* window) {
  Node* surface = MakeWindowSurface(window, "NoEnoughMoneyWindow", 0.35f, UiTweenType::Popup, true);
  surface->AddComponent<Window>();
  Node* card = MakeWindowCard(surface, "Panel", {900, 580});
  Animate(ui::MakeImage(card, "Picture", "wallet_empty", {220, 190}, {0, 130})->node(), UiElementTweenType::Shake, 4,
          RepeatType::Once);
  ui::Text* message = MakeKeyText(card, "Message", "not_enough_money", 40, {780, 150}, {0, -60});
  message->enableAutoSizing = true;
  // FindParts reaches this button as NoEnoughMoneyWindow/Panel/OK, so the three names must stay in
  // step with it.
  MakeKeyButton(card, "OK", "back", {360, 100}, {0, -200}, "button_blue");
}

std::unique_ptr<Node> BuildBuyWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("BuyWindow");
  auto* w = window->AddComponent<BuyWindow>();
  // ShowRoutine uses this to tell the square's window from the purchase plan, which shows through
  // the same routine but gets no bot script or onboarding.
  w->isRoot = true;
  Node* card = MakeWindowCard(window.get(), "Panel", kCard);
  // Placed inside the card, so the browsing parts are found under Panel/MainWindow, whereas the
  // confirmation and the two money panels are added to the window itself and lie above the card.
  Node* main = MakeWindowSurface(card, "MainWindow", 0, UiTweenType::Popup, false);
  main->AddComponent<Window>();
  const float side = rtl ? -1.0f : 1.0f;
  ui::Text* title = MakeKeyText(main, "Title", "buy_title", 58, {420, 90}, {side * -660, 428});
  title->bold = true;
  MakeSmallProfile(main, "Profile", {side * 200, 410}, rtl);
  ui::Text* category = ui::MakeText(main, "CategoryTitle", "", 44, {900, 70}, {side * 200, 262});
  category->bold = true;
  BuildProductBrowser(main, kCard, rtl);
  Node* close = ui::MakeImage(main, "XButton", "button_round", {104, 104}, {side * 820, 430})->node();
  close->AddComponent<ui::Button>();
  ui::MakeImage(close, "Icon", "icon_close", {56, 56})->raycastTarget = false;
  MakeKeyButton(main, "DoneButton", "done", {360, 104}, {side * 640, -424});
  MakeMentor(main, CellType::Buy, {side * -340, -390}, rtl);
  BuildConfirmPanel(window.get(), rtl, "buy_confirm_title", "buy", "button_orange");
  BuildNotEnoughPanel(window.get());
  if (auto pay = Templates::Build(PayOptionWindow::kTemplate)) window->AddChild(std::move(pay));
  return window;
}

const TemplateRegistration kBuy(BuyWindow::kTemplate, BuildBuyWindow);

}  // namespace

void BuildProductBrowser(Node* mainWindow, Vec2 cardSize, bool rtl) {
  const float side = rtl ? -1.0f : 1.0f;
  // The centre of the category column, 225 in from the card's edge. For a card 1780 wide this is
  // -890 + 225 = -665, so the 370 wide column spans -850 to -480; a right-to-left interface
  // mirrors it.
  const float left = -cardSize.x * 0.5f + 225;
  Node* categories = MakeWindowSurface(mainWindow, "CategoriesWindow", 0, UiTweenType::Popup, false);
  categories->transform.rect = {};
  categories->transform.rect.sizeDelta = {370, 880};
  categories->transform.rect.anchoredPosition = {side * left, -36};
  categories->AddComponent<Window>();
  auto* group = categories->AddComponent<ui::ToggleGroup>();
  const auto& products = Catalogue::Get().products;
  for (int k = 0; k < kCategoryCount; ++k) {
    // Top to bottom the categories run from the highest to 0, the order FindParts and
    // CategoryToggle rely on.
    const size_t category = static_cast<size_t>(kCategoryCount - 1 - k);
    const Product* product = category < products.size() ? &products[category] : nullptr;
    // Rows are 88 apart, starting at 396, then 308 and 220; each toggle is 80 high, which leaves a
    // gap of 8.
    MakeCategoryToggle(categories, static_cast<int>(category), product, 396.0f - 88.0f * static_cast<float>(k), rtl, group);
  }
  Node* slots = MakeWindowSurface(mainWindow, "ProductWindow", 0, UiTweenType::Popup, false);
  slots->transform.rect = {};
  slots->transform.rect.sizeDelta = {1280, 480};
  slots->transform.rect.anchoredPosition = {side * 200, -14};
  slots->AddComponent<Window>();
  // The centres are -474, -158, 158 and 474. A slot is 290 wide, so neighbours stand 26 apart, and
  // the row's 1238 fits the 1280 wide panel. Right to left, slot 0 is the rightmost.
  for (int k = 0; k < 4; ++k) MakeProductSlot(slots, k, side * (-474.0f + 316.0f * static_cast<float>(k)));
}

void BuildConfirmPanel(Node* window, bool rtl, const std::string& titleKey, const std::string& confirmKey,
                       const std::string& confirmSprite) {
  // The title, the confirm button's text and its picture come from the caller, but the node names
  // are fixed, because FindParts looks for them under ConfirmBuyWindow/Panel.
  Node* surface = MakeWindowSurface(window, "ConfirmBuyWindow", 0.35f, UiTweenType::Popup, true);
  surface->AddComponent<Window>();
  Node* card = MakeWindowCard(surface, "Panel", {1120, 700});
  float side = rtl ? -1.0f : 1.0f;
  MakeKeyText(card, "Title", titleKey, 46, {1000, 80}, {0, 270})->bold = true;
  ui::MakePanel(card, "PictureBG", {380, 380}, {side * -290, 10}, "panel_white");
  ui::MakeImage(card, "Picture", "", {340, 340}, {side * -290, 10})->preserveAspect = true;
  // Each row gives the node name, the key of its label and its icon. The node names are part of
  // the paths FindParts uses for the values.
  const char* rows[3][3] = {{"PriceRow", "buy_price", "coin"}, {"ProfitRow", "buy_profit", "icon_profit"},
                            {"BillRow", "buy_bill", "icon_bill"}};
  for (int i = 0; i < 3; ++i) {
    // The rows stand 118 apart, at 140, 22 and -96; each is 100 high, which leaves 18 between
    // them.
    Node* row = ui::MakePanel(card, rows[i][0], {540, 100}, {side * 210, 140.0f - 118.0f * static_cast<float>(i)}, "panel_white");
    ui::MakeImage(row, "Icon", rows[i][2], {64, 64}, {side * -220, 0});
    ui::Text* label = MakeKeyText(row, "Label", rows[i][1], 34, {230, 80}, {side * -60, 0});
    label->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
    label->enableAutoSizing = true;
    ui::Text* value = ui::MakeText(row, "Value", "", 40, {200, 80}, {side * 150, 0});
    value->bold = true;
    value->wrap = false;
    value->enableAutoSizing = true;
    // The second row is the income and the third the running cost, so the colours depend on the
    // order of the table above.
    if (i == 1) value->color = ui::Palette::Gain;
    if (i == 2) value->color = ui::Palette::Loss;
  }
  MakeKeyButton(card, "Confirm", confirmKey, {400, 108}, {side * 210, -252}, confirmSprite);
  MakeKeyButton(card, "Back", "back", {320, 96}, {side * -290, -252}, "button_cream");
}

}  // namespace coinpath
