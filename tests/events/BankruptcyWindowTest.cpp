// Bankruptcy: selling at 75 % with its rounding, instalments back to the bills, surrendering in
// family and training play, and asking for help and giving online through the window seam.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "events/BankruptcyWindow.h"
#include "events/FinishWindow.h"
#include "events/BillsProfitsWindow.h"
#include "events/ProductToggle.h"
#include "match/PlayerScore.h"
#include "match/ProductsManager.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

// Drives a player who cannot pay into the bankruptcy window and checks what a sale, a surrender or
// a gift does to the money, the logs and the turn. Off-line the debt comes from the real bills
// window, which stays the current window underneath and takes the payment once money has been
// raised. Online, one device asks and another gives, and the calls they would exchange are read
// from the link or made directly on the window. Amounts owed are negative throughout, so a total
// that climbs above zero means that the bill is covered.
constexpr int kVideoGames = 2, kCar = 8;

// Both window pointers stay null until GoBroke has run; the donor tests open the window another
// way and keep a pointer of their own.
struct BrokeMatch : EventMatch {
  using EventMatch::EventMatch;
  BillsProfitsWindow* bills = nullptr;
  BankruptcyWindow* window = nullptr;
  // The bills of 150 against `cash`, with the given products owned, up to the open bankruptcy window.
  void GoBroke(int cash, std::vector<std::pair<int, int>> owned = {}) {
    // The products are bought before SetMoney, so the balance is exactly `cash` whatever a
    // purchase does to it.
    for (auto [category, number] : owned) Inv()->PurchasedProduct(category, number, 0);
    SetMoney(cash, 0);
    bills = Open<BillsProfitsWindow>(CellType::BillsProfits);
    ASSERT_NE(bills, nullptr);
    // Confirm leads to bankruptcy only while cash is below the bill, since savings are zero here;
    // a test passing enough cash would fail at the window check below.
    ASSERT_TRUE(bills->ConfirmButton()->Press());
    t->RunFor(0.6);
    window = dynamic_cast<BankruptcyWindow*>(canvas->GetBankruptcyWindow());
    ASSERT_NE(window, nullptr);
  }
  // Opens the sale list, picks one product from each category and confirms. It needs GoBroke
  // first, for `window`. It returns void because the ASSERT macros leave a function with a bare
  // return; a failure here therefore ends the helper, not the calling test.
  void Sell(std::vector<int> categories) {
    ASSERT_TRUE(window->SellButton()->Press());
    t->RunFor(0.4);
    for (int c : categories) ASSERT_TRUE(window->SellButtonOf(c)->Press());
    ASSERT_TRUE(window->ConfirmSellButton()->Press());
    t->RunFor(0.4);
  }
};

// 150 gives 112.5 and goes down to 112, while 90 gives 67.5 and goes up to 68: a half goes to the
// even neighbour. 40 gives exactly 30, and 250 gives 187.5, so 188. Rounding halves up would break
// only the first of these.
TEST(BankruptcyWindow, ProductsSellForThreeQuartersOfTheirListPriceHalvesToEven) {
  EXPECT_EQ(BankruptcyWindow::SellPrice(150), 112);
  EXPECT_EQ(BankruptcyWindow::SellPrice(90), 68);
  EXPECT_EQ(BankruptcyWindow::SellPrice(40), 30);
  EXPECT_EQ(BankruptcyWindow::SellPrice(250), 188);
}

