// Bills and profits: the rows and the total, the three ways of paying, the profit-and-loss log
// after an accepted action log, the drawn business profit, the forced finish, and the relays.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "events/BankruptcyWindow.h"
#include "events/BillsProfitsWindow.h"
#include "match/PlayerScore.h"
#include "platform/Templates.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

// Opens the bills window for the current player with chosen products, donations and balances,
// confirms or lets the time run out, and checks the money, the logs and the turn. One signed total
// decides the path: the wallet pays if it can, savings fill a gap after a confirmation, and
// bankruptcy follows when both together fall short. With nothing owned the total is -150, which
// most of the arithmetic here starts from. Online, the deciding device draws the business profit
// and relays its steps, while a watching device just replays them.
constexpr int kHouse = 0, kBooks = 3, kMobile = 5, kCar = 8, kBusiness = 9;

// Own writes the product number straight into the inventory, so no purchase runs and the balance
// is untouched. Number 0 means that nothing is owned in the category.
struct BillsMatch : EventMatch {
  using EventMatch::EventMatch;
  BillsProfitsWindow* OpenBills() { return Open<BillsProfitsWindow>(CellType::BillsProfits); }
  void Own(int category, int number) { Inv()->acquiredProducts[static_cast<size_t>(category)] = number; }
};

TEST(BillsProfitsWindow, SettlesTheTotalFromTheWalletWithSavingsOrIntoTheWallet) {
  // Donations come back doubled and books pay by product. Product 3 with 45 donated gives 60 + 90
  // - 150 = 0, and product 1 with 100 donated gives 80 + 200 - 150 = 130. In the last case the
  // wallet's 40 falls short of 150, so 110 comes out of savings and is logged separately.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> owned;  // category, product number
    int donations, cash, savings;
    int total;
    std::vector<bool> rows;  // business, charity, books, mobile shown
    int cashAfter, savingsAfter;
    std::vector<std::string> logs;
    int logged;
  } cases[] = {
      {"nothing owned", {}, 0, 400, 200, -150, {false, false, false, false}, 250, 200, {"Bills and Profits"}, -150},
      {"house, car and phone", {{kHouse, 1}, {kCar, 1}, {kMobile, 2}}, 0, 400, 0, -55, {false, false, false, true}, 345, 0, {"Bills and Profits"}, -55},
      {"a total of nothing", {{kBooks, 3}}, 45, 100, 0, 0, {false, true, true, false}, 100, 0, {"Bills and Profits"}, 0},
      {"profits above the bills", {{kBooks, 1}}, 100, 10, 0, 130, {false, true, true, false}, 140, 0, {"Bills and Profits"}, 130},
      {"savings top up", {}, 0, 40, 200, -150, {false, false, false, false}, 0, 90, {"TookFromSavings", "Bills and Profits"}, -40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BillsMatch m;
    PlayerScript* seat = m.Current();
    for (auto [category, number] : c.owned) m.Own(category, number);
    m.Inv()->playerDonations = c.donations;
    m.SetMoney(c.cash, c.savings);
    BillsProfitsWindow* w = m.OpenBills();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->totalMoney, c.total);
    // The home and car rows show in every case, owned or not, while the other four depend on what
    // the player has.
    EXPECT_TRUE(w->homeText->node()->ActiveSelf());
    EXPECT_TRUE(w->carText->node()->ActiveSelf());
    EXPECT_EQ(w->businessText->node()->ActiveSelf(), c.rows[0]);
    EXPECT_EQ(w->charityText->node()->ActiveSelf(), c.rows[1]);
    EXPECT_EQ(w->booksText->node()->ActiveSelf(), c.rows[2]);
    EXPECT_EQ(w->mobileText->node()->ActiveSelf(), c.rows[3]);
    // Counted before Confirm, because the check further down looks for exactly one more sound.
    int buys = m.Played(SFXType::Buy);
    ASSERT_TRUE(w->ConfirmButton()->Press());
    m.t->RunFor(0.5);
    // True only for the savings case, where 40 < 150. A total of zero or above can never be more
    // than the wallet holds, so those cases settle on the first press.
    if (c.cash < -c.total) {
      ASSERT_TRUE(ScreenMatch::Shown(w->confirmationWindow));
      EXPECT_TRUE(w->NeedConfarm());
      EXPECT_EQ(w->confirmationText->text, Tr("wallet_not_enough"));
      ASSERT_TRUE(m.Press(w->node()->Find("Confirmation/Box/Confirm")));
    }
    if (c.total == 0) {
      EXPECT_EQ(m.Played(SFXType::Buy), buys + 1) << "nothing to pay still sounds like paying";
    }
    EXPECT_EQ(seat->Inventory()->Cash(), c.cashAfter);
    EXPECT_EQ(seat->Inventory()->Savings(), c.savingsAfter);
    EXPECT_EQ(m.full.Types(), c.logs);
    const FullAction* settled = m.full.Last("Bills and Profits");
    ASSERT_NE(settled, nullptr);
    EXPECT_EQ(settled->amount, c.logged);
    EXPECT_EQ(settled->account, AccountType::Wallet);
    EXPECT_EQ(settled->objID, -1);
    // The two logs split the bill: -110 from savings here and -40 from the wallet above make up
    // the 150.
    if (const FullAction* took = m.full.Last("TookFromSavings")) {
      EXPECT_EQ(took->amount, -110);
    }
    ASSERT_EQ(m.full.profitLoss.size(), 1u) << "the breakdown follows the accepted action log";
    // Entry 6 of the breakdown is the total; moving the columns would break this check.
    EXPECT_EQ(m.full.profitLoss[0][6], c.total);
    EXPECT_TRUE(m.TurnPassed(seat));
  }
}

