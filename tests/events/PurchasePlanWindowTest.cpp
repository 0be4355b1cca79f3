// The purchase plan: one product per category, replacing and cycling the five slots, Done once,
// the family players planning in turn, each plan to its player's score and to "log_plan", the
// computer players' plans in seat order, and the first turn afterwards.
#include <gtest/gtest.h>

#include "SquareFixture.h"
#include "../match/PlanPhase.h"
#include "events/OnboardingInGameWindow.h"
#include "events/ProductToggle.h"
#include "events/PurchasePlanWindow.h"
#include "match/PlayerScore.h"

namespace coinpath::test {
namespace {

// `Plan()` without arguments waits for the next player's window and stores it in `w`, so it must
// come before `Plan(category, index)`, which fills the selected slot of that window.
struct PlanMatch : SquareMatch {
  using SquareMatch::SquareMatch;
  // Runs until the plan window is on screen for its next player.
  PurchasePlanWindow* Plan() {
    // A Training match opens with the mentor's introduction; the plan follows the tap on it.
    t->RunUntil([&] {
      auto* tutorial = OnboardingInGameWindow::instance();
      // Either sign ends the wait, because a match without the introduction goes straight to the
      // plan window.
      return (tutorial && tutorial->IsShown()) || canvas->node()->FindOrNull("PurchasePlanWindow");
    }, 6);
    TapTutorialAway(t.app());
    t->RunUntil([&] {
      Node* n = canvas->node()->FindOrNull("PurchasePlanWindow");
      w = n ? n->GetComponent<PurchasePlanWindow>() : nullptr;
      // In a family match the window of the previous player can still be found for a while.
      // Requiring that it is ready and not done keeps the helper from returning it.
      return w && w->IsCanvasEnabled() && w->Ready() && !w->Done();
    }, 6);
    t->RunFor(0.8);
    // A second round is needed because the plan brings up tutorial steps of its own once it is on
    // screen, and they would take the presses that follow.
    TapTutorialAway(t.app());
    return w.get();
  }
  // Chooses product `index` of `category` and confirms it into the selected slot.
  void Plan(int category, int index) {
    // The press may be refused for a category that is already selected, which serves just as well.
    ASSERT_TRUE(w->CategoryToggle(category)->Press() || w->CategoryToggle(category)->isOn);
    ASSERT_TRUE(SquareMatch::Press(w->ProductButton(index)->node()));
    t->RunFor(0.6);
    ASSERT_TRUE(SquareMatch::Press(w->ConfirmButton()->node()));
    t->RunFor(0.6);
  }
  std::string Slot(int i) const { return w->planItems[static_cast<size_t>(i)].itemName; }
  bool SlotPictured(int i) { return SquareMatch::Visible(w->SlotToggle(i)->node()->Find("ProductImage")); }
  bool Checked(int category) { return SquareMatch::Visible(w->CategoryToggle(category)->node()->Find("Check")); }
  // A weak reference, which turns false when the window is destroyed. One test relies on this to
  // see that the window is gone.
  Weak<PurchasePlanWindow> w;
};

TEST(PurchasePlanWindow, OneProductPerCategoryAndTheSlotsCycle) {
  PlanMatch m;
  ASSERT_NE(m.Plan(), nullptr);
  EXPECT_EQ(m.w->planIndex, 0);
  EXPECT_TRUE(m.w->SlotToggle(0)->isOn);
  int cash = m.Inv()->Cash();
  m.Plan(CategoryIndex(ProductType::Books), 2);
  EXPECT_EQ(m.Slot(0), "Books_2");
  EXPECT_EQ(m.w->planItems[0].itemType, "Books");
  EXPECT_EQ(m.w->planItems[0].itemCategoryIndex, CategoryIndex(ProductType::Books));
  EXPECT_TRUE(m.SlotPictured(0));
  EXPECT_TRUE(m.Checked(CategoryIndex(ProductType::Books)));
  EXPECT_EQ(m.w->planIndex, 1) << "the next slot is selected";
  // A second product of the same category moves the category into the new slot.
  m.Plan(CategoryIndex(ProductType::Books), 0);
  // A category can stand in one slot at a time: choosing Books again for slot 1 empties slot 0,
  // but the category keeps its mark because it is still planned.
  EXPECT_EQ(m.Slot(0), "");
  EXPECT_FALSE(m.SlotPictured(0));
  EXPECT_EQ(m.Slot(1), "Books_0");
  EXPECT_TRUE(m.Checked(CategoryIndex(ProductType::Books)));
  // Slots 2, 3 and 4 receive House, Car and Toys, and the selection then wraps round to slot 0,
  // which was emptied above.
  for (ProductType t : {ProductType::House, ProductType::Car, ProductType::Toys}) m.Plan(CategoryIndex(t), 1);
  EXPECT_EQ(m.w->planIndex, 0) << "after the fifth slot the first is selected again";
  EXPECT_TRUE(m.w->SlotToggle(0)->isOn);
  m.Plan(CategoryIndex(ProductType::Sweets), 3);
  EXPECT_EQ(m.Slot(0), "Sweets_3");
  // Replacing a slot's product takes its category's mark off.
  EXPECT_TRUE(m.w->SlotToggle(4)->Press());
  EXPECT_EQ(m.w->planIndex, 4);
  // Slot 4 held Toys, so Mobile takes its place and only the mark of Toys goes away. The selection
  // had to be moved there by hand, since cycling would have gone to slot 1.
  m.Plan(CategoryIndex(ProductType::Mobile), 0);
  EXPECT_EQ(m.Slot(4), "Mobile_0");
  EXPECT_FALSE(m.Checked(CategoryIndex(ProductType::Toys)));
  EXPECT_TRUE(m.Checked(CategoryIndex(ProductType::Mobile)));
  EXPECT_EQ(m.Inv()->Cash(), cash) << "planning buys nothing";
  EXPECT_EQ(m.Inv()->TotalProductsBought(), 0);
}

TEST(PurchasePlanWindow, FamilyPlayersPlanInSeatOrderEachKeepingItsOwnPlanAndThenTheTurnsBegin) {
  PlanMatch m(PlayMode::Family, {true, true, false, true});
  std::vector<int> planners;
  const ProductType firsts[] = {ProductType::House, ProductType::Car, ProductType::Business};
  // One round per seated player. `Plan()` returns the next player's window each time, so the order
  // of `planners` is the order in which the game asked them.
  for (ProductType first : firsts) {
    ASSERT_NE(m.Plan(), nullptr);
    planners.push_back(m.w->playerIndex);
    EXPECT_TRUE(m.spine.seats[static_cast<size_t>(m.w->playerIndex)]->Score()->showScore);
    EXPECT_EQ(m.Slot(0), "") << "each player starts with an empty plan";
    m.Plan(CategoryIndex(first), 1);
    EXPECT_TRUE(SquareMatch::Press(m.w->DoneButton()->node()));
    // The second press may be refused or simply do nothing. Either passes, as long as the number
    // of sent plans does not exceed the number of players who have planned so far.
    EXPECT_FALSE(SquareMatch::Press(m.w->DoneButton()->node()) && m.squareLogs.plans.size() > planners.size())
        << "Done counts once";
  }
  EXPECT_EQ(planners, (std::vector<int>{0, 1, 3}));
  ASSERT_EQ(m.squareLogs.plans.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(m.squareLogs.plans[k].first, planners[k]);
    ASSERT_EQ(m.squareLogs.plans[k].second.size(), 5u);
    const std::string name = std::string(ToString(firsts[k])) + "_1";
    EXPECT_EQ(m.squareLogs.plans[k].second[0].itemName, name);
    // The first products differ between the players, so a plan stored with the wrong seat would
    // show up here.
    EXPECT_EQ(m.spine.seats[static_cast<size_t>(planners[k])]->Score()->myPurchasePlan[0].itemName, name)
        << "player " << planners[k] << " keeps its own plan";
  }
  ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady(); }, 4));
  EXPECT_EQ(m.gm().CurrentPlayerNumber(), 0);
  EXPECT_FALSE(m.w) << "the plan window is gone";
}

