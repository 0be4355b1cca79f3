// The computer players' purchase plans: each strength's plan, stored for the bot seats in seat order
// once the person has pressed Done, medium's coin for Books, and the user's seat played by a
// computer player planning at its own strength.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../events/SquareFixture.h"
#include "../match/PlanPhase.h"
#include "bots/BotPurchasePlanLogic.h"
#include "bots/BotScript.h"
#include "events/ProductToggle.h"
#include "events/PurchasePlanWindow.h"
#include "match/PlayerScore.h"
#include "service/SaveLoad.h"

namespace coinpath::test {
namespace {

using Plan = BotPurchasePlanLogic::Plan;

// The names of a plan's five slots ("" for a free slot).
std::vector<std::string> Names(const Plan& plan) {
  std::vector<std::string> names;
  for (const PlanItemData& item : plan) names.push_back(item.itemName);
  return names;
}

struct PlanBots : SquareMatch {
  PlanBots(int winningScore, std::array<bool, 4> seats, uint64_t seed = 11)
      : SquareMatch(PlayMode::Training, seats, "english", seed) {
    SaveLoad::gameData().winningScore = winningScore;
  }
  // Runs until the plan window waits for the person.
  PurchasePlanWindow* Window() {
    auto onScreen = [&] {
      Node* n = canvas->node()->FindOrNull("PurchasePlanWindow");
      w = n ? n->GetComponent<PurchasePlanWindow>() : nullptr;
      return w && w->IsCanvasEnabled() && w->Ready() && !w->Done();
    };
    for (int tries = 0; tries < 3 && !onScreen(); ++tries) {
      t->RunUntil([&] { return onScreen() || (OnboardingInGameWindow::instance() && OnboardingInGameWindow::instance()->IsShown()); }, 6);
      TapTutorialAway(t.app());
    }
    t->RunFor(0.8);
    TapTutorialAway(t.app());
    return w.get();
  }
  // The person leaves the plan with House_0 only and presses Done; runs until the first turn.
  bool PersonPlansHouse() {
    if (!Window()) return false;
    w->CategoryToggle(CategoryIndex(ProductType::House))->Press();
    w->ProductButton(0)->Press();
    t->RunFor(0.6);
    w->ConfirmButton()->Press();
    t->RunFor(0.6);
    if (!w->DoneButton()->Press()) return false;
    return t->RunUntil([&] { return CurrentReady(); }, 8);
  }
  const Plan& PlanOf(int seat) { return spine.seats[static_cast<size_t>(seat)]->Score()->myPurchasePlan; }
  Weak<PurchasePlanWindow> w;
};

TEST(BotPurchasePlanLogic, EachStrengthPlansItsCategoriesForEveryBotSeatInSeatOrder) {
  const std::vector<std::string> none(5, "");
  const std::vector<std::string> hard{"Books_0", "Business_0", "House_0", "Car_0", "Mobile_0"};
  struct Case {
    int winningScore;
    const char* level;
  } cases[] = {{9, "easy"}, {10, "medium"}, {29, "medium"}, {30, "hard"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.winningScore);
    PlanBots m(c.winningScore, {true, true, false, true});
    ASSERT_TRUE(m.PersonPlansHouse());
    EXPECT_EQ(Names(m.PlanOf(0))[0], "House_0") << "the person keeps its own plan";
    ASSERT_EQ(m.squareLogs.plans.size(), 1u) << "only the person's plan is sent";
    for (int seat : {1, 3}) {
      const Plan& plan = m.PlanOf(seat);
      const std::vector<std::string> names = Names(plan);
      if (std::string(c.level) == "medium") {
        EXPECT_EQ(names[0], "Business_0");
        EXPECT_EQ(names[1], "House_0");
        EXPECT_TRUE(names[2] == "Books_0" || names[2].empty()) << names[2];
        EXPECT_EQ(names[3], "");
        EXPECT_EQ(names[4], "");
      } else {
        EXPECT_EQ(names, std::string(c.level) == "easy" ? none : hard) << seat;
      }
      for (const PlanItemData& item : plan) {
        EXPECT_EQ(item.itemType, "") << "a bot's entry has only its category and name";
        EXPECT_EQ(item.itemIndex, 0);
        if (!item.IsEmpty()) {
          EXPECT_EQ(item.itemName, std::string(ToString(CategoryType(item.itemCategoryIndex))) + "_0");
        }
      }
    }
  }
}

// Medium's third slot is Books when a draw from 0 to 99 is even. The draw is predicted from a copy
// of the random source taken as the driver starts each bot's plan.
TEST(BotPurchasePlanLogic, MediumPlansBooksOnAnEvenCoin) {
  std::set<bool> seen;
  for (uint64_t seed : {1, 2, 3}) {
    PlanBots m(10, {true, true, true, true}, seed);
    ASSERT_NE(m.Window(), nullptr);
    std::map<int, bool> even;
    m.w->botPlanner = [&](PurchasePlanWindow& window, int seat) {
      RandomSource copy = m.t->Rng();
      even[seat] = copy.Range(0, 100) % 2 == 0;
      return BotScript::PurchasePlan(&window);
    };
    ASSERT_TRUE(m.w->DoneButton()->Press());
    ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady(); }, 8));
    ASSERT_EQ(even.size(), 3u);
    for (auto [seat, books] : even) {
      EXPECT_EQ(Names(m.PlanOf(seat))[2], books ? "Books_0" : "") << "seed " << seed << " seat " << seat;
      seen.insert(books);
    }
  }
  EXPECT_EQ(seen, (std::set<bool>{true, false})) << "the coin falls both ways";
}

TEST(BotPurchasePlanLogic, TheUsersSeatPlayedByAComputerPlayerPlansAtItsOwnStrengthAndTheBotsAtTheCounters) {
  PlanBots m(0, {true, true, true, false});
  BotScript::PlayForPerson(*m.spine.seats[0], BotLevel::Hard);
  // Nobody touches the screen: the mentor's bubble and the plan are left to the driver.
  ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady(); }, 12));
  EXPECT_EQ(Names(m.PlanOf(0)), (std::vector<std::string>{"Books_0", "Business_0", "House_0", "Car_0", "Mobile_0"}));
  EXPECT_EQ(Names(m.PlanOf(1)), std::vector<std::string>(5, "")) << "the counter says easy";
  EXPECT_EQ(Names(m.PlanOf(2)), std::vector<std::string>(5, ""));
  EXPECT_EQ(m.gm().CurrentPlayerNumber(), 0) << "the turns have begun";
  EXPECT_EQ(m.canvas->node()->FindOrNull("PurchasePlanWindow"), nullptr);
}

}  // namespace
}  // namespace coinpath::test