TEST(BillsProfitsWindow, TheBreakdownIsSentOnlyWhenTheActionLogWasAccepted) {
  BillsMatch m;
  // The log double still records the action but answers that it was refused, so the list of types
  // is filled while the breakdown stays empty.
  m.full.acceptActions = false;
  BillsProfitsWindow* w = m.OpenBills();
  ASSERT_TRUE(w->ConfirmButton()->Press());
  EXPECT_EQ(m.full.Types(), (std::vector<std::string>{"Bills and Profits"}));
  EXPECT_TRUE(m.full.profitLoss.empty());
}

TEST(BillsProfitsWindow, AfterACancelTheMainButtonOpensTheConfirmationAgain) {
  BillsMatch m;
  // 40 in the wallet and 200 in savings cover the 150 only together, which is what brings up the
  // confirmation.
  m.SetMoney(40, 200);
  BillsProfitsWindow* w = m.OpenBills();
  ASSERT_TRUE(w->ConfirmButton()->Press());
  m.t->RunFor(0.5);
  ASSERT_TRUE(m.Press(w->node()->Find("Confirmation/Box/Cancel")));
  m.t->RunFor(0.5);
  EXPECT_FALSE(ScreenMatch::Shown(w->confirmationWindow));
  EXPECT_EQ(m.Inv()->Cash(), 40);
  ASSERT_TRUE(w->ConfirmButton()->Press());
  m.t->RunFor(0.5);
  EXPECT_TRUE(ScreenMatch::Shown(w->confirmationWindow));
  // Neither opening nor cancelling the confirmation may log anything, because no money has moved.
  EXPECT_TRUE(m.full.full.empty());
}

TEST(BillsProfitsWindow, TheBusinessProfitIsDrawnBetweenOneAndAHalfAndTwiceItsValue) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BillsMatch m;
    m.Own(kBusiness, 3);  // valued 300
    BillsProfitsWindow* w = m.OpenBills();
    // For a value of 300 the limits are 300 x 1.5 = 450 and 300 x 2 = 600, and both ends are
    // allowed.
    EXPECT_GE(w->businessProfit, 450);
    EXPECT_LE(w->businessProfit, 600);
    EXPECT_TRUE(w->businessText->node()->ActiveSelf());
    EXPECT_EQ(w->businessText->text, "<sprite=0> " + std::to_string(w->businessProfit));
    seen.insert(w->businessProfit);
    m.t->RunFor(0.1 * static_cast<double>(seed));  // a different draw next time
  }
  EXPECT_GE(seen.size(), 1u);
}

TEST(BillsProfitsWindow, TheTotalLineInBothLanguages) {
  EventMatch m;
  // The colour follows the sign, one for a loss and another for a gain. With true as the second
  // argument the coin sprite goes behind the amount, and the colour is closed before it.
  EXPECT_EQ(BillsProfitsWindow::TotalLine(-150, false), Tr("total") + "  <sprite=0><color=#E96434>-150");
  EXPECT_EQ(BillsProfitsWindow::TotalLine(20, false), Tr("total") + "  <sprite=0><color=#4C915A>20");
  EXPECT_EQ(BillsProfitsWindow::TotalLine(20, true), Tr("total") + "  <color=#4C915A>20</color><sprite=0>");
}

