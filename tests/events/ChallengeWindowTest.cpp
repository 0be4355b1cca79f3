// The challenge: the prizes it can show, stopping in time or running out of it, the savings panel's
// steps and cap, the money and logs of each ending, what a deciding device sends online and a
// watching device replays, and the kept window taken back for the next visit.
#include <gtest/gtest.h>

#include <set>

#include "EventsFixture.h"
#include "SquareFixture.h"
#include "events/ChallengeWindow.h"
#include "events/NumbersTween.h"
#include "events/SavingsWindow.h"
#include "match/PlayerScore.h"
#include "platform/Random.h"

namespace coinpath::test {
namespace {

// Plays the challenge from Start to its payout and checks the amounts, panels, logs and relayed
// calls. A run goes through ChallengeMatch: Start opens the window and must come first, because
// the other helpers work on the window it stores. StopAfter then presses the one button twice, to
// begin and to stop, and the prize goes from the win panel to the wallet or is split in the
// savings panel. The online tests record the calls of a deciding device through a RelayLink, and
// one of them feeds that record to a watching match. This first test covers the draw behind the
// amounts: nine values from 80 to 120.
TEST(NumbersTween, EveryAmountIsAMultipleOfFiveFrom80To120AndEachComes) {
  TestApp t(5);
  auto scope = t.Enter();
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int a = NumbersTween::DrawAmount();
    ASSERT_EQ(a % 5, 0);
    ASSERT_GE(a, 80);
    ASSERT_LE(a, 120);
    seen.insert(a);
  }
  EXPECT_EQ(seen.size(), 9u);
}

// The defaults seat two players in a family match, while the online tests pass four. N finds nodes
// by path below the open window, so a path starts with a panel's name.
struct ChallengeMatch : SquareMatch {
  explicit ChallengeMatch(PlayMode mode = PlayMode::Family, std::array<bool, 4> seats = {true, true, false, false})
      : SquareMatch(mode, seats) {}
  // Turns must have begun before the window opens, since it plays for the player whose turn it is.
  ChallengeWindow* Start() {
    BeginTurns();
    w = Open<ChallengeWindow>(CellType::Challenge);
    return w;
  }
  // Presses Start with `prize` as the amount shown until the first flip, then Stop after `seconds`.
  void StopAfter(double seconds, int prize) {
    EXPECT_TRUE(Press(w->MyButton()->node()));
    // Both the shown and the next amount are overwritten after Start. This holds until a flip
    // draws again, so tests that name an exact prize stop within half a second, and the longer
    // runs read moneyAcquired or leave the prize unchecked.
    w->numbersTween->amount = w->numbersTween->nextAmount = prize;
    t->RunFor(seconds);
    Press(w->MyButton()->node());
    // Leaves time for the win or lose panel to appear after the stop.
    t->RunFor(1.3);
  }
  Node* N(const std::string& path) { return w->node()->Find(path); }
  bool TurnPassed(PlayerScript* seat) {
    // Waits up to six seconds and returns as soon as another seat is ready. CurrentReady is asked
    // first, so Current() is compared only when there is a player in turn.
    return t->RunUntil([&] { return CurrentReady() && Current() != seat; }, 6);
  }
  ChallengeWindow* w = nullptr;
};

TEST(ChallengeWindow, StopInTimeWinsTheAmountShownAndTheBarRunningOutLoses) {
  // The stops at 9.9 and 10.3 seconds lie on either side of the time limit, so a limit that moves
  // noticeably fails one of them.
  struct Case {
    double stopAt;
    bool wins;
  } cases[] = {{0.5, true}, {9.9, true}, {10.3, false}};
  for (const auto& c : cases) {
    ChallengeMatch m;
    ASSERT_NE(m.Start(), nullptr);
    int cash = m.Inv()->Cash(), savings = m.Inv()->Savings();
    EXPECT_TRUE(m.Press(m.w->MyButton()->node()));
    EXPECT_EQ(SquareMatch::TextOf(m.N("Panel/MyButton/Text")), "Stop");
    m.t->RunFor(c.stopAt);
    // The amount is read just before Stop, because the number keeps flipping until then and the
    // prize must be what the player saw.
    int shown = m.w->numbersTween->GetAmount();
    // The result of this press is left unchecked: in the 10.3 row the time has already run out and
    // the press must simply change nothing.
    m.Press(m.w->MyButton()->node());
    m.t->RunFor(1.3);
    EXPECT_EQ(SquareMatch::Shown(m.w->winWindow), c.wins) << c.stopAt;
    EXPECT_EQ(SquareMatch::Shown(m.w->loseWindow), !c.wins) << c.stopAt;
    if (c.wins) {
      EXPECT_EQ(m.w->moneyAcquired, shown);
      EXPECT_NE(m.w->messageText->text.find("<color=#4C915A>" + std::to_string(shown) + "</color>"), std::string::npos);
      EXPECT_TRUE(m.Press(m.N("WinWindow/Panel/ToWallet")));
      EXPECT_EQ(m.Inv()->Cash(), cash + shown);
      ASSERT_EQ(m.Logged("Challenge").size(), 1u);
      EXPECT_EQ(m.Logged("Challenge")[0].amount, shown);
      EXPECT_EQ(m.Logged("Challenge")[0].account, AccountType::Wallet);
    } else {
      EXPECT_FALSE(m.w->Won()) << "Stop after the time ran out wins nothing";
      EXPECT_GE(m.Played(SFXType::BadJingle), 1);
      EXPECT_TRUE(m.Press(m.N("LoseWindow/Panel/OK")));
      EXPECT_EQ(m.Inv()->Cash(), cash);
      // A loss is logged too, with amount 0 and no account, so each challenge leaves one entry
      // however it ends.
      ASSERT_EQ(m.Logged("Challenge").size(), 1u);
      EXPECT_EQ(m.Logged("Challenge")[0].amount, 0);
      EXPECT_EQ(m.Logged("Challenge")[0].account, AccountType::Null);
    }
    EXPECT_EQ(m.Inv()->Savings(), savings);
    // Reading the seat after the closing press still gives the player who just finished, as the
    // turn passes a little later.
    PlayerScript* seat = m.Current();
    EXPECT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != seat; }, 6)) << "the turn passed on";
  }
}

