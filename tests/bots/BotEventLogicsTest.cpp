// The computer players' answers to the chance card, the challenge and the bridge: what each strength
// presses and when, on real windows opened for a bot seat of a Training match, and the strength
// taken from the saved Training counter afresh at every decision.
#include <gtest/gtest.h>

#include <set>

#include "../events/SquareFixture.h"
#include "bots/BotChallengeLogic.h"
#include "bots/BotLogic.h"
#include "events/BridgeWindow.h"
#include "events/BuyWindow.h"
#include "events/ChallengeWindow.h"
#include "events/ChanceWindow.h"
#include "events/NumbersTween.h"
#include "platform/Clock.h"
#include "service/SaveLoad.h"

namespace coinpath::test {
namespace {

// A saved Training counter for each strength.
int ScoreFor(BotLevel level) { return level == BotLevel::Easy ? 0 : level == BotLevel::Medium ? 10 : 30; }

// A Training match on the short board of every square, played up to the turn of computer player
// seat 1; its wheel is left unspun so the test opens the square's window itself.
struct BotTurnMatch : SquareMatch {
  // The counter is written after the base has built the match and before the bot gets its turn, so
  // the strength is in place for the first decision.
  explicit BotTurnMatch(BotLevel level, uint64_t seed = 11)
      : SquareMatch(PlayMode::Training, {true, true, false, false}, "english", seed) {
    SaveLoad::gameData().winningScore = ScoreFor(level);
    BotTurn();
  }
  // Runs until seat 1 has the turn again.
  void BotTurn() {
    // Begins the turns only if nobody can play yet; a match already under way goes on from the
    // current seat. That lets a test call this again to reach the bot's next turn.
    if (!Current() || !Current()->IsMyTurn()) BeginTurns();
    // Ends at most four turns, so a match that never reaches seat 1 fails the assertion below
    // instead of looping for ever.
    for (int turns = 0; turns < 4 && gm().CurrentPlayerNumber() != 1; ++turns) FinishTurn();
    ASSERT_EQ(gm().CurrentPlayerNumber(), 1);
    ASSERT_TRUE(Current()->isBot);
    Current()->StopAllRoutines();  // the bot's spin of the wheel
  }
  // Opens the window of `type`; returns once it is shown (its bot routine has just started).
  template <class W>
  W* Show(CellType type, const std::function<void(W&)>& before = {}) {
    // One step after the request the window is looked up, and null comes back if it is not of the
    // type asked for. The callback runs before the wait for showing, so cards set in it are there
    // before the bot's routine reads them.
    canvas->ShowWindow(type);
    t->Step();
    auto* w = dynamic_cast<W*>(OpenWindow());
    if (!w) return nullptr;
    if (before) before(*w);
    t->RunUntil([&] { return w->startedShowing; }, 2);
    // The zero point for later waits. Pauses are counted from showing, not from the request, so
    // the opening time does not shift them.
    shownAt = Time::time();
    return w;
  }
  // Runs until `seconds` after the window was shown.
  void RunToAfterShow(double seconds) { t->RunFor(seconds - (Time::time() - shownAt)); }
  double shownAt = 0;
};

// --- chance ---------------------------------------------------------------------------------------

ChanceCard Card(ChanceType type, int value) {
  // Only the kind and the value differ between cases; the rest is filler that stays the same.
  ChanceCard c;
  c.cardID = 40;
  c.chanceType = type;
  c.value = value;
  c.text = "chance_card_car_wash";
  c.sprite = Sprite{"chance_car_wash", nullptr};
  return c;
}

// The button a case expects, told from its effect on the money, the hold or the open window, as
// the test does not watch the press itself.
enum class Pressed { Ok, Wallet, Hold, Savings };

TEST(BotChanceLogic, EachStrengthPressesItsButtonAfterItsPause) {
  struct Case {
    const char* what;
    BotLevel level;
    ChanceCard card;
    bool holding;
    Pressed pressed;
    double pause;
  } cases[] = {
      {"easy takes a gain into the wallet though it could hold", BotLevel::Easy, Card(ChanceType::FixedValue, 100), false,
       Pressed::Wallet, 2},
      {"easy presses OK on a discount card", BotLevel::Easy, Card(ChanceType::DiscountPercentage, 50), false, Pressed::Ok, 2},
      {"medium presses OK on a discount card", BotLevel::Medium, Card(ChanceType::DiscountPercentage, 50), false,
       Pressed::Ok, 1},
      {"medium already holding takes the wallet", BotLevel::Medium, Card(ChanceType::FixedValue, 100), true,
       Pressed::Wallet, 1},
      {"hard holds a gain", BotLevel::Hard, Card(ChanceType::FixedValue, 100), false, Pressed::Hold, 1},
      {"hard already holding takes the wallet", BotLevel::Hard, Card(ChanceType::FixedValue, 100), true, Pressed::Wallet,
       1},
      {"easy pays a cost from savings", BotLevel::Easy, Card(ChanceType::FixedValue, -30), false, Pressed::Savings, 2},
      {"medium pays a cost from savings", BotLevel::Medium, Card(ChanceType::FixedValue, -30), false, Pressed::Savings, 1},
      {"hard pays a cost from savings", BotLevel::Hard, Card(ChanceType::FixedValue, -30), false, Pressed::Savings, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BotTurnMatch m(c.level);
    PlayerScript* seat = m.Current();
    // Done before the balances are set, so whatever holding does to them is overwritten and each
    // case starts at 100 and 100.
    if (c.holding) seat->HoldMoney(50);
    m.SetMoney(100, 100);
    // Hands the window a single card, so the case does not depend on which card is drawn.
    auto* w = m.Show<ChanceWindow>(CellType::Chance, [&](ChanceWindow& w) { w.UseCards({c.card}); });
    ASSERT_NE(w, nullptr);
    m.RunToAfterShow(c.pause - 0.1);
    EXPECT_EQ(m.Inv()->Cash(), 100) << "nothing pressed before the pause is over";
    EXPECT_EQ(m.Inv()->Savings(), 100);
    EXPECT_EQ(seat->holdingMoney, c.holding);
    m.RunToAfterShow(c.pause + 0.1);
    // From 100 in each account, a gain of 100 makes the wallet 200 or is held while the wallet
    // stays at 100, and a cost of 30 leaves savings at 70. A discount card moves no money here, so
    // the shop it opens is the evidence.
    switch (c.pressed) {
      case Pressed::Wallet:
        EXPECT_EQ(m.Inv()->Cash(), 200);
        EXPECT_EQ(seat->holdMoneyAmount, c.holding ? 50 : 0) << "the hold stays as it was";
        break;
      case Pressed::Hold:
        EXPECT_EQ(m.Inv()->Cash(), 100);
        EXPECT_TRUE(seat->holdingMoney);
        EXPECT_EQ(seat->holdMoneyAmount, 100);
        break;
      case Pressed::Savings: EXPECT_EQ(m.Inv()->Savings(), 70); break;
      case Pressed::Ok: EXPECT_NE(dynamic_cast<BuyWindow*>(m.OpenWindow()), nullptr) << "the discounted shop"; break;
    }
    // A discount card leads on to the shop, so the chance window does not have to be done in that
    // case.
    EXPECT_TRUE(w->isDone || c.pressed == Pressed::Ok);
    EXPECT_TRUE(m.Logged("Luck").empty() && m.Logged("HoldMoney").empty()) << "a bot's decisions are not logged";
  }
}

// The medium strength draws for holding only when the seat could hold; the hard one never draws.
// So with the seat already holding, medium leaves the random source exactly where hard leaves it.
TEST(BotChanceLogic, MediumDrawsForHoldingOnlyWhenTheSeatCouldHold) {
  for (bool holding : {true, false}) {
    // One slot for each strength: medium writes index 0 and hard index 1.
    int next[2] = {};
    for (BotLevel level : {BotLevel::Medium, BotLevel::Hard}) {
      BotTurnMatch m(level);
      if (holding) m.Current()->HoldMoney(50);
      ASSERT_NE(m.Show<ChanceWindow>(CellType::Chance,
                                     [](ChanceWindow& w) { w.UseCards({Card(ChanceType::FixedValue, 100)}); }),
                nullptr);
      m.RunToAfterShow(1.1);
      // Reads the random source after the decision. Both matches start from the same seed, so
      // equal numbers mean that both strengths used up the same number of draws.
      next[level == BotLevel::Hard] = m.t->Rng().Range(0, 1 << 30);
    }
    // Equality is expected exactly when the seat was already holding. The range is so wide that a
    // chance match after a differing number of draws is very unlikely.
    EXPECT_EQ(next[0] == next[1], holding) << (holding ? "no draw when holding already" : "a draw when it could hold");
  }
}

TEST(BotChanceLogic, WithNoButtonShownNothingIsPressed) {
  BotTurnMatch m(BotLevel::Hard);
  auto* w = m.Show<ChanceWindow>(CellType::Chance,
                                 [](ChanceWindow& w) { w.UseCards({Card(ChanceType::FixedValue, 100)}); });
  ASSERT_NE(w, nullptr);
  // Hidden after the window is shown but before the pause of 1 s ends, so the routine is already
  // running when it finds nothing to press.
  for (ui::Button* b : {w->OkButton(), w->WalletButton(), w->SavingsButton(), w->HoldButton()}) b->node()->SetActive(false);
  const int cash = m.Inv()->Cash();
  m.RunToAfterShow(3);
  EXPECT_FALSE(w->isDone);
  EXPECT_FALSE(m.Current()->holdingMoney);
  EXPECT_EQ(m.Inv()->Cash(), cash);
  // The same window is still open, so the turn has not moved on without a press.
  EXPECT_EQ(m.OpenWindow(), w);
}

// --- the strength, read at every decision -----------------------------------------------------------

TEST(BotLogic, TheSavedTrainingCounterGivesTheStrength) {
  // The pairs 9 and 10, and 29 and 30, pin the first counter of the medium and of the hard
  // strength.
  const std::pair<int, BotLevel> cases[] = {{0, BotLevel::Easy},    {9, BotLevel::Easy},  {10, BotLevel::Medium},
                                            {29, BotLevel::Medium}, {30, BotLevel::Hard}, {75, BotLevel::Hard}};
  for (auto [score, level] : cases) EXPECT_EQ(BotLogic::LevelFor(score), level) << score;
}

TEST(BotLogic, AChangeOfTheCounterBetweenTwoDecisionsOfOneMatchTakesEffectAtOnce) {
  const auto gain = [](ChanceWindow& w) { w.UseCards({Card(ChanceType::FixedValue, 100)}); };
  // Goes from easy to hard, from hard down to medium, and from 29 to 10, which stays medium. A
  // strength kept from the first decision would fail the first two.
  for (auto [first, second] : {std::pair{9, 30}, std::pair{30, 29}, std::pair{29, 10}}) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
    BotTurnMatch m(BotLevel::Easy);
    PlayerScript* bot = m.Current();
    PlayerInventory* inv = bot->Inventory();
    const int counters[] = {first, second};
    for (int counter : counters) {
      SaveLoad::gameData().winningScore = counter;
      const bool easy = BotLogic::LevelFor(counter) == BotLevel::Easy;
      // Clears a hold left from the first round; otherwise the seat could not hold the second gain
      // and a hard bot would take the wallet.
      bot->holdingMoney = false;
      const int cash = inv->Cash();
      ASSERT_NE(m.Show<ChanceWindow>(CellType::Chance, gain), nullptr);
      // At 1.1 s the pause of 1 s is over and the easy one of 2 s is not, so this moment tells
      // easy from the other two.
      m.RunToAfterShow(1.1);
      // Easy has not pressed yet at 1.1 s; medium and hard have, and hard always holds.
      EXPECT_EQ(inv->Cash() != cash || bot->holdingMoney, !easy);
      if (BotLogic::LevelFor(counter) == BotLevel::Hard) {
        EXPECT_TRUE(bot->holdingMoney);
      }
      m.RunToAfterShow(2.2);
      EXPECT_TRUE(inv->Cash() != cash || bot->holdingMoney) << "pressed by 2 s at every strength";
      // The turn has to leave the bot first. While it still had the turn, the next call would find
      // seat 1 current and return at once.
      ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != bot; }, 6));
      m.BotTurn();
    }
  }
}