TEST(BillsProfitsWindow, WhenBothAccountsFallShortTheBankruptcyWindowOpensForTheWholeBill) {
  BillsMatch m;
  m.SetMoney(40, 60);
  BillsProfitsWindow* w = m.OpenBills();
  ASSERT_TRUE(w->ConfirmButton()->Press());
  m.t->RunFor(0.6);
  auto* bankruptcy = dynamic_cast<BankruptcyWindow*>(m.canvas->GetBankruptcyWindow());
  ASSERT_NE(bankruptcy, nullptr);
  EXPECT_TRUE(ScreenMatch::Shown(bankruptcy));
  // The canvas gets the whole bill as a positive price, while the window shows what is missing: 40
  // + 60 - 150 = -50.
  EXPECT_EQ(m.canvas->bankruptcyItemPrice, 150);
  EXPECT_EQ(bankruptcy->GetbankruptcyAmount(), -50);
  EXPECT_EQ(m.OpenWindow(), w) << "the bills stay the current window";
  const FullAction* logged = m.full.Last("Bankruptcy");
  ASSERT_NE(logged, nullptr);
  EXPECT_EQ(logged->amount, 150);
  // This log has no product to name, so its category and name fields carry the two balances
  // instead.
  EXPECT_EQ(logged->category, "Wallet: 40");
  EXPECT_EQ(logged->name, ", Savings: 60");
  EXPECT_EQ(m.Inv()->Cash(), 40) << "nothing is paid yet";
}

TEST(BillsProfitsWindow, TheTimeOutSettlesWithoutAskingOrSurrendersWhenTheMoneyCannotCoverIt) {
  {
    BillsMatch m;
    m.SetMoney(40, 200);
    BillsProfitsWindow* w = m.OpenBills();
    // The time-out skips the confirmation that a press of Confirm would bring up here: 40 leaves
    // the wallet and 110 leaves savings, so 90 remains.
    w->ForceFinish();
    EXPECT_EQ(m.Inv()->Cash(), 0);
    EXPECT_EQ(m.Inv()->Savings(), 90);
    EXPECT_EQ(m.full.Last("Bills and Profits")->amount, -40);
  }
  BillsMatch m;
  m.SetMoney(40, 60);
  PlayerScript* seat = m.Current();
  BillsProfitsWindow* w = m.OpenBills();
  // 40 + 60 is below 150, and with nobody there to sell anything the time-out gives up for the
  // player.
  w->ForceFinish();
  m.t->RunFor(1.0);
  EXPECT_TRUE(seat->finished) << "the forced surrender";
  EXPECT_NE(m.full.Last("Surrender"), nullptr);
  EXPECT_TRUE(m.TurnPassed(seat));
}

