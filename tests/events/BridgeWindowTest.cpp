// The bridge: who crosses free, the fee with its savings top-up and bankruptcy, the two squares
// walked either way without ending the turn, the once-only backward move, the confidence
// question, the time-out, what a deciding device sends online and a watching one replays, and the
// kept window taken back for the next visit.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "SquareFixture.h"
#include "events/BankruptcyWindow.h"
#include "events/BridgeWindow.h"
#include "events/ConfidenceWindow.h"
#include "events/FreeMoneyWindow.h"
#include "events/PayOptionWindow.h"

namespace coinpath::test {
namespace {

// Puts the current player on the bridge square, opens the bridge window and follows the choice
// through payment, walk and log. The walk is two squares from square 3, so forward ends on 5 and
// backward on 1, and the window opened there shows that the same turn goes on. A fee the wallet
// cannot meet goes to the pay option panel, and one that wallet and savings together cannot meet
// goes to the bankruptcy window. Online, the deciding device pays and relays, and a watching
// device only moves the token.
constexpr int kBridge = 3;

// Arrive has to come before Walked, because Walked tells the next window from the bridge by
// comparing it with `w`.
struct BridgeMatch : SquareMatch {
  using SquareMatch::SquareMatch;
  // Turns must have begun before the token and the money are set, since both belong to the current
  // player. The window opens last, when square, balance and car are all in place.
  BridgeWindow* Arrive(int cash, int savings, bool car = false) {
    BeginTurns();
    StandOn(kBridge);
    SetMoney(cash, savings);
    if (car) Inv()->acquiredProducts[CategoryIndex(ProductType::Car)] = 1;
    w = Open<BridgeWindow>(CellType::Bridge);
    return w.get();
  }
  // Runs until the token has walked and stopped; the square reached has opened its window.
  int Walked() {
    // Standing still is not enough, as the token has not moved yet when the wait starts. Waiting
    // for a window other than the bridge makes sure that the walk is really over.
    t->RunUntil([&] { return !Current()->Mover()->moving && OpenWindow() && OpenWindow() != w.get(); }, 8);
    return Current()->Mover()->CurrentCellIndex();
  }
  Weak<BridgeWindow> w;
};

// The cases cross car, used backward move and direction. A free crossing is still logged, with
// amount 0 and the Null account, so each case expects exactly one Switch entry.
TEST(BridgeWindow, TheFeeAndTheWalkForEachKindOfPlayer) {
  struct Case {
    const char* what;
    bool car, usedBackward, forward;
    int cash, savings;
    int cashAfter, savingsAfter, logged;
    AccountType account;
    int square;
  } cases[] = {
      {"a car crosses forward free", true, false, true, 100, 0, 100, 0, 0, AccountType::Null, 5},
      {"a car crosses back free", true, false, false, 100, 0, 100, 0, 0, AccountType::Null, 1},
      {"no car pays 20 from the wallet", false, false, true, 100, 50, 80, 50, -20, AccountType::Wallet, 5},
      {"the first backward move costs 20", false, false, false, 30, 0, 10, 0, -20, AccountType::Wallet, 1},
      {"after the backward move every bridge is free", false, true, true, 5, 0, 5, 0, 0, AccountType::Null, 5},
  };
  for (const auto& c : cases) {
    BridgeMatch m;
    m.BeginTurns();
    // Set before the window opens, because the free crossing and the locked backward button are
    // checked right after opening. Arrive would leave no room for this, so its steps are spelled
    // out here.
    m.Current()->UsedStepBackward = c.usedBackward;
    m.StandOn(kBridge);
    m.SetMoney(c.cash, c.savings);
    if (c.car) m.Inv()->acquiredProducts[CategoryIndex(ProductType::Car)] = 1;
    m.w = m.Open<BridgeWindow>(CellType::Bridge);
    ASSERT_TRUE(m.w) << c.what;
    // hasCar stands for any free crossing: it is also true for a player without a car who has used
    // the backward move.
    EXPECT_EQ(m.w->hasCar, c.car || c.usedBackward) << c.what;
    EXPECT_EQ(m.w->BackwardButton()->interactable, !c.usedBackward) << c.what;
    EXPECT_EQ(SquareMatch::TextOf(m.w->feeText->node()),
              c.car || c.usedBackward ? "Free crossing" : "Fee <sprite=0> 20") << c.what;
    EXPECT_TRUE(SquareMatch::Press(c.forward ? m.w->ForwardButton()->node() : m.w->BackwardButton()->node())) << c.what;
    EXPECT_EQ(m.Inv()->Cash(), c.cashAfter) << c.what;
    EXPECT_EQ(m.Inv()->Savings(), c.savingsAfter) << c.what;
    auto logged = m.Logged("Switch");
    ASSERT_EQ(logged.size(), 1u) << c.what;
    EXPECT_EQ(logged[0].amount, c.logged) << c.what;
    EXPECT_EQ(logged[0].account, c.account) << c.what;
    EXPECT_EQ(m.squareLogs.dirs.back(), c.forward ? "Forward" : "Backward") << c.what;
    // The mark never goes away once set, and a backward move sets it even when a car made that
    // move free.
    EXPECT_EQ(m.Current()->UsedStepBackward, c.usedBackward || !c.forward) << c.what;
    PlayerScript* seat = m.Current();
    EXPECT_EQ(m.Walked(), c.square) << c.what;
    EXPECT_EQ(m.Current(), seat) << "the turn goes on: " << c.what;
    auto* next = dynamic_cast<FreeMoneyWindow*>(m.OpenWindow());
    ASSERT_NE(next, nullptr) << c.what;
    // Square 5 gives 200 and square 1 gives 150, so the cell type confirms the direction a second
    // time.
    EXPECT_EQ(next->cellType, c.square == 5 ? CellType::Cell200 : CellType::Cell150) << c.what;
  }
}

TEST(BridgeWindow, AShortWalletIsToppedUpFromSavingsAndCancellingReturnsToTheChoice) {
  BridgeMatch m;
  // 10 is short of the fee of 20, but 50 in savings can fill the gap, so the panel opens instead
  // of bankruptcy.
  ASSERT_TRUE(m.Arrive(10, 50));
  PayOptionWindow* panel = m.w->payOptionWindow;
  EXPECT_TRUE(SquareMatch::Press(m.w->ForwardButton()->node()));
  m.t->RunFor(0.6);
  EXPECT_TRUE(SquareMatch::Shown(panel));
  EXPECT_EQ(panel->getCost(), 20);
  EXPECT_TRUE(SquareMatch::Press(panel->node()->Find("Panel/Cancel")));
  m.t->RunFor(0.6);
  EXPECT_FALSE(SquareMatch::Shown(panel));
  EXPECT_EQ(m.Inv()->Cash(), 10);
  // Cancelling must leave no log and no payment behind, or the second try would count twice.
  EXPECT_TRUE(m.Actions().empty());
  EXPECT_TRUE(SquareMatch::Press(m.w->ForwardButton()->node())) << "the player can choose again";
  m.t->RunFor(0.6);
  EXPECT_TRUE(SquareMatch::Press(panel->WalletButton()->node()));
  // The wallet gives its 10 and savings the other 10, leaving 40; only the wallet's part appears
  // in the Switch log.
  EXPECT_EQ(m.Inv()->Cash(), 0);
  EXPECT_EQ(m.Inv()->Savings(), 40);
  ASSERT_EQ(m.Logged("Switch").size(), 1u);
  EXPECT_EQ(m.Logged("Switch")[0].amount, -10) << "the wallet's part, as the panel reports it";
  EXPECT_EQ(m.Logged("Switch")[0].account, AccountType::Wallet);
  EXPECT_EQ(m.Walked(), 5);
}

TEST(BridgeWindow, WithoutEnoughMoneyAtAllThePlayerGoesBankruptAndEitherSellsToCrossOrGivesUp) {
  const int games = CategoryIndex(ProductType::VideoGames);
  for (bool sells : {true, false}) {
    BridgeMatch m;
    m.BeginTurns();
    // 70 x 0.75 = 52.5, and the half goes to the even 52.
    m.Inv()->PurchasedProduct(games, 2, 0);  // a game of 70 sells for 52
    // 5 + 10 = 15 is below the fee of 20 even with savings, so choosing a direction leads straight
    // to bankruptcy.
    ASSERT_TRUE(m.Arrive(5, 10));
    PlayerScript* seat = m.Current();
    EXPECT_TRUE(SquareMatch::Press(m.w->ForwardButton()->node()));
    m.t->RunFor(0.6);
    auto* bankruptcy = dynamic_cast<BankruptcyWindow*>(m.canvas->GetBankruptcyWindow());
    ASSERT_NE(bankruptcy, nullptr);
    ASSERT_EQ(m.Logged("Bankruptcy").size(), 1u);
    EXPECT_EQ(m.Logged("Bankruptcy")[0].amount, 20);
    if (sells) {
      ASSERT_TRUE(bankruptcy->SellButton()->Press());
      m.t->RunFor(0.4);
      ASSERT_TRUE(bankruptcy->SellButtonOf(games)->Press());
      ASSERT_TRUE(bankruptcy->ConfirmSellButton()->Press());
      // 15 in hand and 52 from the sale, less the fee of 20, leave 47, counted over both accounts.
      EXPECT_EQ(seat->Inventory()->TotalMoney(), 5 + 10 + 52 - 20) << "the fee is paid from what was raised";
      ASSERT_EQ(m.Logged("Switch").size(), 1u);
      EXPECT_EQ(m.Logged("Switch")[0].amount, -20);
      EXPECT_EQ(m.Walked(), 5);
      EXPECT_EQ(m.Current(), seat);
    } else {
      ASSERT_TRUE(bankruptcy->SurrenderButton()->Press());
      // The bridge hears of the surrender through the canvas, and false tells it that no money was
      // raised. It must then neither walk nor log a crossing.
      EXPECT_TRUE(m.t->Log().Contains("ReturnFromBankruptcy(false)"));
      EXPECT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != seat; }, 6)) << "the turn ends";
      EXPECT_EQ(seat->Mover()->CurrentCellIndex(), kBridge) << "the token stays";
      EXPECT_TRUE(seat->finished);
      EXPECT_TRUE(m.Logged("Switch").empty());
    }
  }
}

