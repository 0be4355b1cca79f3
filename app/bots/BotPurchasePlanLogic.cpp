// Purchase plans of the three strengths.
#include "bots/BotPurchasePlanLogic.h"

#include <string>

#include "platform/Random.h"

namespace coinpath {

// Builds a fixed plan for each strength and hands it to the purchase plan window. The plan
// builders are static and depend only on their arguments; the one random choice is made in
// PlayMedium. Slots that a builder does not fill keep a default PlanItemData.
PlanItemData BotPurchasePlanLogic::Entry(ProductType type) {
  PlanItemData item;
  item.itemCategoryIndex = CategoryIndex(type);
  item.itemName = std::string(ToString(type)) + "_0";
  return item;
}

BotPurchasePlanLogic::Plan BotPurchasePlanLogic::EasyPlan() { return Plan{}; }

BotPurchasePlanLogic::Plan BotPurchasePlanLogic::MediumPlan(bool books) {
  Plan plan{};
  plan[0] = Entry(ProductType::Business);
  plan[1] = Entry(ProductType::House);
  if (books) plan[2] = Entry(ProductType::Books);
  return plan;
}

BotPurchasePlanLogic::Plan BotPurchasePlanLogic::HardPlan() {
  return Plan{Entry(ProductType::Books), Entry(ProductType::Business), Entry(ProductType::House),
              Entry(ProductType::Car), Entry(ProductType::Mobile)};
}

Routine BotPurchasePlanLogic::PlayEase(Window* window) { return Hand(window, EasyPlan()); }

Routine BotPurchasePlanLogic::PlayMedium(Window* window) {
  // Of the draws 0 to 99, the 50 even ones add Books.
  const int coin = Random::Range(0, 100);
  return Hand(window, MediumPlan(coin % 2 == 0));
}

Routine BotPurchasePlanLogic::PlayHard(Window* window) { return Hand(window, HardPlan()); }

void BotPurchasePlanLogic::SavePlan(const Plan& plan, PurchasePlanWindow* ppWindow) {
  if (ppWindow) ppWindow->SaveBotPlan(plan);
}

// The plan is taken by value, so the routine owns its copy and does not depend on the caller's
// temporary.
Routine BotPurchasePlanLogic::Hand(Window* window, Plan plan) {
  SavePlan(plan, dynamic_cast<PurchasePlanWindow*>(window));
  co_await EndOfFrame();
}

}  // namespace coinpath