// Off-line the closed window is kept; the next visit takes it back, and whatever the last visit did
// to it (its rows, a cancelled confirmation, a bankruptcy paid off in instalments), it is as a new
// window would be.
TEST(BillsProfitsWindow, TheNextVisitTakesTheKeptWindowBackAsANewOneForTheNewPlayer) {
  BillsMatch m;
  PlayerScript* first = m.Current();
  m.Own(kBooks, 1);
  m.Own(kMobile, 1);
  m.Inv()->playerDonations = 5;
  m.SetMoney(40, 200);
  BillsProfitsWindow* w = m.OpenBills();
  ASSERT_NE(w, nullptr);
  Node* kept = w->node();
  // Books bring 80 and the donations 10; home 100, car 50 and phone 10 go off, which leaves -70.
  ASSERT_EQ(w->totalMoney, 80 + 10 - 100 - 50 - 10);
  ASSERT_TRUE(w->ConfirmButton()->Press());
  m.t->RunFor(0.5);
  ASSERT_TRUE(w->NeedConfarm());
  ASSERT_TRUE(m.Press(kept->Find("Confirmation/Box/Cancel")));
  m.t->RunFor(0.5);
  // Now 40 + 20 is below the 70 owed, so the same button leads to bankruptcy instead of the
  // confirmation.
  m.SetMoney(40, 20);
  ASSERT_TRUE(w->ConfirmButton()->Press());
  m.t->RunFor(0.6);
  ASSERT_NE(m.canvas->GetBankruptcyWindow(), nullptr);
  // The 50 goes towards the 70 and leaves 20 owed; the next 30 pays that off and leaves the player
  // 10.
  m.SetMoney(50, 0);
  m.canvas->BackToBankruptcy(true);  // money raised, not enough: an instalment
  ASSERT_EQ(w->totalMoney, -20);
  m.SetMoney(30, 0);
  m.canvas->BackToBankruptcy(true);
  ASSERT_EQ(first->Inventory()->Cash(), 10);
  ASSERT_TRUE(m.TurnPassed(first));
  m.t->RunFor(1.0);
  EXPECT_FALSE(kept->ActiveSelf()) << "kept, switched off";

  // The next player owns nothing, so the total must be the plain -150, with no trace of the first
  // player's books, phone or donations.
  m.SetMoney(400, 0);
  BillsProfitsWindow* again = m.OpenBills();
  ASSERT_EQ(again, w) << "the kept window, not a new one";
  EXPECT_EQ(again->playerInventory, m.Inv());
  EXPECT_EQ(again->totalMoney, -150);
  EXPECT_FALSE(again->NeedConfarm());

  // A window made straight from the template is the yardstick: it is shown and given time to
  // settle, then compared with the kept one.
  Node* fresh = Templates::Instantiate(BillsProfitsWindow::kTemplate, m.canvas->node());
  m.t->Step();
  fresh->GetComponent<BillsProfitsWindow>()->Show();
  m.t->RunFor(1.0);
  ExpectSameLook(kept, fresh);

  // 100 against 150 must open bankruptcy again, which would fail if the window still held the
  // first player's instalments.
  m.SetMoney(40, 60);
  ASSERT_TRUE(again->ConfirmButton()->Press());
  m.t->RunFor(0.6);
  EXPECT_NE(m.canvas->GetBankruptcyWindow(), nullptr) << "and it goes bankrupt as a new one does";
}

TEST(BillsProfitsWindow, OnlineTheProfitTheConfirmationAndTheBankruptcyAreRelayed) {
  BillsMatch m;
  m.GoOnline(true);
  m.Own(kBusiness, 1);
  m.SetMoney(0, 40);
  BillsProfitsWindow* w = m.OpenBills();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(m.link.Calls(), (std::vector<std::string>{"RPC_BPSyncProfits"}));
  EXPECT_EQ(std::get<int32_t>(m.link.relayed[0].second[0]), w->businessProfit);
  m.link.relayed.clear();
  m.SetMoney(0, 0);
  w->homeBill = 0;
  // The drawn profit differs from run to run, so the total is overwritten; with no money at all, a
  // debt of 500 is sure to end in bankruptcy.
  w->totalMoney = -500;
  ASSERT_TRUE(w->ConfirmButton()->Press());
  EXPECT_EQ(m.link.Calls(), (std::vector<std::string>{"RPC_BPBankrupted"}));
  // The relayed amount is the bill without its minus sign.
  EXPECT_EQ(std::get<int32_t>(m.link.relayed[0].second[0]), 500);
  m.t->RunFor(0.6);
  EXPECT_NE(m.canvas->GetBankruptcyWindow(), nullptr) << "the deciding device runs the call too";
}

TEST(BillsProfitsWindow, OnlineAWatchingDeviceTakesTheSyncedProfitAndShowsTheConfirmation) {
  BillsMatch m;
  m.GoOnline(false);
  m.Own(kBusiness, 2);
  m.SetMoney(0, 500);
  BillsProfitsWindow* w = m.OpenBills();
  EXPECT_EQ(w->businessProfit, 0) << "only the deciding device draws it";
  // Stands in for the call from the deciding device; the total is read two steps later, when it
  // has been worked out again as 260 - 150 = 110.
  w->RPC_BPSyncProfits(260);
  m.t->Step();
  m.t->Step();
  EXPECT_EQ(w->businessProfit, 260);
  EXPECT_EQ(w->totalMoney, 260 - 150);
  w->RPC_BPShowConfirmation(true);
  m.t->RunFor(0.5);
  EXPECT_TRUE(ScreenMatch::Shown(w->confirmationWindow));
  w->RPC_BPShowConfirmation(false);
  m.t->RunFor(0.5);
  EXPECT_FALSE(ScreenMatch::Shown(w->confirmationWindow));
  // A watching device sends nothing back and leaves the savings alone, otherwise the relay would
  // echo and the bill would be paid twice.
  EXPECT_TRUE(m.link.relayed.empty());
  EXPECT_EQ(m.Inv()->Savings(), 500);
}

}  // namespace
}  // namespace coinpath::test