TEST(PurchasePlanWindow, AnEmptyPlanSendsFiveEmptyItemsAndScoresNoNeeds) {
  PlanMatch m(PlayMode::Family, {true, false, false, false});
  ASSERT_NE(m.Plan(), nullptr);
  EXPECT_TRUE(SquareMatch::Visible(m.w->DoneButton()->node())) << "Done works with free slots";
  EXPECT_TRUE(SquareMatch::Press(m.w->DoneButton()->node()));
  ASSERT_EQ(m.squareLogs.plans.size(), 1u);
  for (const PlanItemData& item : m.squareLogs.plans[0].second) EXPECT_TRUE(item.IsEmpty());
  // Position 1 of the indicators depends on the plan and must come out as 0 when there is nothing
  // to compare with.
  EXPECT_EQ(m.spine.seats[0]->Score()->KPIs()[1], 0) << "no needs planned";
  EXPECT_TRUE(m.t->RunUntil([&] { return m.CurrentReady(); }, 4));
}

TEST(PurchasePlanWindow, InTrainingThePersonPlansThenTheComputerPlayersPlansAreStoredInSeatOrder) {
  PlanMatch m(PlayMode::Training, {true, true, false, true});
  ASSERT_NE(m.Plan(), nullptr);
  std::vector<int> asked;
  // The hook stands in for the computer players' own planning and must be set before the person
  // presses Done. It is a plain function: it notes the seat and saves the plan at once, and only
  // the routine it returns takes time.
  m.w->botPlanner = [&](PurchasePlanWindow& window, int seat) -> Routine {
    asked.push_back(seat);
    std::array<PlanItemData, 5> plan{};
    plan[0].itemCategoryIndex = CategoryIndex(ProductType::Business);
    plan[0].itemType = "Business";
    plan[0].itemName = "Business_0";
    window.SaveBotPlan(plan);
    // The inner lambda is the coroutine. It captures nothing and takes the window as an argument,
    // because an argument is copied into the coroutine while captures would vanish with the
    // temporary lambda.
    return [](PurchasePlanWindow* w) -> Routine { (void)w; co_await Wait(0.1); }(&window);
  };
  m.Plan(CategoryIndex(ProductType::House), 0);
  EXPECT_TRUE(SquareMatch::Press(m.w->DoneButton()->node()));
  ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady(); }, 5));
  // Seat 2 is empty and must be skipped without shifting the later plan: the second one belongs to
  // seat 3.
  EXPECT_EQ(asked, (std::vector<int>{1, 3}));
  EXPECT_EQ(m.spine.seats[0]->Score()->myPurchasePlan[0].itemName, "House_0");
  EXPECT_EQ(m.spine.seats[1]->Score()->myPurchasePlan[0].itemName, "Business_0");
  EXPECT_EQ(m.spine.seats[3]->Score()->myPurchasePlan[0].itemName, "Business_0") << "a gap in the seats keeps the order";
  ASSERT_EQ(m.squareLogs.plans.size(), 1u) << "only the person's plan is sent";
}

}  // namespace
}  // namespace coinpath::test
