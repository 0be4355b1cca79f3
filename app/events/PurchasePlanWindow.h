// The purchase plan before the first turn: up to five products, one per category, that a player
// means to buy. It browses like the buy window it derives from, but confirming a product puts it
// into the selected plan slot: nothing is bought and no money moves. Done sends the plan to the
// web service ("log_plan") and hands it to the player's score. In a Family match the players plan
// one after another on this device; in Training the computer players plan after the person;
// online each device plans for its own player. When planning is over the first turn begins.
#pragma once

#include <array>
#include <functional>

#include "events/BuyWindow.h"

namespace coinpath {

class PurchasePlanWindow : public BuyWindow {
 public:
  static constexpr const char* kTemplate = "Game/UI/PurchasePlanWindow";
  static constexpr int kSlots = 5;

  using BuyWindow::Show;
  void Show() override;
  void ChooseProductCategory(int index) override;
  void ChooseProduct(int index) override;
  // Only closes the confirmation panel.
  void BackToMainWindow() override;
  void OnStart() override;

  // A plan slot switched on selects it.
  void OnPlanButton(ProductToggle& toggle);
  // The confirmation's confirm button: the product goes into the selected slot.
  void ConfirmPlanItem();
  // Clears every other slot that holds the selected category.
  void CheckPlanItem();
  void OnDoneButton();
  void NextPlan();
  Routine NextPlayerPlan();
  void ResetPlan();
  // The confirmation's back button.
  void Back();
  Routine FinishedPlans();
  // A computer player's plan (the bot planning logic) for PlanningSeat(): after Done it is stored
  // for the next bot seat in seat order; before Done it is the plan of the seat on screen (the
  // user's seat played by a computer player) and ends it as Done does.
  void SaveBotPlan(const std::array<PlanItemData, kSlots>& plan);
  // The seat whose plan SaveBotPlan takes: the one on screen until Done, then the next bot seat.
  int PlanningSeat() const { return done ? botCounter : playerIndex; }
  Routine FinishedHidingWindow(int playerIndex);
  bool Done() const { return done; }

  ProductToggle* SlotToggle(int slot) const { return toggles[static_cast<size_t>(slot)]; }

  // Plans for bot seat `seat` in place of the computer players' driver (BotScript::PurchasePlan):
  // a routine that ends after calling SaveBotPlan, or without a plan, which leaves the seat's
  // plan empty. Tests set it.
  std::function<Routine(PurchasePlanWindow& window, int seat)> botPlanner;

  int planIndex = 0;
  int playerIndex = 0;
  int botCounter = 1;
  Node* planButtons = nullptr;
  std::array<ProductToggle*, kSlots> toggles{};
  std::array<ProductToggle*, kCategoryCount> categoryToggles{};
  std::array<PlanItemData, kSlots> planItems{};
  bool done = false;

 protected:
  void Start() override;

 private:
  void SetCheck(int category, bool on);
  void SelectSlot(int slot);
  void ShowPlanner();
  Weak<Window> mainPanel_;
  bool switching_ = false;  // between two family players' plans
};

}  // namespace coinpath