TEST(BankruptcyWindow, SellingEnoughPaysTheWholeBillAndClosesBothWindows) {
  BrokeMatch m;
  PlayerScript* seat = m.Current();
  m.GoBroke(100, {{kCar, 1}});
  ASSERT_TRUE(m.window->SellButton()->Press());
  m.t->RunFor(0.4);
  EXPECT_TRUE(m.window->SellButtonOf(kCar)->node()->ActiveSelf());
  EXPECT_FALSE(m.window->SellButtonOf(0)->node()->ActiveSelf());
  EXPECT_EQ(m.window->sellTotalText->text, "<sprite=0> -15") << "home 100 and the owned car 15";
  ASSERT_TRUE(m.window->SellButtonOf(kCar)->Press());
  // The car lists at 250, so it sells for 188; the shortfall of 15 turns into 188 - 15 = 173 left
  // over.
  EXPECT_EQ(m.window->GetTotalCollected(), 188);
  EXPECT_EQ(m.window->sellTotalText->text, "<sprite=0> 173");
  ASSERT_TRUE(m.window->ConfirmSellButton()->Press());
  // The bill stays at 115 although the car, and with it the reason for its 15, has just been sold.
  EXPECT_EQ(seat->Inventory()->Cash(), 100 + 188 - 115);
  EXPECT_EQ(seat->Inventory()->GetPurchasedProduct(kCar), 0);
  EXPECT_EQ(ProductsManager::instance()->GetCategory(kCar)[0], 0) << "back in the shop";
  // The order matters: the bankruptcy is logged as it opens, the sale next, and the bill only once
  // the money is there.
  EXPECT_EQ(m.full.Types(), (std::vector<std::string>{"Bankruptcy", "SellItem", "Bills and Profits"}));
  EXPECT_EQ(m.full.Last("SellItem")->amount, 188);
  EXPECT_EQ(m.full.Last("Bills and Profits")->amount, -115);
  EXPECT_TRUE(m.TurnPassed(seat));
  EXPECT_EQ(m.canvas->GetBankruptcyWindow(), nullptr);
  EXPECT_FALSE(seat->finished);
}

TEST(BankruptcyWindow, ASaleShortOfTheDebtIsAnInstalmentAndSurrenderingThenEndsThePlayersMatch) {
  BrokeMatch m;
  PlayerScript* seat = m.Current();
  m.GoBroke(80, {{kVideoGames, 1}});  // due 150, shortfall 70; the game sells for 30
  m.Sell({kVideoGames});
  EXPECT_EQ(seat->Inventory()->Cash(), 0) << "all the player's money went towards the bill";
  // 80 in cash and 30 from the sale make 110 towards 150, so 40 is still owed. The bills window
  // and the bankruptcy window must agree on that rest.
  EXPECT_EQ(m.bills->totalMoney, -40);
  EXPECT_EQ(m.window->GetbankruptcyAmount(), -40);
  EXPECT_EQ(m.window->mainTotalText->text, "<sprite=0> -40");
  EXPECT_TRUE(ScreenMatch::Shown(m.window)) << "still open for more";
  EXPECT_EQ(m.OpenWindow(), m.bills);
  ASSERT_TRUE(m.window->SurrenderButton()->Press());
  EXPECT_TRUE(seat->finished);
  EXPECT_TRUE(m.TurnPassed(seat)) << "the match goes on with the others";
  EXPECT_EQ(m.full.Types(), (std::vector<std::string>{"Bankruptcy", "SellItem", "Surrender"}));
  // Giving up moves no money and names no product, hence the zero amount, the -1 and the Null
  // account.
  const FullAction* out = m.full.Last("Surrender");
  EXPECT_EQ(out->amount, 0);
  EXPECT_EQ(out->objID, -1);
  EXPECT_EQ(out->account, AccountType::Null);
  EXPECT_EQ(m.Current()->PlayerID(), 1);
  // Player 1 ends a turn and is up again, because the seat that gave up is passed over.
  m.FinishTurn();
  EXPECT_EQ(m.Current()->PlayerID(), 1) << "the player who gave up is skipped";
}

TEST(BankruptcyWindow, WithNothingToSellTheEmptyMessageShowsAndOffLineThereIsNoAskingForHelp) {
  BrokeMatch m;
  m.GoBroke(10);
  EXPECT_FALSE(m.window->askForHelpButton->node()->ActiveSelf());
  ASSERT_TRUE(m.window->SellButton()->Press());
  m.t->RunFor(0.4);
  EXPECT_TRUE(m.window->emptyMessage->ActiveSelf());
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_FALSE(m.window->SellButtonOf(c)->node()->ActiveSelf());
}

