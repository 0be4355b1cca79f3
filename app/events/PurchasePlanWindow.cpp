// The purchase plan: filling, replacing and cycling the five slots, the family players in turn,
// the plan to the score and the web service, the computer players' plans, and the template.
#include "events/PurchasePlanWindow.h"
#include "events/OnboardingInGameWindow.h"

#include "bots/BotScript.h"
#include "events/EventWindowKit.h"
#include "events/ProductToggle.h"
#include "events/SmallProfileWindow.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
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
#include "service/LogAPIs.h"

namespace coinpath {

using eventkit::At;
using eventkit::PlaySFX;
using eventkit::Write;

namespace {

// Lets players fill five slots with products they mean to buy and hands each plan to a score.
// Choosing a category and a product records the selection, ConfirmPlanItem copies it into
// planItems at planIndex, and OnDoneButton delivers the plan. In training and online that leads
// straight to FinishedPlans; otherwise NextPlan goes through the seats first. FinishedPlans sets
// done, collects the computer players' plans in training and destroys the window. The done flag
// also decides where SaveBotPlan puts a plan, and switching_ blocks Done while the screen passes
// to the next player.
void Rewire(ui::Button* b, std::function<void()> action) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

// Gives null both without a match and for a seat nobody took, so callers test the result.
PlayerScore* ScoreOf(int playerID) {
  auto* gm = GameManager::instance();
  if (!gm) return nullptr;
  auto it = gm->AllPlayerScript().find(playerID);
  return it == gm->AllPlayerScript().end() ? nullptr : it->second->Score();
}

}  // namespace

void PurchasePlanWindow::Start() {
  // The base start-up comes first because Rewire below clears the buttons' listeners; any attached
  // later would act beside the plan's own.
  BuyWindow::Start();
  Node* root = node();
  mainPanel_ = mainWindow;
  planButtons = root->FindOrNull("Panel/MainWindow/PPButtos");
  for (size_t i = 0; i < toggles.size(); ++i) {
    auto* toggle = planButtons && planButtons->Child(i) ? planButtons->Child(i)->GetComponent<ProductToggle>() : nullptr;
    toggles[i] = toggle;
    if (!toggle) continue;
    // The price field carries the slot number here, and OnPlanButton reads it back as planIndex.
    toggle->price = static_cast<int>(i);
    toggle->onValueChanged.AddListener([this, toggle](bool on) {
      if (on) OnPlanButton(*toggle);
    });
  }
  for (int c = 0; c < kCategoryCount; ++c) categoryToggles[static_cast<size_t>(c)] = CategoryToggle(c);
  // The plan's own outcomes replace the buy window's: confirming plans, Done ends the planning.
  Rewire(confirmButton, [this] { ConfirmPlanItem(); });
  Rewire(At<ui::Button>(root, "ConfirmBuyWindow/Panel/Back"), [this] { Back(); });
  Rewire(doneButton, [this] { OnDoneButton(); });
  if (xButton) xButton->onClick.RemoveAllListeners();
  if (auto* gm = GameManager::instance())
    for (auto& [id, seat] : gm->AllPlayerScript()) {
      playerIndex = id;  // the first player in seat order plans first
      break;
    }
  beginTime = static_cast<float>(Time::time());
  ready = true;
}

void PurchasePlanWindow::Show() {
  if (PlayerScore* score = ScoreOf(playerIndex)) score->showScore = true;
  ShowPlanner();
  BuyWindow::Show();
}

void PurchasePlanWindow::ShowPlanner() {
  int shown = playerIndex;
  // Online, playerIndex stays at the first seat on every device, so the profile uses this device's
  // own player instead.
  if (isOnline)
    if (auto* gm = GameManager::instance(); gm && gm->MyInventory()) shown = gm->MyInventory()->MyPlayerID();
  if (profileWindow) profileWindow->SetProfileManually(shown);
}

void PurchasePlanWindow::OnStart() {
  if (auto* canvas = GameCanvas::instance(); canvas && canvas->canvasGroup) canvas->canvasGroup->interactable = true;
  SelectSlot(planIndex);
  if (doneButton) doneButton->node()->SetActive(true);  // a plan may be left with free slots
  // The user's seat played by a computer player (a match that plays itself) plans as the bots do.
  if (isTraining && IsBot() && !done) StartRoutine(BotScript::PurchasePlan(this));
}

void PurchasePlanWindow::ChooseProductCategory(int index) {
  // The code below indexes products by category, so nothing happens until the list holds one entry
  // for each category.
  if (index < 0 || index >= kCategoryCount || products.size() != static_cast<size_t>(kCategoryCount)) return;
  // Read before the panel is hidden further down. Back calls this method with the confirmation
  // still open and has already played its own sound, so the click is left out then.
  const bool confirming = confirmBuyWindow && confirmBuyWindow->IsCanvasEnabled();
  if (!confirming) PlaySFX(SFXType::Click);
  if (productWindow && !productWindow->startedShowing) productWindow->Show();
  if (confirmBuyWindow && confirmBuyWindow->startedShowing) confirmBuyWindow->Hide();
  selectedCategory = index;
  if (ProductToggle* toggle = CategoryToggle(index)) toggle->SetIsOn(true, false);
  Write(categoryTitleText, Tr("category_" + std::string(ToString(CategoryType(index)))));
  const Product& product = products[static_cast<size_t>(index)];
  // In a plan all four products count as available at list price, so sold marks, discount boxes
  // and ticks are switched off and the buttons enabled.
  for (size_t k = 0; k < 4; ++k) {
    if (productImages[k]) {
      productImages[k]->sprite = product.sprites[k];
      productImages[k]->color = {1, 1, 1, 1};
    }
    Write(productPriceTexts[k], eventkit::Coins(product.prices[k]));
    if (productSoldImages[k]) productSoldImages[k]->SetActive(false);
    if (productDiscountPriceTexts[k])
      if (Node* box = productDiscountPriceTexts[k]->node()->Parent()) box->SetActive(false);
    if (ui::Button* b = productButtons[k]) {
      b->interactable = true;
      if (auto* bg = b->GetComponent<ui::Image>()) bg->color = {1, 1, 1, 1};
      if (Node* check = b->node()->FindOrNull("Check")) check->SetActive(false);
    }
    if (priceBoxes[k]) priceBoxes[k]->SetSprite(emptyPriceBox);
  }
  // Until a product is chosen, profit and bills are those of product 0. The stored
  // selectedProductIndex is not reset here.
  Write(profitsText, eventkit::Coins(product.profits[0]));
  Write(billsText, eventkit::Coins(product.bills[0]));
}

void PurchasePlanWindow::ChooseProduct(int index) {
  if (index < 0 || index > 3 || products.size() != static_cast<size_t>(kCategoryCount)) return;
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->PurchasePlanSelectProduct();
  PlaySFX(SFXType::Click);
  const Product& product = products[static_cast<size_t>(selectedCategory)];
  const size_t k = static_cast<size_t>(index);
  // Clears the old highlight while selectedProductIndex still names it. Going from product 1 to
  // product 3 empties box 1, stores 3 and then marks box 3.
  if (priceBoxes[static_cast<size_t>(selectedProductIndex)]) priceBoxes[static_cast<size_t>(selectedProductIndex)]->SetSprite(emptyPriceBox);
  selectedProductIndex = index;
  selectedProductCost = product.prices[k];
  selectedProductSprite = product.sprites[k];
  if (priceBoxes[k]) priceBoxes[k]->SetSprite(chosenPriceBox);
  if (detailsProductImage) detailsProductImage->sprite = product.sprites[k];
  Write(profitsText, eventkit::Coins(product.profits[k]));
  Write(billsText, eventkit::Coins(product.bills[k]));
  Write(confirmPriceTxt, eventkit::Coins(product.prices[k]));
  if (confirmBuyWindow) confirmBuyWindow->Show();
}

void PurchasePlanWindow::BackToMainWindow() {
  if (confirmBuyWindow && (confirmBuyWindow->startedShowing || confirmBuyWindow->IsCanvasEnabled())) confirmBuyWindow->Hide();
}

void PurchasePlanWindow::Back() {
  PlaySFX(SFXType::ClickBack);
  // Choosing the same category again removes the price highlight and restores the figures of
  // product 0.
  ChooseProductCategory(selectedCategory);
  BackToMainWindow();
}

void PurchasePlanWindow::OnPlanButton(ProductToggle& toggle) {
  PlaySFX(SFXType::Click);
  planIndex = toggle.price;
}

void PurchasePlanWindow::SelectSlot(int slot) {
  planIndex = slot;
  if (ProductToggle* t = toggles[static_cast<size_t>(slot)]) t->SetIsOn(true, false);
}

void PurchasePlanWindow::SetCheck(int category, bool on) {
  if (category < 0 || category >= kCategoryCount) return;
  if (ProductToggle* t = categoryToggles[static_cast<size_t>(category)])
    if (Node* check = t->node()->FindOrNull("Check")) check->SetActive(on);
}

void PurchasePlanWindow::ConfirmPlanItem() {
  if (planIndex < 0 || planIndex >= kSlots || products.size() != static_cast<size_t>(kCategoryCount)) return;
  PlanItemData& item = planItems[static_cast<size_t>(planIndex)];
  ProductToggle* slot = toggles[static_cast<size_t>(planIndex)];
  // The old item is the only record of which category was ticked for this slot, so its tick goes
  // before the item is overwritten. Replacing category 1 with category 4 clears tick 1 here and
  // sets tick 4 below.
  if (!item.IsEmpty()) SetCheck(item.itemCategoryIndex, false);
  if (auto* picture = slot ? At<ui::Image>(slot->node(), "ProductImage") : nullptr) {
    picture->node()->SetActive(true);
    picture->sprite = products[static_cast<size_t>(selectedCategory)].spritesNoBase[static_cast<size_t>(selectedProductIndex)];
  }
  const std::string type(ToString(CategoryType(selectedCategory)));
  // Starting from an empty item keeps any field of the former product from surviving.
  item = PlanItemData{};
  item.itemCategoryIndex = selectedCategory;
  item.itemType = type;
  // The product's position is appended to the category name, so the third product of a category
  // ends in _2.
  item.itemName = type + "_" + std::to_string(selectedProductIndex);
  item.itemIndex = selectedProductIndex;
  // Has to follow the assignment and come before SelectSlot, because it compares the other slots
  // with the item at planIndex.
  CheckPlanItem();
  SetCheck(selectedCategory, true);
  BackToMainWindow();
  // Moves on to the next slot and wraps: after slot 4, (4 + 1) % 5 gives 0, so a sixth
  // confirmation replaces the first slot's product.
  SelectSlot((planIndex + 1) % kSlots);
  PlaySFX(SFXType::ClickExtra);
  if (xButton) xButton->node()->SetActive(false);
  if (doneButton) doneButton->node()->SetActive(true);
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->PurchasePlanConfirmedProduct();
}

void PurchasePlanWindow::CheckPlanItem() {
  const PlanItemData& chosen = planItems[static_cast<size_t>(planIndex)];
  for (int i = 0; i < kSlots; ++i) {
    // Keeps each category in one slot at most. The category tick is not touched, since the
    // category stays planned in the chosen slot.
    if (i == planIndex || planItems[static_cast<size_t>(i)].itemType != chosen.itemType) continue;
    planItems[static_cast<size_t>(i)] = PlanItemData{};
    if (ProductToggle* slot = toggles[static_cast<size_t>(i)])
      if (Node* picture = slot->node()->FindOrNull("ProductImage")) picture->SetActive(false);
  }
}

void PurchasePlanWindow::OnDoneButton() {
  // While switching_ is set, playerIndex already names the next player but planItems may still
  // hold the previous plan, so a press would store it for the wrong seat.
  if (done || switching_) return;
  PlaySFX(SFXType::ClickExtra);
  // Logged and scored before NextPlan, which changes playerIndex and leads to planItems being
  // emptied.
  if (auto* logs = LogAPIs::instance()) logs->LogPurchasePlan(playerIndex, planItems);
  auto* gm = GameManager::instance();
  PlayerScore* score = nullptr;
  // In training the person holds seat 0; FinishedPlans asks the computer players for seats 1 to 3.
  if (isTraining) score = ScoreOf(0);
  else if (isOnline) score = gm ? gm->MyScore() : nullptr;
  else score = ScoreOf(playerIndex);
  if (score) score->PurchasePlanScore(planItems);
  if (isTraining || isOnline) {
    StartRoutine(FinishedPlans());
    return;
  }
  // The seat is passed as a value because NextPlan changes playerIndex long before the routine's
  // half second is over.
  StartRoutine(FinishedHidingWindow(playerIndex));
  NextPlan();
}

Routine PurchasePlanWindow::FinishedHidingWindow(int player) {
  co_await Wait(0.5);
  auto* gm = GameManager::instance();
  if (gm && player < gm->PlayersCount())
    if (PlayerScore* score = ScoreOf(player)) score->showScore = false;
}

void PurchasePlanWindow::NextPlan() {
  auto* gm = GameManager::instance();
  const auto& seats = gm ? gm->AllPlayerScript() : std::map<int, PlayerScript*>{};
  // Skips empty seats up to seat 3. With seats 0 and 2 taken, the search after 0 passes 1 and
  // stops at 2; the next search passes 3, reaches 4 and ends the planning.
  do {
    ++playerIndex;
  } while (playerIndex <= 3 && !seats.count(playerIndex));
  if (playerIndex > 3) {
    StartRoutine(FinishedPlans());
    return;
  }
  StartRoutine(NextPlayerPlan());
}

Routine PurchasePlanWindow::NextPlayerPlan() {
  // Blocks Done until the next player's empty plan is on screen.
  switching_ = true;
  if (Window* main = mainPanel_.get()) main->Hide();
  co_await Wait(0.5);
  PlaySFX(SFXType::ChangePart);
  // The weak reference is read again because the panel may have gone during the wait.
  if (Window* main = mainPanel_.get()) main->Show();
  ShowPlanner();
  // Must come before the opening category is chosen: it switches off the category toggles and
  // hides the product window, which ChooseProductCategory then turns on again.
  ResetPlan();
  SelectSlot(0);
  if (PlayerScore* score = ScoreOf(playerIndex)) score->showScore = true;
  ChooseProductCategory(kOpeningCategory);
  switching_ = false;
}

void PurchasePlanWindow::ResetPlan() {
  for (size_t i = 0; i < toggles.size(); ++i) {
    planItems[i] = PlanItemData{};
    if (toggles[i])
      if (Node* picture = toggles[i]->node()->FindOrNull("ProductImage")) picture->SetActive(false);
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    SetCheck(c, false);
    if (ProductToggle* t = categoryToggles[static_cast<size_t>(c)]) t->SetIsOn(false, false);
  }
  if (productWindow && productWindow->startedShowing) productWindow->Hide();
}

Routine PurchasePlanWindow::FinishedPlans() {
  auto* canvas = GameCanvas::instance();
  if (canvas) canvas->ShowWaitPopup();
  // Set before any computer player plans. Otherwise SaveBotPlan would take the plan for the one on
  // screen and press Done again.
  done = true;
  auto* gm = GameManager::instance();
  if (isTraining && gm) {
    // The computer players plan one after another, in seat order; a seat without a player moves
    // the count on so each plan reaches its own seat.
    for (int seat = 1; seat <= 3; ++seat) {
      auto it = gm->AllPlayerScript().find(seat);
      if (it == gm->AllPlayerScript().end()) {
        botCounter += 1;
        continue;
      }
      // SaveBotPlan advances botCounter, so an unchanged count means no plan came. For seat 2 the
      // count goes from 2 to 3 either way, which keeps it in step with the next seat.
      const int before = botCounter;
      if (botPlanner) co_await botPlanner(*this, seat);
      else co_await BotScript::PurchasePlan(this);
      if (botCounter == before) botCounter += 1;  // no plan came: the seat keeps an empty one
    }
  }
  if (canvas && canvas->hudWindow) canvas->hudWindow->Show();
  Hide();
  co_await Wait(1.0);
  // The match is told only after the window has hidden and a second has passed; the manager is
  // fetched anew after that wait.
  if (auto* manager = GameManager::instance()) manager->FinishedPurchasePlan();
  Destroy(node());
}

void PurchasePlanWindow::SaveBotPlan(const std::array<PlanItemData, kSlots>& plan) {
  if (!done) {
    // Taking the on-screen route gives this plan the same logging, scoring and move to the next
    // step as one made by hand.
    planItems = plan;
    OnDoneButton();
    return;
  }
  // After Done a plan goes straight to the score of seat botCounter; planItems and the log are
  // left alone.
  if (PlayerScore* score = ScoreOf(botCounter)) score->PurchasePlanScore(plan);
  botCounter += 1;
}

// --- template ---------------------------------------------------------------------------------

namespace {

constexpr Vec2 kCard{1780, 1000};

void PlanSlot(Node* row, int i, float x, ui::ToggleGroup* group) {
  Node* n = ui::MakePanel(row, "Slot" + std::to_string(i), {150, 150}, {x, 0}, "panel_white");
  // Serves as the toggle's graphic, marking the selected slot. At 172 against 150 it stands out 11
  // units on each side.
  Node* on = ui::MakePanel(n, "Selected", {172, 172}, {0, 0}, "frame_glow");
  // Lets presses pass through the frame to the slot panel beneath, which is the toggle's target.
  on->GetComponent<ui::Image>()->raycastTarget = false;
  ui::Text* number = ui::MakeText(n, "Number", LocalizeNumbers::LocalizeNumber(i + 1), 56, {120, 120}, {0, 0});
  number->color = {0.18f, 0.23f, 0.35f, 0.25f};
  number->bold = true;
  auto* picture = ui::MakeImage(n, "ProductImage", "", {124, 124}, {0, 0});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  picture->node()->SetActive(false);
  auto* toggle = n->AddComponent<ProductToggle>();
  toggle->graphic = on;
  toggle->targetGraphic = n->GetComponent<ui::Image>();
  toggle->SetGroup(group);
}

std::unique_ptr<Node> BuildPurchasePlanWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  const float side = rtl ? -1.0f : 1.0f;
  auto window = NewWindowSurface("PurchasePlanWindow");
  window->AddComponent<PurchasePlanWindow>();
  Node* card = MakeWindowCard(window.get(), "Panel", kCard);
  Node* main = MakeWindowSurface(card, "MainWindow", 0, UiTweenType::Popup, false);
  // The inner panel is a window of its own, so NextPlayerPlan can hide and show it while the outer
  // window stays up.
  main->AddComponent<Window>();
  ui::Text* title = MakeKeyText(main, "Title", "plan_title", 54, {460, 90}, {side * -640, 428});
  title->bold = true;
  title->enableAutoSizing = true;
  MakeSmallProfile(main, "Profile", {side * 200, 410}, rtl);
  ui::Text* category = ui::MakeText(main, "CategoryTitle", "", 44, {900, 70}, {side * 200, 272});
  category->bold = true;
  BuildProductBrowser(main, kCard, rtl);
  // The categories keep their order; the product slots move up to leave the plan row room.
  if (Node* slots = main->FindOrNull("ProductWindow")) slots->transform.rect.anchoredPosition.y = 6;
  // Start finds the row by this exact name, so both spellings must change together.
  Node* row = ui::MakeRect(main, "PPButtos", {860, 170}, {side * 120, -382});
  auto* group = row->AddComponent<ui::ToggleGroup>();
  // Made in index order because Start pairs each child with the slot of the same number. The slots
  // sit at x -340, -170, 0, 170 and 340 around the row's centre; right to left, slot 0 is at 340.
  for (int i = 0; i < PurchasePlanWindow::kSlots; ++i)
    PlanSlot(row, i, side * (-340.0f + 170.0f * static_cast<float>(i)), group);
  Node* close = ui::MakeImage(main, "XButton", "button_round", {104, 104}, {side * 820, 430})->node();
  close->AddComponent<ui::Button>();
  // Stays hidden: Start removes its listeners, and the planning ends through Done.
  close->SetActive(false);
  MakeKeyButton(main, "DoneButton", "plan_done", {260, 110}, {side * 700, -382});
  BuildConfirmPanel(window.get(), rtl, "plan_confirm_title", "plan_add", "button_green");
  return window;
}

const TemplateRegistration kPlan(PurchasePlanWindow::kTemplate, BuildPurchasePlanWindow);

}  // namespace

}  // namespace coinpath