TEST(ChallengeWindow, TheSavingsPanelStepsByTenUpToThePrizeAndSplitsIt) {
  ChallengeMatch m;
  ASSERT_NE(m.Start(), nullptr);
  int cash = m.Inv()->Cash(), savings = m.Inv()->Savings();
  m.StopAfter(0.5, 85);
  ASSERT_EQ(m.w->moneyAcquired, 85);
  EXPECT_TRUE(m.Press(m.N("WinWindow/Panel/ToSavings")));
  m.t->RunFor(0.5);
  SavingsWindow* panel = m.w->GetSavingsWindow();
  EXPECT_TRUE(SquareMatch::Shown(panel));
  EXPECT_EQ(panel->pointsText->text, "Points  <color=#FDE582>85</color>");
  // Eight steps of ten reach 80. The ninth would make 90 and stops at the prize of 85, and a tenth
  // changes nothing. Stepping down then goes from 85 to 75: the steps count from the cap and do
  // not snap back to a multiple of ten.
  for (int i = 0; i < 8; ++i) m.Press(m.N("SavingsWindow/Panel/Increase"));
  EXPECT_EQ(panel->savingPoints, 80);
  m.Press(m.N("SavingsWindow/Panel/Increase"));
  EXPECT_EQ(panel->savingPoints, 85) << "the cap is the prize";
  m.Press(m.N("SavingsWindow/Panel/Increase"));
  EXPECT_EQ(panel->savingPoints, 85);
  m.Press(m.N("SavingsWindow/Panel/Decrease"));
  EXPECT_EQ(panel->savingPoints, 75);
  EXPECT_EQ(SquareMatch::TextOf(m.N("SavingsWindow/Panel/SavingPointsText")), "75");
  // The preview: wallet + prize − saved, savings + saved, and the total.
  EXPECT_EQ(SquareMatch::TextOf(m.N("ProfileWindow/Panel/Wallet/Value")), std::to_string(cash + 10));
  EXPECT_EQ(SquareMatch::TextOf(m.N("ProfileWindow/Panel/Savings/Value")), std::to_string(savings + 75));
  // The total is the same for each split, because what leaves the wallet's share enters savings:
  // cash + 10 and savings + 75 make cash + savings + 85.
  EXPECT_EQ(SquareMatch::TextOf(m.N("ProfileWindow/Panel/Total/Value")), std::to_string(cash + savings + 85));
  // From 75, seven steps down reach 5, the eighth would give -5 and stops at 0, and the ninth
  // stays there.
  for (int i = 0; i < 9; ++i) m.Press(m.N("SavingsWindow/Panel/Decrease"));
  EXPECT_EQ(panel->savingPoints, 0) << "never below 0";

  // Cancelling goes back to the win panel and moves no money.
  EXPECT_TRUE(m.Press(m.N("SavingsWindow/Panel/Cancel")));
  m.t->RunFor(0.5);
  EXPECT_TRUE(SquareMatch::Shown(m.w->winWindow));
  EXPECT_FALSE(SquareMatch::Shown(panel));
  EXPECT_EQ(m.Inv()->Cash(), cash);
  EXPECT_EQ(m.Inv()->Savings(), savings);
  // The preview must not touch the inventory. Going back leaves the balances and the log as they
  // were before the panel opened.
  EXPECT_TRUE(m.Actions().empty());

  // Saving 30 of 85: 55 into the wallet, 30 into savings, logged as "Saved" and "Challenge".
  EXPECT_TRUE(m.Press(m.N("WinWindow/Panel/ToSavings")));
  m.t->RunFor(0.6);
  for (int i = 0; i < 3; ++i) m.Press(m.N("SavingsWindow/Panel/Increase"));
  int savedBefore = m.Current()->Score()->savedTimes;
  EXPECT_TRUE(m.Press(m.N("SavingsWindow/Panel/AddToSavings")));
  EXPECT_EQ(m.Inv()->Cash(), cash + 55);
  EXPECT_EQ(m.Inv()->Savings(), savings + 30);
  EXPECT_EQ(m.Current()->Score()->savedTimes, savedBefore + 1);
  ASSERT_EQ(m.Actions().size(), 2u);
  // The order and the split both matter: "Saved" comes first with 30, then "Challenge" with the 55
  // that reached the wallet. Together they make up the prize of 85.
  EXPECT_EQ(m.Actions()[0].type, "Saved");
  EXPECT_EQ(m.Actions()[0].amount, 30);
  EXPECT_EQ(m.Actions()[0].account, AccountType::Saving);
  EXPECT_EQ(m.Actions()[1].type, "Challenge");
  EXPECT_EQ(m.Actions()[1].amount, 55);
  EXPECT_EQ(m.Actions()[1].account, AccountType::Wallet);
  EXPECT_TRUE(m.w->IsDone());
  // The window is done but still there for a moment, so a second press could arrive. It must not
  // pay or log again.
  m.Press(m.N("SavingsWindow/Panel/AddToSavings"));
  EXPECT_EQ(m.Inv()->Cash(), cash + 55) << "paid once";
  EXPECT_EQ(m.Inv()->Savings(), savings + 30);
  EXPECT_EQ(m.Actions().size(), 2u);
}