// --- challenge ------------------------------------------------------------------------------------

struct ChallengeBot : BotTurnMatch {
  using BotTurnMatch::BotTurnMatch;
  // Shows the challenge with `amount` on display and keeps it there once the bot presses Start.
  ChallengeWindow* Play(int amount) {
    w = Show<ChallengeWindow>(CellType::Challenge);
    if (!w) return nullptr;
    // Sets the shown number and the next one alike, so the display holds the test's amount when
    // the bot presses Start.
    w->numbersTween->amount = w->numbersTween->nextAmount = amount;
    // A begin time above zero is the sign that Start was pressed. The number is then stopped, so
    // each reading the bot makes gives the same amount.
    t->RunUntil([&] { return w->beginTime > 0; }, 3);
    begunAt = Time::time();
    w->numbersTween->Stop();
    return w.get();
  }
  // Runs until the window has closed (the prize paid).
  bool Closed() { return t->RunUntil([&] { return !w || w->isDone; }, 15); }
  Weak<ChallengeWindow> w;
  double begunAt = 0;
};

// An amount of 100 is not above the limit, so the bot reads on to its tenth try; 105 is above it
// and stops the game at the first reading. With the first reading at 0 s and the tenth at 8.1 s,
// the nine gaps come to 0.9 s each.
TEST(BotChallengeLogic, StartsAfterOneSecondAndStopsAboveOneHundredOrAtTheTenthReading) {
  struct Case {
    int amount;
    int readings;
    double stopsAfter;
  } cases[] = {{100, 10, 8.1}, {85, 10, 8.1}, {105, 1, 0}, {120, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    ChallengeBot m(BotLevel::Easy);
    ASSERT_NE(m.Play(c.amount), nullptr);
    EXPECT_NEAR(m.begunAt - m.shownAt, 1.0, 0.02) << "Start after waitTime";
    const int cash = m.Inv()->Cash();
    ASSERT_TRUE(m.t->RunUntil([&] { return m.w->won; }, 10));
    EXPECT_NEAR(Time::time() - m.begunAt, c.stopsAfter, 0.02);
    EXPECT_FALSE(m.w->Lost());
    // The log has one such line for each reading, which makes the number of readings visible from
    // outside.
    EXPECT_EQ(m.t->Log().Count("Current got =>" + std::to_string(c.amount)), c.readings);
    EXPECT_EQ(m.t->Log().Count("You got =>" + std::to_string(c.amount)), 1);
    ASSERT_TRUE(m.Closed());
    EXPECT_EQ(m.Inv()->Cash(), cash + c.amount) << "easy takes the prize into the wallet";
  }
}

TEST(BotChallengeLogic, TheStepsToSaveComeFromTheSavings) {
  TestApp t(3);
  auto scope = t.Enter();
  // The values on each side of a limit: 5 still gives three steps, 10 gives two, 20 gives one and
  // 29 is the last fixed answer.
  const std::pair<int, int> fixed[] = {{0, 3}, {1, 3}, {5, 3}, {10, 2}, {11, 2}, {20, 1}, {25, 1}, {29, 1}};
  for (auto [savings, steps] : fixed) EXPECT_EQ(BotChallengeLogic::SavingSteps(savings), steps) << savings;
  // From 30 on the answer is drawn, so 40 results are gathered and the set must hold both 1 and 2
  // and nothing else.
  for (int savings : {30, 31, 500}) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) seen.insert(BotChallengeLogic::SavingSteps(savings));
    EXPECT_EQ(seen, (std::set<int>{1, 2})) << savings;
  }
}