TEST(BankruptcyWindow, WhenTheLastPlayerGivesUpTheMatchEnds) {
  BrokeMatch m;
  // Marking the other seat as finished makes the current player the last one still in the match.
  m.spine.seats[1]->finished = true;
  m.GoBroke(10);
  ASSERT_TRUE(m.window->SurrenderButton()->Press());
  m.t->RunFor(1.5);
  EXPECT_TRUE(m.gm().AllPlayersFinished());
  Node* open = m.canvas->CurrentWindowGO();
  EXPECT_NE(open ? open->GetComponent<FinishWindow>() : nullptr, nullptr)
      << "the bills closed with the bankruptcy window and the finish window opened";
}

TEST(BankruptcyWindow, OnlineADonorWithLittleMoneyCanOnlyGiveWhatItHasAndItsGiftReachesEveryone) {
  BrokeMatch m;
  m.GoOnline(false);
  // No bills window runs here, so the debt is put on the canvas by hand before the bankruptcy
  // window is shown.
  m.canvas->bankruptcyAmount = -70;
  m.canvas->ShowWindow(std::string("BankruptcyWindow"));
  m.t->RunFor(0.6);
  auto* w = dynamic_cast<BankruptcyWindow*>(m.canvas->GetBankruptcyWindow());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->askForHelpButton->node()->ActiveSelf()) << "online the button is there";
  m.SetMoney(20, 15);  // this device's player is the current one in this one-device stand-in
  // Called directly, as if another player's request had just come in over the relay.
  w->RPC_AskedForDonation(-70);
  m.t->RunFor(0.5);
  ASSERT_EQ(w->listOfDonations.size(), 5u);
  std::vector<int> amounts;
  for (auto* t : w->listOfDonations) amounts.push_back(t->price);
  EXPECT_EQ(amounts, (std::vector<int>{50, 40, 30, 20, 10}));
  // Wallet and savings together hold 35, so 50 and 40 are out of reach while 30 and 20 can be
  // given.
  EXPECT_FALSE(w->listOfDonations[0]->interactable);
  EXPECT_FALSE(w->listOfDonations[1]->interactable);
  EXPECT_TRUE(w->listOfDonations[2]->interactable);
  EXPECT_TRUE(w->listOfDonations[3]->interactable);
  EXPECT_EQ(w->askedAmountText->text, "<sprite=0> -70");
  ASSERT_TRUE(w->listOfDonations[2]->Press());
  ASSERT_TRUE(m.Press(w->node()->Find("AskedWindow/Panel/Give")));
  // The gift of 30 empties the wallet of 20 first and takes the other 10 from savings, leaving 5.
  EXPECT_EQ(m.Inv()->Cash(), 0);
  EXPECT_EQ(m.Inv()->Savings(), 5);
  ASSERT_EQ(m.link.Calls(), (std::vector<std::string>{"RPC_ReceivedDonation"}));
  EXPECT_EQ(std::get<int32_t>(m.link.relayed[0].second[1]), 30);
  EXPECT_EQ(w->receivedDonationTotal, 30) << "the donor's own copy counts it too";
  EXPECT_EQ(m.full.Last("SendHelp")->amount, -30);
}

TEST(BankruptcyWindow, OnlineADonorWhoDoesNothingForTenSecondsGivesNothing) {
  BrokeMatch m;
  m.GoOnline(false);
  m.canvas->bankruptcyAmount = -70;
  m.canvas->ShowWindow(std::string("BankruptcyWindow"));
  m.t->RunFor(0.6);
  auto* w = dynamic_cast<BankruptcyWindow*>(m.canvas->GetBankruptcyWindow());
  int cash = m.Inv()->Cash();
  w->RPC_AskedForDonation(-70);
  // Half a second past the ten seconds, so that the countdown has surely run out.
  m.t->RunFor(10.5);
  // Running out of time closes the question without a relayed call, so the player who asked hears
  // nothing from this donor.
  EXPECT_TRUE(w->finishedDonating);
  EXPECT_FALSE(ScreenMatch::Shown(w->askedWindow));
  EXPECT_EQ(m.Inv()->Cash(), cash);
  EXPECT_TRUE(m.link.relayed.empty());
}