TEST(BridgeWindow, TheDecidingPersonIsAskedTheConfidenceQuestionOnce) {
  BridgeMatch m;
  ASSERT_TRUE(m.Arrive(100, 0));
  // The question appears by itself shortly after arrival, with no button pressed.
  m.t->RunFor(0.3);
  Node* question = m.canvas->node()->FindOrNull("ConfidenceWindow");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(SquareMatch::Shown(question->GetComponent<Window>()));
  EXPECT_TRUE(m.canvas->confidenceShown);
}

TEST(BridgeWindow, ATimeOutWithoutAChoiceMovesForwardAndPaysWhatItCan) {
  struct Case {
    // In the second case the wallet gives all of its 12 and savings the other 8, so 30 becomes 22
    // and the log shows -12. No panel asks first, since nobody is there to answer.
    int cash, savings, cashAfter, savingsAfter, logged;
  } cases[] = {{100, 0, 80, 0, -20}, {12, 30, 0, 22, -12}};
  for (const auto& c : cases) {
    BridgeMatch m;
    ASSERT_TRUE(m.Arrive(c.cash, c.savings));
    m.w->ForceFinish();
    EXPECT_EQ(m.Inv()->Cash(), c.cashAfter);
    EXPECT_EQ(m.Inv()->Savings(), c.savingsAfter);
    ASSERT_EQ(m.Logged("Switch").size(), 1u);
    EXPECT_EQ(m.Logged("Switch")[0].amount, c.logged);
    EXPECT_EQ(m.squareLogs.dirs.back(), "Forward");
    EXPECT_EQ(m.Walked(), 5);
  }
}