// Each step saves 10 of the prize. Savings of 5 mean three steps, so 30 of the 110 is saved and
// the wallet goes from 50 to 130; savings of 140 mean one or two steps, so either 10 or 20 is
// accepted.
TEST(BotChallengeLogic, HardSavesPartOfThePrizeByItsSavings) {
  struct Case {
    int savings;
    std::set<int> saved;
  } cases[] = {{0, {30}}, {5, {30}}, {25, {10}}, {29, {10}}, {30, {10, 20}}, {140, {10, 20}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savings);
    ChallengeBot m(BotLevel::Hard);
    m.SetMoney(50, c.savings);
    ASSERT_NE(m.Play(110), nullptr);
    ASSERT_TRUE(m.Closed());
    const int saved = m.Inv()->Savings() - c.savings;
    EXPECT_TRUE(c.saved.count(saved)) << saved;
    // What is not saved goes to the wallet, so the whole prize is accounted for whichever number
    // of steps was drawn.
    EXPECT_EQ(m.Inv()->Cash(), 50 + 110 - saved);
  }
}

TEST(BotChallengeLogic, EasyTakesTheWalletHardTheSavingsAndMediumTossesACoin) {
  auto keep = [](BotLevel level, uint64_t seed) {
    ChallengeBot m(level, seed);
    // Savings start at zero, so a balance above zero at the end can only have come from the prize.
    m.SetMoney(50, 0);
    // A game that does not start or close gives a third word, which matches neither expected
    // answer and so fails the comparison.
    if (!m.Play(110) || !m.Closed()) return std::string("stalled");
    return std::string(m.Inv()->Savings() > 0 ? "savings" : "wallet");
  };
  std::set<std::string> medium;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    EXPECT_EQ(keep(BotLevel::Easy, seed), "wallet");
    EXPECT_EQ(keep(BotLevel::Hard, seed), "savings");
    medium.insert(keep(BotLevel::Medium, seed));
  }
  // Six seeds have to produce both answers, which shows that medium does not always choose the
  // same one.
  EXPECT_EQ(medium, (std::set<std::string>{"savings", "wallet"}));
}