TEST(BankruptcyWindow, OnlineAskingForHelpThenCollectingEnoughPaysTheBill) {
  BrokeMatch m;
  m.GoOnline(true);
  PlayerScript* seat = m.Current();
  m.GoBroke(100);
  // Opening the bills and going bankrupt may already have relayed calls; clearing them leaves just
  // the request to be checked.
  m.link.relayed.clear();
  ASSERT_TRUE(m.window->askForHelpButton->Press());
  EXPECT_EQ(m.link.Calls(), (std::vector<std::string>{"RPC_AskedForDonation"}));
  // The others are asked for what is missing, 100 - 150 = -50, while the log carries the whole
  // bill of 150.
  EXPECT_EQ(std::get<int32_t>(m.link.relayed[0].second[0]), -50);
  EXPECT_EQ(m.full.Last("AskForHelp")->amount, 150);
  EXPECT_FALSE(m.window->askForHelpButton->interactable) << "asked once";
  // The two gifts add up to exactly the missing 50, yet collecting stays locked until the asking
  // time is over.
  m.window->RPC_ReceivedDonation(1, 30);
  m.window->RPC_ReceivedDonation(1, 20);
  EXPECT_FALSE(m.window->collectDonationsButton->interactable);
  m.t->RunFor(BankruptcyWindow::kAskSeconds + 0.5);
  ASSERT_TRUE(m.window->collectDonationsButton->interactable);
  ASSERT_TRUE(m.window->collectDonationsButton->Press());
  // 100 of the player's own money and 50 in gifts pay the 150 exactly.
  EXPECT_EQ(seat->Inventory()->Cash(), 0) << "150 collected and paid";
  EXPECT_EQ(m.full.Last("Bills and Profits")->amount, -150);
  EXPECT_TRUE(m.TurnPassed(seat));
}

TEST(BankruptcyWindow, InTrainingAPersonWhoGivesUpChoosesToWatchOrLeave) {
  // Training needs a match with a person in seat 0 and a computer player in seat 1, so this test
  // builds its own fixture and opens the windows through the canvas.
  MatchFixture f(PlayMode::Training, {true, true, false, false}, "english", 11, MatchScreenOptions(&ScreenBoard()));
  f.t->SceneRoot()->AddChild("LocalizationManager")->AddComponent<LocalizationManager>();
  f.t->Step();
  f.BeginTurns();
  PlayerScript* seat = f.Current();
  // The choice between watching and leaving is for a person, so the test insists that the current
  // seat is not a bot.
  ASSERT_FALSE(seat->isBot);
  seat->Inventory()->playerCash = 10;
  seat->Inventory()->playerSavings = 0;
  GameCanvas* canvas = f.spine.canvas;
  canvas->ShowWindow(CellType::BillsProfits);
  f.t->RunFor(1.0);
  auto* bills = canvas->CurrentWindowGO()->GetComponent<BillsProfitsWindow>();
  ASSERT_TRUE(bills->ConfirmButton()->Press());
  f.t->RunFor(0.6);
  auto* w = dynamic_cast<BankruptcyWindow*>(canvas->GetBankruptcyWindow());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->SurrenderButton()->Press());
  f.t->RunFor(0.5);
  EXPECT_TRUE(seat->finished);
  // The seat already counts as finished while the choice is on screen; pressing Watch then lets
  // the turn move on to another seat.
  EXPECT_TRUE(w->surrenderWindow->IsCanvasEnabled());
  auto* watch = w->node()->Find("SurrenderWindow/Panel/Watch")->GetComponent<ui::Button>();
  ASSERT_TRUE(watch->Press());
  EXPECT_TRUE(f.t->RunUntil([&] { return f.CurrentReady() && f.Current() != seat; }, 6)) << "the others play on";
}

}  // namespace
}  // namespace coinpath::test