TEST(ChallengeWindow, OnlineTheDecidingDeviceSendsEachStepAndAWatchingDeviceReplaysItWithoutMoney) {
  // The recorded calls are kept outside the block, because the deciding match and its link end
  // with it before the watching match is made.
  std::vector<RelayLink::Call> sent;
  int prize = 0;
  {
    ChallengeMatch decider(PlayMode::Online, {true, true, true, true});
    RelayLink link;
    ASSERT_NE(decider.Start(), nullptr);
    // Two and a half seconds let the number flip several times, so new amounts are sent. The prize
    // is then whatever was showing, so it is read from the window instead of assumed to be 95.
    decider.StopAfter(2.5, 95);
    prize = decider.w->moneyAcquired;
    decider.Press(decider.N("WinWindow/Panel/ToSavings"));
    decider.t->RunFor(0.6);
    decider.Press(decider.N("SavingsWindow/Panel/Increase"));
    decider.Press(decider.N("SavingsWindow/Panel/Increase"));
    sent = link.calls;
    EXPECT_EQ(link.Sent("RPC_ChallengeBegin").size(), 1u);
    EXPECT_EQ(link.Sent("RPC_StartFlipping").size(), 1u);
    EXPECT_GE(link.Sent("RPC_ChallengeSetNewAmount").size(), 2u);
    ASSERT_EQ(link.Sent("RPC_ChallengeShowWinWindow").size(), 1u);
    EXPECT_EQ(std::get<int32_t>(link.Sent("RPC_ChallengeShowWinWindow")[0].args[0]), prize);
    EXPECT_EQ(link.Sent("RPC_ChallengeShowSavingsWindow").size(), 1u);
    ASSERT_EQ(link.Sent("RPC_ChangeSavingsAmount").size(), 2u);
    // The call carries the new total and not the step: the second press sends 20. A watching
    // device can set the value without adding anything up.
    EXPECT_EQ(std::get<int32_t>(link.Sent("RPC_ChangeSavingsAmount")[1].args[0]), 20);
  }
  ChallengeMatch watcher(PlayMode::Online, {true, true, true, true});
  RelayLink link;
  // The role is set before the window opens, which is when the window learns whose turn it is.
  link.myTurn = false;
  ASSERT_NE(watcher.Start(), nullptr);
  ChallengeWindow* w = watcher.w;
  EXPECT_FALSE(w->isMyTurn);
  int cash = watcher.Inv()->Cash(), savings = watcher.Inv()->Savings();
  // The calls are replayed in the order they were sent, with a pause after each as between real
  // presses. The win call sets the prize that the savings panel is then limited by.
  for (const auto& call : sent) {
    if (call.name == "RPC_ChallengeBegin") w->RPC_ChallengeBegin();
    else if (call.name == "RPC_StartFlipping") w->numbersTween->RPC_StartFlipping();
    else if (call.name == "RPC_ChallengeSetNewAmount") w->numbersTween->RPC_ChallengeSetNewAmount(std::get<int32_t>(call.args[0]));
    else if (call.name == "RPC_ChallengeShowWinWindow") w->RPC_ChallengeShowWinWindow(std::get<int32_t>(call.args[0]));
    else if (call.name == "RPC_ChallengeShowSavingsWindow") w->RPC_ChallengeShowSavingsWindow();
    else if (call.name == "RPC_ChangeSavingsAmount") w->GetSavingsWindow()->RPC_ChangeSavingsAmount(std::get<int32_t>(call.args[0]));
    watcher.t->RunFor(0.6);
  }
  // No button was pressed on this side, so the label shows that the begin call alone puts the
  // window into play.
  EXPECT_EQ(SquareMatch::TextOf(watcher.N("Panel/MyButton/Text")), "Stop");
  EXPECT_EQ(w->moneyAcquired, prize);
  EXPECT_TRUE(SquareMatch::Shown(w->GetSavingsWindow()));
  EXPECT_EQ(SquareMatch::TextOf(watcher.N("SavingsWindow/Panel/SavingPointsText")), "20");
  EXPECT_EQ(watcher.Inv()->Cash(), cash);
  EXPECT_EQ(watcher.Inv()->Savings(), savings);
  EXPECT_TRUE(link.calls.empty()) << "a watching device sends nothing";
  EXPECT_TRUE(watcher.Actions().empty());
}