// Off-line the closed window is kept and the next visit takes it back; whatever the last visit did
// to it (the shortfall panel cancelled, the backward move chosen, part of the fee paid in a
// bankruptcy before giving up), it is as a new one: the whole fee owed, forward by default.
TEST(BridgeWindow, TheNextVisitTakesTheKeptWindowBackAsANewOneForTheNewPlayer) {
  BridgeMatch m;
  ASSERT_TRUE(m.Arrive(10, 50));
  PlayerScript* first = m.Current();
  Node* kept = m.w->node();
  // The backward choice is made and then cancelled on purpose, so that the kept window has a
  // direction to forget.
  ASSERT_TRUE(SquareMatch::Press(m.w->BackwardButton()->node()));
  m.t->RunFor(0.6);
  ASSERT_TRUE(SquareMatch::Press(m.w->payOptionWindow->node()->Find("Panel/Cancel")));
  m.t->RunFor(0.6);
  // 2 + 3 is less than the fee, so the same button now opens bankruptcy.
  m.SetMoney(2, 3);
  ASSERT_TRUE(SquareMatch::Press(m.w->BackwardButton()->node()));
  m.t->RunFor(0.6);
  auto* bankruptcy = dynamic_cast<BankruptcyWindow*>(m.canvas->GetBankruptcyWindow());
  ASSERT_NE(bankruptcy, nullptr);
  ASSERT_TRUE(bankruptcy->SellButton()->Press());
  m.t->RunFor(0.4);
  // Confirming with nothing picked still hands over the player's 5, so 15 of the fee is left when
  // the player gives up.
  ASSERT_TRUE(bankruptcy->ConfirmSellButton()->Press());
  ASSERT_EQ(m.w->getCost(), BridgeWindow::kFee - 5) << "the 5 the player had went towards the fee";
  ASSERT_TRUE(bankruptcy->SurrenderButton()->Press());
  ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != first; }, 6));
  m.t->RunFor(1.0);
  EXPECT_FALSE(kept->ActiveSelf()) << "kept, switched off";

  m.StandOn(kBridge);
  m.SetMoney(100, 0);
  auto* again = m.Open<BridgeWindow>(CellType::Bridge);
  ASSERT_EQ(again, kept->GetComponent<BridgeWindow>()) << "the kept window, not a new one";
  EXPECT_EQ(again->currPlayerID, m.Current()->PlayerID());
  // A new window from the template, shown beside the kept one, is what the kept one has to look
  // like.
  Node* fresh = Templates::Instantiate("Game/UI/BridgeWindow", m.canvas->node());
  m.t->Step();
  fresh->GetComponent<BridgeWindow>()->Show();
  m.t->RunFor(1.0);
  ExpectSameLook(kept, fresh);
  // The last visit ended on a backward choice; if that survived, a time-out would walk the next
  // player the wrong way.
  EXPECT_TRUE(again->moveForward) << "a time-out goes forward";

  ASSERT_TRUE(SquareMatch::Press(again->ForwardButton()->node()));
  // The full 20 is due again, not the 15 the first player still owed.
  EXPECT_EQ(m.Inv()->Cash(), 100 - BridgeWindow::kFee) << "and it takes the fee as a new one does";
  EXPECT_EQ(m.Walked(), 5);
}