// --- bridge ---------------------------------------------------------------------------------------

int LinesSaying(BotTurnMatch& m, const std::string& text) {
  // Counts lines equal to the text, so longer lines that merely contain it do not add to the
  // number.
  int n = 0;
  for (const LogLine& line : m.t->Log().Lines()) n += line.text == text;
  return n;
}

// All cases begin on square 3 with 100. Going back costs 20 and ends on square 1 with 80 left;
// going forward is free and ends on square 5. The strength makes no difference, only whether the
// backward move was used.
TEST(BotBridgeLogic, TheFirstBridgeGoesBackAndEveryLaterOneForward) {
  struct Case {
    BotLevel level;
    bool usedBackward;
    int cashAfter, square;
  } cases[] = {{BotLevel::Easy, false, 80, 1}, {BotLevel::Medium, false, 80, 1}, {BotLevel::Hard, false, 80, 1},
               {BotLevel::Easy, true, 100, 5},  {BotLevel::Hard, true, 100, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.level)) + (c.usedBackward ? " after the backward move" : " first bridge"));
    BotTurnMatch m(c.level);
    // Set before the window opens, because the choice depends on it.
    m.Current()->UsedStepBackward = c.usedBackward;
    m.StandOn(3);
    m.SetMoney(100, 0);
    Weak<BridgeWindow> w = m.Show<BridgeWindow>(CellType::Bridge);
    ASSERT_TRUE(w);
    EXPECT_EQ(LinesSaying(m, "Bridge"), 1);
    m.RunToAfterShow(0.9);
    EXPECT_FALSE(w->isDone) << "the choice waits 1 s";
    m.RunToAfterShow(1.1);
    EXPECT_TRUE(!w || w->isDone);
    // True in every case: the first bridge sets it by going back, and the later ones start with it
    // set.
    EXPECT_TRUE(m.Current()->UsedStepBackward);
    EXPECT_EQ(m.Inv()->Cash(), c.cashAfter);
    // Waits until the piece has stopped and another window is open, so the square is read at the
    // end of the move and not on the way.
    m.t->RunUntil([&] { return !m.Current()->Mover()->moving && m.OpenWindow() && m.OpenWindow() != w.get(); }, 8);
    EXPECT_EQ(m.Current()->Mover()->CurrentCellIndex(), c.square);
  }
}

