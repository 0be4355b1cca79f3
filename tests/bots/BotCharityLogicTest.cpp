// Whether and how much a computer player gives on a Charity square: the draw against each
// strength's value (a draw equal to it declines), the amount by total money, the first or second
// cause, and when the window closes.
#include <gtest/gtest.h>

#include "BotFixture.h"
#include "bots/BotCharityLogic.h"
#include "events/CharityWindow.h"

namespace coinpath::test {
namespace {

// Each row fixes a bot's strength, money and next random draw, then says what it should give and
// when its window should close. The parameterised test opens the Charity window first and reseeds
// the random source before the window starts showing, so the forced draw is still unspent when the
// bot decides. The later test adds a second forced draw for the cause, which has to wait until the
// amount is set.
struct CharityCase {
  const char* name;
  int winningScore;
  int cash, savings;
  int draw;          // the draw from 1 to 99
  int given;         // 0: nothing given
  double closesAt;   // seconds after the window shows
  std::vector<std::string> logged, notLogged;
};

// The rows sit on both sides of each limit. Counters 9, 10, 29 and 30 are the edges of the
// strengths; totals of 199 and 200 separate gifts of 50 and 100, 99 and 100 separate 30 and 50,
// and 59 is too little for a gift although the draw was passed.
const CharityCase kCases[] = {
    {"EasyDeclinesAtItsValueFifty", 0, 300, 0, 50, 0, 1.0,
     {"BOT Charity PlayEase=>", "chance =>50", "chanceValue 50"}, {"BOT Charity mony=>"}},
    {"EasyGivesAboveFifty", 9, 300, 0, 51, 100, 2.0, {"BOT Charity mony=>300", "BOT Charity donate 100 "}, {}},
    {"MediumDeclinesAtItsValueTwentyFive", 10, 300, 0, 25, 0, 1.0,
     {"BOT Charity PlayMedium=>", "chance =>25", "chanceValue 25"}, {"BOT Charity mony=>"}},
    {"MediumGivesFiftyFromATotalOf199", 29, 150, 49, 26, 50, 2.0,
     {"BOT Charity mony=>199", "BOT Charity donate 50 "}, {}},
    {"HardDeclinesOnlyAtOne", 30, 300, 0, 1, 0, 1.0, {"BOT Charity PlayMedium=>", "chanceValue 1"},
     {"BOT Charity mony=>"}},
    {"HardGivesAHundredFrom200", 30, 120, 80, 2, 100, 2.0, {"BOT Charity donate 100 "}, {}},
    {"HardGivesFiftyFrom100", 30, 100, 0, 99, 50, 2.0, {"BOT Charity donate 50 "}, {}},
    {"HardGivesThirtyFrom99", 30, 99, 0, 40, 30, 2.0, {"BOT Charity donate 30 "}, {}},
    {"HardGivesThirtyFrom60", 30, 60, 0, 40, 30, 2.0, {"BOT Charity donate 30 "}, {}},
    {"HardWith59FindsNoAmountAndClosesASecondLater", 30, 59, 0, 40, 0, 2.0, {"BOT Charity mony=>59"},
     {"BOT Charity donate", "charity "}},
};

class BotGives : public ::testing::TestWithParam<CharityCase> {};

TEST_P(BotGives, AsTheDrawAndItsMoneySay) {
  const CharityCase& c = GetParam();
  BotMatch m(c.winningScore);
  m.SetMoney(c.cash, c.savings);
  m.canvas->ShowWindow(CellType::Charity);
  m.NextDraw(1, 100, c.draw);
  Weak<CharityWindow> window = dynamic_cast<CharityWindow*>(m.OpenWindow());
  ASSERT_TRUE(window);
  ASSERT_TRUE(m.t->RunUntil([&] { return window->startedShowing; }, 1));
  // Looks 0.1 s before and 0.1 s after the expected close, so closing too early fails as well as
  // too late.
  m.t->RunFor(c.closesAt - 0.1);
  EXPECT_FALSE(window->IsDone());
  m.t->RunFor(0.2);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsDone());

  EXPECT_TRUE(m.Logged("chance =>" + std::to_string(c.draw)));
  EXPECT_EQ(m.Inv()->TotalDonations(), c.given);
  EXPECT_EQ(m.Inv()->TotalMoney(), c.cash + c.savings - c.given);
  if (c.given) {
    EXPECT_EQ(window->amount, c.given);
    EXPECT_LT(window->charityOptionIndex, 2) << "a bot never picks the third cause";
    EXPECT_EQ(m.LinesStarting("charity ").size(), 1u);
  }
  for (const auto& line : c.logged) EXPECT_TRUE(m.Logged(line)) << line;
  for (const auto& line : c.notLogged) EXPECT_FALSE(m.Logged(line)) << line;
  // Counters of 10 and more share one log line, so the hard rows expect the medium text too.
  EXPECT_TRUE(m.Logged(c.winningScore < 10 ? "BOT Charity PlayEase=>" : "BOT Charity PlayMedium=>"));
}

INSTANTIATE_TEST_SUITE_P(BotCharityLogic, BotGives, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BotCharityLogic, TheCauseIsTheFirstOrTheSecondWithEqualChance) {
  for (int cause : {0, 1}) {
    BotMatch m(30);
    m.SetMoney(300, 0);
    m.canvas->ShowWindow(CellType::Charity);
    m.NextDraw(1, 100, 50);
    Weak<CharityWindow> window = dynamic_cast<CharityWindow*>(m.OpenWindow());
    ASSERT_TRUE(window);
    // The draw of 50 beats the hard strength's value of 1, and a total of 300 gives 100. Reseeding
    // before the amount is set could spend the forced value on the wrong draw.
    ASSERT_TRUE(m.t->RunUntil([&] { return window->amount == 100; }, 2));
    m.NextDraw(0, 2, cause);
    ASSERT_TRUE(m.t->RunUntil([&] { return !window || window->IsDone(); }, 2));
    EXPECT_EQ(window->charityOptionIndex, cause);
  }
}

}  // namespace
}  // namespace coinpath::test
