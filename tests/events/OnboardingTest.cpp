// The mentor's in-match tutorial on a real Training match screen, driven by taps: the introduction
// and the plan, each square's step once per match, no step on a bot's turn but the free-money one,
// blocking steps that take every touch, the discounted shop without its last buying step, and the
// switch-off control.
#include <gtest/gtest.h>

#include "SquareFixture.h"
#include "../match/PlanPhase.h"
#include "events/BuyWindow.h"
#include "events/OnboardingInGameWindow.h"
#include "events/ProductToggle.h"
#include "events/PurchasePlanWindow.h"
#include "platform/Templates.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "service/SaveLoad.h"

namespace coinpath::test {
namespace {

// The showing checks are static so that the waiting lambdas can call them without capturing the
// match. `Tutorial()` can be null, which `Showing` and `Shown` treat as nothing on screen.
struct TutorialMatch : SquareMatch {
  // `playedTraining`: the finished Training matches the save records when the screen starts.
  explicit TutorialMatch(int playedTraining = 0) : SquareMatch(PlayMode::Training) {
    // The base class has already built the screen by now, so a count written to the save here
    // would come too late for the first overlay. A new overlay is created to start with the count
    // in place.
    if (playedTraining) {
      SaveLoad::gameData().totPlayedTraining = playedTraining;
      Templates::Instantiate(OnboardingInGameWindow::kTemplate, canvas->node());  // the screen's overlay anew
      t->Step();
    }
  }
  static OnboardingInGameWindow* Tutorial() { return OnboardingInGameWindow::instance(); }
  static bool Showing(const std::string& key) {
    return Tutorial() && Tutorial()->IsShown() && Tutorial()->TextToShow() == key;
  }
  static bool Shown() { return Tutorial() && Tutorial()->IsShown(); }
  // The tap goes to the point on the screen, so whatever lies on top there receives it. Calling
  // `Press` on a control skips the overlay, which is why the tests about blocking steps use this.
  void TapOn(Node* n) {
    ui::EventSystem::Get().Tap(ui::ScreenCenter(n));
    t->RunFor(0.4);
  }
  PurchasePlanWindow* PlanOnScreen() {
    Node* n = canvas->node()->FindOrNull("PurchasePlanWindow");
    auto* plan = n ? n->GetComponent<PurchasePlanWindow>() : nullptr;
    // The node can exist before the plan is shown, so being found is not enough: its canvas must
    // be enabled too.
    return plan && plan->IsCanvasEnabled() ? plan : nullptr;
  }
  // Past the introduction and the plans to seat 0's first turn, the wheel's step tapped away.
  bool ToFirstTurn() {
    // False means that the plan phase did not finish or a step is still on screen. Tests that need
    // a clear board assert on it.
    if (!FinishPlanPhase(t.app())) return false;
    t->RunFor(0.5);
    TapTutorialAway(t.app());
    return !Shown();
  }
  // Opens `type`'s window and runs until its step, if any, is on screen.
  Window* OpenSquare(CellType type) {
    canvas->ShowWindow(type);
    t->RunFor(0.6);
    return OpenWindow();
  }
  // Closes the open window without ending the turn, its routines stopped.
  void CloseSquare(CellType type) {
    // The routines are stopped before the window is hidden, as one that is still waiting could go
    // on acting after the close.
    if (Window* w = OpenWindow()) w->StopAllRoutines();
    canvas->HideWindow(type, false);
    t->RunFor(1.2);
  }
};

TEST(Onboarding, TheFirstTapAfterTheIntroductionClosesItAndOpensThePurchasePlan) {
  TutorialMatch m;
  ASSERT_TRUE(m.t->RunUntil([] { return TutorialMatch::Showing("mentor_introduction"); }, 3));
  EXPECT_TRUE(m.Tutorial()->IsBlocking());
  // A full second without a tap, to show that the introduction does not run out by itself and let
  // the plan in.
  m.t->RunFor(1.0);
  EXPECT_EQ(m.PlanOnScreen(), nullptr) << "the plans wait for the tap";
  ui::EventSystem::Get().Tap({ui::Screen().width * 0.5f, ui::Screen().height * 0.5f});
  m.t->RunFor(0.1);
  EXPECT_FALSE(TutorialMatch::Showing("mentor_introduction"));
  ASSERT_TRUE(m.t->RunUntil([&] { return m.PlanOnScreen() != nullptr; }, 3));
  EXPECT_TRUE(m.t->RunUntil([] { return TutorialMatch::Showing("tutorial_text_purchase_plan_1"); }, 1));
}

TEST(Onboarding, TheSwitchOffControlShowsOnlyAfterAFinishedTrainingMatch) {
  for (int played : {0, 1}) {
    TutorialMatch m(played);
    ASSERT_TRUE(m.t->RunUntil([] { return TutorialMatch::Showing("mentor_introduction"); }, 3));
    // The control follows the count of finished matches from the very first step: hidden at 0,
    // visible at 1.
    EXPECT_EQ(m.Tutorial()->HideTutButton()->node()->ActiveInHierarchy(), played > 0) << played;
  }
}

TEST(Onboarding, AfterTheSwitchOffNoFurtherStepShowsInTheMatch) {
  // Any count above zero would do: it only has to make the switch-off control available.
  TutorialMatch m(3);
  ASSERT_TRUE(m.t->RunUntil([] { return TutorialMatch::Showing("mentor_introduction"); }, 3));
  m.t->RunFor(0.5);  // the bubble has popped in
  m.TapOn(m.Tutorial()->HideTutButton()->node());
  EXPECT_FALSE(TutorialMatch::Shown());
  ASSERT_TRUE(m.t->RunUntil([&] { return m.PlanOnScreen() != nullptr; }, 3)) << "the plans still follow";
  m.t->RunFor(1.0);
  EXPECT_FALSE(TutorialMatch::Shown()) << "no plan step";
  ASSERT_TRUE(FinishPlanPhase(m.t.app()));
  m.t->RunFor(1.0);
  EXPECT_FALSE(TutorialMatch::Shown()) << "no wheel step";
  // One square of each of three kinds is visited, since the switch must hold for the rest of the
  // match and not just for the step it was pressed on.
  for (CellType type : {CellType::Buy, CellType::Cell150, CellType::Charity}) {
    m.OpenSquare(type);
    EXPECT_FALSE(TutorialMatch::Shown()) << ToString(type);
    m.CloseSquare(type);
  }
}

TEST(Onboarding, EachSquaresFirstStepShowsOncePerMatch) {
  const std::pair<CellType, const char*> steps[] = {
      {CellType::Buy, "tutorial_text_buy_1"},           {CellType::Charity, "tutorial_text_charity_1"},
      {CellType::Cell150, "tutorial_text_start_station"}, {CellType::BillsProfits, "tutorial_text_bills"},
      {CellType::Challenge, "tutorial_text_challenge_1"}, {CellType::Chance, "tutorial_text_chance_1"},
  };
  TutorialMatch m;
  ASSERT_TRUE(m.ToFirstTurn());
  // Each square is opened twice. The first visit must show its own step, which is tapped away
  // before closing, and the second visit must stay quiet.
  for (auto [type, key] : steps) {
    m.OpenSquare(type);
    EXPECT_TRUE(TutorialMatch::Showing(key)) << key << " shows " << m.Tutorial()->TextToShow();
    TapTutorialAway(m.t.app());
    m.CloseSquare(type);
    m.OpenSquare(type);
    EXPECT_FALSE(TutorialMatch::Shown()) << key << " again";
    m.CloseSquare(type);
  }
}

TEST(Onboarding, ABotsTurnShowsNoStepButTheFreeMoneyOneAndItsTapsDoNothing) {
  TutorialMatch m;
  ASSERT_TRUE(m.ToFirstTurn());
  // The current seat is turned into a bot in place, so the same seat can be handed back to a
  // person at the end.
  m.Current()->isBot = true;
  // The free-money square is left out here because it is the one square that explains itself on a
  // bot's turn too.
  for (CellType type : {CellType::Buy, CellType::Charity, CellType::BillsProfits, CellType::Challenge, CellType::Chance}) {
    m.OpenSquare(type);
    EXPECT_FALSE(TutorialMatch::Shown()) << ToString(type);
    m.CloseSquare(type);
  }
  m.OpenSquare(CellType::Cell150);
  EXPECT_TRUE(TutorialMatch::Showing("tutorial_text_start_station"));
  ui::EventSystem::Get().Tap({ui::Screen().width * 0.5f, ui::Screen().height * 0.5f});
  m.t->RunFor(0.4);
  EXPECT_TRUE(TutorialMatch::Showing("tutorial_text_start_station")) << "a tap on a bot's turn is not the bot's";
  m.CloseSquare(CellType::Cell150);
  m.Current()->isBot = false;
  // This square was already opened in the loop above. A bot's visit must not use up a step that
  // appears once per match, or the person would never see it.
  m.OpenSquare(CellType::Buy);
  EXPECT_TRUE(TutorialMatch::Showing("tutorial_text_buy_1")) << "the person's first visit still has its step";
}

TEST(Onboarding, BlockingStepsTakeEveryTouchAndTheOthersLetTheTapThrough) {
  TutorialMatch m;
  ASSERT_TRUE(m.ToFirstTurn());
  m.SetMoney(500, 0);
  auto* buy = dynamic_cast<BuyWindow*>(m.OpenSquare(CellType::Buy));
  ASSERT_NE(buy, nullptr);
  const int books = CategoryIndex(ProductType::Books);
  ASSERT_TRUE(TutorialMatch::Showing("tutorial_text_buy_1"));
  ASSERT_TRUE(m.Tutorial()->IsBlocking());
  // The first tap on the category only dismisses the step, so the opening category stays selected.
  // The same tap has to be repeated to reach the toggle.
  m.TapOn(buy->CategoryToggle(books)->node());
  EXPECT_EQ(buy->selectedCategory, BuyWindow::kOpeningCategory) << "the blocking step took the tap";
  EXPECT_FALSE(TutorialMatch::Shown());

  m.TapOn(buy->CategoryToggle(books)->node());
  EXPECT_EQ(buy->selectedCategory, books);
  ASSERT_TRUE(TutorialMatch::Showing("tutorial_text_buy_2"));
  EXPECT_FALSE(m.Tutorial()->IsBlocking());
  // A step that does not block lets a single tap do two things: it opens the confirmation for the
  // product and moves the tutorial on to the third step.
  m.TapOn(buy->ProductButton(0)->node());
  EXPECT_TRUE(buy->confirmBuyWindow->IsCanvasEnabled()) << "the tap reached the product";
  ASSERT_TRUE(TutorialMatch::Showing("tutorial_text_buy_3"));
  // Tapped directly and not through `TapOn`, whose wait of 0.4 seconds would run past the moment
  // when the fourth step is popping in.
  ui::EventSystem::Get().Tap(ui::ScreenCenter(buy->ConfirmButton()->node()));
  EXPECT_EQ(m.Inv()->GetPurchasedProduct(ProductType::Books), 1);
  m.t->RunFor(0.3);  // the step has just begun to pop in
  ASSERT_TRUE(TutorialMatch::Showing("tutorial_text_buy_4"));
  EXPECT_TRUE(m.Tutorial()->IsBlocking());
  // The blocking step must already hold the touch while it is still appearing, otherwise this tap
  // would finish the shopping.
  m.TapOn(buy->DoneButton()->node());
  EXPECT_FALSE(buy->IsDone()) << "Done was under the blocking step";
  EXPECT_FALSE(TutorialMatch::Shown());
}

TEST(Onboarding, BuyingInADiscountedShopDoesNotShowTheLastBuyingStep) {
  TutorialMatch m;
  ASSERT_TRUE(m.ToFirstTurn());
  m.SetMoney(500, 0);
  m.canvas->ShowBuyWindowWithDiscout(DiscountType::Percentage, 50);
  m.t->RunFor(0.8);
  auto* buy = dynamic_cast<BuyWindow*>(m.OpenWindow());
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(TutorialMatch::Showing("tutorial_text_discount"));
  TapTutorialAway(m.t.app());
  // The controls are pressed directly from here on, since this test is about which steps appear
  // and not about who receives the touch.
  ASSERT_TRUE(buy->CategoryToggle(CategoryIndex(ProductType::Books))->Press());
  m.t->RunFor(0.5);
  ASSERT_TRUE(buy->ProductButton(3)->Press());
  m.t->RunFor(0.5);
  ASSERT_TRUE(buy->ConfirmButton()->Press());
  m.t->RunFor(1.0);
  // Purchases are recorded from 1, so product index 3 is stored as 4. The cash falls from 500 by
  // 25, half of the price of 50.
  EXPECT_EQ(m.Inv()->GetPurchasedProduct(ProductType::Books), 4);
  EXPECT_EQ(m.Inv()->Cash(), 475) << "half of 50";
  // The flag has to stay clear as well as the screen, because it records whether the fourth step
  // was shown.
  EXPECT_FALSE(m.Tutorial()->buyStepsShown[3]);
  EXPECT_FALSE(TutorialMatch::Showing("tutorial_text_buy_4"));
}

// A step that points at a control names it by its path in the window it explains: each one must be
// there, or the hand stays at its fallback place instead of on the control.
TEST(Onboarding, EveryControlAStepPointsAtIsAPartOfItsWindow) {
  TestApp t;
  auto scope = t.Enter();
  using Tutorial = OnboardingInGameWindow;
  // The table is written by hand, so a step that gains a target, or changes its window, must be
  // entered here too. `kPlan[0]`, `kChallenge[0]` and `kChance[0]` have no entry and are not
  // checked.
  const struct {
    const char* window;
    std::vector<const Tutorial::Step*> steps;
  } cases[] = {
      {PurchasePlanWindow::kTemplate, {&Tutorial::kPlan[1], &Tutorial::kPlan[2], &Tutorial::kPlan[3]}},
      {"Game/UI/FreeMoney150Window", {&Tutorial::kFreeMoney}},
      {BuyWindow::kTemplate, {&Tutorial::kBuy[0], &Tutorial::kBuy[1], &Tutorial::kBuy[2], &Tutorial::kBuy[3], &Tutorial::kDiscount}},
      {"Game/UI/CharityWindow", {&Tutorial::kCharity[0], &Tutorial::kCharity[1]}},
      {"Game/UI/ChallengeWindow", {&Tutorial::kChallenge[1], &Tutorial::kChallenge[2], &Tutorial::kChallenge[3]}},
      {"Game/UI/ChanceWindow", {&Tutorial::kChance[1]}},
  };
  for (const auto& c : cases) {
    // The template is built on its own, without a match or a call to `Show`, so a target must be
    // part of the template itself and not be added at run time.
    auto window = Templates::Build(c.window);
    ASSERT_NE(window, nullptr) << c.window;
    for (const Tutorial::Step* step : c.steps)
      EXPECT_NE(window->FindOrNull(step->target), nullptr) << c.window << ": " << step->key << " points at " << step->target;
  }
}

}  // namespace
}  // namespace coinpath::test