TEST(BridgeWindow, OnlineTheDecidingDeviceSendsTheWalkAndAWatchingDeviceWalksWithoutPaying) {
  std::vector<RelayLink::Call> sent;
  {
    BridgeMatch decider(PlayMode::Online, {true, true, true, true});
    RelayLink link;
    ASSERT_TRUE(decider.Arrive(10, 50));
    SquareMatch::Press(decider.w->BackwardButton()->node());
    decider.t->RunFor(0.6);
    SquareMatch::Press(decider.w->payOptionWindow->WalletButton()->node());
    // Copied out because both the link and the deciding match end with this block, before the
    // watching match starts.
    sent = link.calls;
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].name, "RPC_BridgeShowPayOptionWindow");
  EXPECT_EQ(sent[1].name, "RPC_BridgeMovePlayer");
  // The walk is sent as a step count and a direction: 2 steps, and false for backward.
  EXPECT_EQ(std::get<int32_t>(sent[1].args[0]), 2);
  EXPECT_FALSE(std::get<bool>(sent[1].args[1]));

  BridgeMatch watcher(PlayMode::Online, {true, true, true, true});
  RelayLink link;
  // Has to be set before Arrive, so that the window opens on a device that is only watching.
  link.myTurn = false;
  ASSERT_TRUE(watcher.Arrive(10, 50));
  EXPECT_TRUE(watcher.canvas->adviceShown) << "a watching player gets the advice quiz";
  watcher.w->RPC_BridgeShowPayOptionWindow();
  watcher.t->RunFor(0.6);
  EXPECT_TRUE(SquareMatch::Shown(watcher.w->payOptionWindow));
  // Only the bridge's own step count may move the token; zero, negative and large counts are all
  // tried while it stands on square 3.
  for (int bad : {0, -3, 7, 1000}) watcher.w->RPC_BridgeMovePlayer(bad, true);
  watcher.t->RunFor(0.5);
  EXPECT_EQ(watcher.Current()->Mover()->CurrentCellIndex(), kBridge) << "a step count the bridge never sends is refused";
  watcher.w->RPC_BridgeMovePlayer(2, false);
  watcher.t->RunUntil([&] { return !watcher.Current()->Mover()->moving; }, 8);
  EXPECT_EQ(watcher.Current()->Mover()->CurrentCellIndex(), 1);
  EXPECT_EQ(watcher.Inv()->Cash(), 10) << "money moves on the deciding device only";
  EXPECT_TRUE(watcher.Actions().empty());
  // Replaying the calls must not send them on again, or devices would keep echoing each other.
  EXPECT_TRUE(link.calls.empty());
}

}  // namespace
}  // namespace coinpath::test