// --- outside Training -----------------------------------------------------------------------------

TEST(BotEventLogics, FamilyChanceChallengeAndBridgeWindowsNeverStartABotRoutine) {
  for (CellType type : {CellType::Chance, CellType::Challenge, CellType::Bridge}) {
    SquareMatch m(PlayMode::Family);
    m.BeginTurns();
    m.Current()->isBot = true;  // a flag only Training sets; the windows ask for the mode too
    m.StandOn(3);
    m.SetMoney(100, 100);
    m.canvas->ShowWindow(type);
    m.t->Step();
    // The chance window gets a known gain, so a press for the wallet would show as more cash and
    // other presses as a finished window.
    if (auto* chance = dynamic_cast<ChanceWindow*>(m.OpenWindow()))
      chance->UseCards({Card(ChanceType::FixedValue, 100)});
    m.t->RunFor(4);
    Window* w = m.OpenWindow();
    ASSERT_NE(w, nullptr) << ToString(type);
    EXPECT_FALSE(w->IsDone()) << ToString(type);
    if (auto* challenge = dynamic_cast<ChallengeWindow*>(w)) {
      // Zero means that Start was not pressed, which an open window alone would not prove.
      EXPECT_EQ(challenge->beginTime, 0) << "never started";
    }
    EXPECT_FALSE(m.Current()->UsedStepBackward);
    EXPECT_EQ(m.Inv()->Cash(), 100) << ToString(type);
  }
}

}  // namespace
}  // namespace coinpath::test