TEST(ChallengeWindow, AnOnlineTimeOutBeforeStopPaysNothingAndAfterStopPaysThePrize) {
  // Both runs begin the challenge. Without a stop the flipping amount is worth nothing, while
  // after a stop the 110 already belongs to the player and goes to the wallet although neither
  // payout button was pressed.
  for (bool stopped : {false, true}) {
    ChallengeMatch m(PlayMode::Online, {true, true, true, true});
    RelayLink link;
    ASSERT_NE(m.Start(), nullptr);
    int cash = m.Inv()->Cash();
    if (stopped) m.StopAfter(0.4, 110);
    else m.Press(m.w->MyButton()->node());
    m.w->ForceFinish();
    EXPECT_EQ(m.Inv()->Cash(), cash + (stopped ? 110 : 0));
    // Being forced to finish still logs exactly one entry, with 0 or the prize, just as an ending
    // by hand does.
    ASSERT_EQ(m.Logged("Challenge").size(), 1u);
    EXPECT_EQ(m.Logged("Challenge")[0].amount, stopped ? 110 : 0);
  }
}

// Off-line the closed window is kept; the next visit takes it back, and however the last visit
// ended (the time run out with the number mid-flip, or a prize saved after going back once), it is
// as a new window would be, down to the amount it draws and when.
TEST(ChallengeWindow, TheNextVisitTakesTheKeptWindowBackAsANewOneForTheNewPlayer) {
  for (bool wins : {false, true}) {
    SCOPED_TRACE(wins ? "after a prize saved" : "after the time ran out");
    ChallengeMatch m;
    ChallengeWindow* w = m.Start();
    ASSERT_NE(w, nullptr);
    Node* kept = w->node();
    PlayerScript* first = m.Current();
    if (wins) {
      m.StopAfter(2.5, 85);
      // To the savings panel, back to the win panel, to the savings panel again and save 10.
      for (const char* press : {"WinWindow/Panel/ToSavings", "SavingsWindow/Panel/Increase",
                                "SavingsWindow/Panel/Cancel", "WinWindow/Panel/ToSavings",
                                "SavingsWindow/Panel/Increase", "SavingsWindow/Panel/AddToSavings"}) {
        ASSERT_TRUE(m.Press(m.N(press))) << press;
        m.t->RunFor(0.6);
      }
    } else {
      ASSERT_TRUE(m.Press(w->MyButton()->node()));
      // 10.45 seconds is past the time limit, so the window loses by itself without a Stop.
      m.t->RunFor(10.45);
      ASSERT_TRUE(w->Lost());
      ASSERT_TRUE(m.Press(m.N("LoseWindow/Panel/OK")));
    }
    ASSERT_TRUE(m.TurnPassed(first));
    m.t->RunFor(1.0);
    ASSERT_FALSE(kept->ActiveSelf()) << "kept, switched off";

    // The kept window draws its first amount when a new one would: a new one made from the same
    // random state draws the same, and leaves the source where the kept one left it.
    const RandomSource atTheVisit = m.t->Rng();
    m.canvas->ShowWindow(CellType::Challenge);
    // This copy is not const, because drawing from it below moves it on.
    RandomSource afterTheVisit = m.t->Rng();
    // Puts the shared random source back to where it stood before the kept window was shown, so
    // the new window draws from the same state.
    m.t->Rng() = atTheVisit;
    Node* fresh = Templates::Instantiate("Game/UI/ChallengeWindow", m.canvas->node());
    // Drawing one more number from both states compares them. If either window had drawn more or
    // fewer numbers, the two results would differ.
    EXPECT_EQ(m.t->Rng().Range(0, 1 << 30), afterTheVisit.Range(0, 1 << 30));
    m.t->RunFor(0.8);
    ASSERT_EQ(m.OpenWindow(), w) << "the kept window, not a new one";
    EXPECT_EQ(w->currPlayerID, m.Current()->PlayerID());
    // The new window is shown here by hand, since it was made from the template and not opened by
    // the canvas. The kept one was already opened by the visit.
    fresh->GetComponent<ChallengeWindow>()->Show();
    m.t->RunFor(1.0);
    ExpectSameLook(kept, fresh);
    const auto barWidth = [](Node* n) { return n->Find("Panel/TimeBarBG/TimeBar")->transform.rect.sizeDelta.x; };
    EXPECT_EQ(barWidth(kept), barWidth(fresh)) << "the time bar full again";

    // And it plays as a new one, for the new player.
    const int cash = m.Inv()->Cash();
    // The wallet is read for the new player before this run, and half a second keeps the set prize
    // of 100, so the payout can be checked exactly.
    m.StopAfter(0.5, 100);
    ASSERT_TRUE(SquareMatch::Shown(w->winWindow));
    EXPECT_TRUE(m.Press(m.N("WinWindow/Panel/ToWallet")));
    EXPECT_EQ(m.Inv()->Cash(), cash + 100);
    EXPECT_EQ(m.Logged("Challenge").back().amount, 100);
  }
}

}  // namespace
}  // namespace coinpath::test
