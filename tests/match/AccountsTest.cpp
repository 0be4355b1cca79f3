// Wallet and savings with the shortfall rule, donations, products, net worth and hold money.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/ProductsManager.h"

namespace coinpath {
namespace {

using test::MatchFixture;

// Checks the rules for a seat's money and goods: payments that spill from one account to the
// other, income and donations, the shared stock of products, sales and held money. The calls go
// through the game manager, which acts for the current seat, or straight to a seat's inventory or
// script. Results are read back from the inventory, the score's counters, the catalogue and the
// recorded logs. The payment rows and the held sums each get a fresh match, because logs and
// counters add up over a match.
struct PaymentCase {
  const char* what;
  int cash, savings;
  bool fromSavings;
  int amount;
  int cashAfter, savingsAfter;
  const char* logType;  // "" when nothing is logged
  // The part the first account could not cover, as a negative number, whether or not the other
  // account had it: 80 from a wallet of 50 logs -30 even when the savings hold only 10.
  int logAmount;
  // True when the payment takes the wallet from above 30 to below it. 40 - 15 = 25 counts; 20 - 5
  // = 15 does not, because the wallet was low before.
  bool lowCash;
};

TEST(Accounts, PaymentsDrainOneAccountThenTakeTheRestFromTheOther) {
  // In "savings short" 40 is asked of savings of 10: they drop to 0 and the other 30 comes out of
  // the wallet, 100 - 30 = 70. When both accounts run out they stop at 0, and the payment is not
  // refused.
  const PaymentCase cases[] = {
      {"wallet short", 50, 100, false, 80, 0, 70, "TookFromSavings", -30, true},
      {"wallet already low", 20, 0, false, 5, 15, 0, "", 0, false},
      {"savings short", 100, 10, true, 40, 70, 0, "TookFromWallet", -30, false},
      {"wallet crosses 30", 40, 0, false, 15, 25, 0, "", 0, true},
      {"both empty", 0, 0, false, 50, 0, 0, "TookFromSavings", -50, false},
      {"both short", 50, 10, false, 80, 0, 0, "TookFromSavings", -30, true},
      {"savings and wallet short", 20, 10, true, 100, 0, 0, "TookFromWallet", -90, false},
  };
  for (const auto& c : cases) {
    MatchFixture m(PlayMode::Family, {true, true, false, false});
    auto* inv = m.gm().CurrentPlayerInventory();
    inv->playerCash = c.cash;
    inv->playerSavings = c.savings;
    if (c.fromSavings) m.gm().PlayerPaySavings(c.amount);
    else m.gm().PlayerPayCash(c.amount);
    EXPECT_EQ(inv->Cash(), c.cashAfter) << c.what;
    EXPECT_EQ(inv->Savings(), c.savingsAfter) << c.what;
    // Tests the first character, which is zero for the empty string.
    if (*c.logType) {
      ASSERT_EQ(m.logs.actions.size(), 1u) << c.what;
      EXPECT_EQ(m.logs.actions[0].type, c.logType) << c.what;
      EXPECT_EQ(m.logs.actions[0].amount, c.logAmount) << c.what;
      EXPECT_EQ(m.logs.actions[0].objID, -1) << c.what;
    } else {
      EXPECT_TRUE(m.logs.actions.empty()) << c.what;
    }
    EXPECT_EQ(m.gm().CurrentPlayerScore()->lowCashTimes, c.lowCash ? 1 : 0) << c.what;
  }
}

TEST(Accounts, ComputerPlayersPayTheSameWayWithoutLogs) {
  MatchFixture m(PlayMode::Training, {true, true, false, false});
  auto* inv = m.spine.seats[1]->Inventory();
  inv->playerCash = 10;
  inv->playerSavings = 100;
  // The wallet gives its 10 and the savings the other 50, the same split as for a person, but with
  // no log of it.
  inv->PayCash(60);
  EXPECT_EQ(inv->Cash(), 0);
  EXPECT_EQ(inv->Savings(), 50);
  EXPECT_TRUE(m.logs.actions.empty());
}

TEST(Accounts, ReceivingAndDonatingCountTowardsTheScore) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  auto* inv = m.gm().CurrentPlayerInventory();
  int savings = inv->Savings();
  m.gm().PlayerReceiveSavings(200);
  m.gm().PlayerReceiveCash(150);
  inv->GaveDonation(40);
  EXPECT_EQ(inv->Savings(), savings + 200);
  // 200 into savings and 150 into the wallet; the donation does not lower the income.
  EXPECT_EQ(m.gm().CurrentPlayerScore()->totalIncome, 350);
  EXPECT_EQ(inv->TotalDonations(), 40);
  EXPECT_EQ(m.gm().CurrentPlayerScore()->totalSpentCharity, 40);
}

TEST(Accounts, EverySeatStartsWithTheContentsStartMoney) {
  MatchFixture m(PlayMode::Family, {true, true, true, true});
  const SeatStart& start = Catalogue::Get().seatStart;
  // Without this, content that gave zeros throughout would pass the loop below.
  EXPECT_GT(start.cash, 0);
  for (auto* seat : m.spine.seats) {
    EXPECT_EQ(seat->Inventory()->Cash(), start.cash);
    EXPECT_EQ(seat->Inventory()->Savings(), start.savings);
    EXPECT_EQ(seat->Inventory()->MyPlayerID(), seat->PlayerID());
  }
}

TEST(Accounts, ProductsAreOneSharedStockAndNetWorthUsesCataloguePrices) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  auto& catalogue = *m.spine.catalogue;
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_EQ(catalogue.GetCategory(c), (std::array<int32_t, 4>{0, 0, 0, 0}));
  // Compares addresses: both ways of asking give the same array, and House is category 0.
  EXPECT_EQ(&catalogue.GetCategory(ProductType::House), &catalogue.GetCategory(0));

  auto* inv = m.gm().CurrentPlayerInventory();
  int books = CategoryIndex(ProductType::Books);
  inv->PurchasedProduct(books, 2, 25);  // paid 25 for Books number 2
  // Product numbers count from 1 and the stock's slots from 0, so number 2 fills slot 1. The cost
  // below is looked up with 1 for the same reason.
  EXPECT_EQ(catalogue.GetCategory(books), (std::array<int32_t, 4>{0, 1, 0, 0}));
  EXPECT_EQ(inv->GetPurchasedProduct(ProductType::Books), 2);
  EXPECT_EQ(inv->GetPurchasedProductPrice(books), 25);
  EXPECT_EQ(inv->TotalProductsBought(), 1);
  EXPECT_EQ(inv->TotalImportantProducts(), 1);
  EXPECT_EQ(inv->BooksCost(), 40);
  // -1 is for a type that is no category; a real category with nothing bought gives 0.
  EXPECT_EQ(inv->GetPurchasedProduct(ProductType::None), -1);
  // The product counts at its catalogue price, not at the 25 paid for it.
  int worth = inv->Cash() + inv->Savings() + inv->TotalDonations() + catalogue.GetProductCost(books, 1);
  EXPECT_EQ(inv->GetPlayerScore(), worth);

  int business = CategoryIndex(ProductType::Business);
  // The income belongs to the product number and does not rise with it: number 3 brings 300,
  // number 4 only 200. The price paid is 0, so it cannot be the source. Each purchase replaces the
  // one before as the business that counts.
  for (auto [number, income] : {std::pair{3, 300}, std::pair{4, 200}, std::pair{1, 100}}) {
    inv->PurchasedProduct(business, number, 0);
    EXPECT_EQ(inv->BusinessCost(), income);
  }
}

TEST(Accounts, SellingPaysTheWalletFreesTheProductAndLogsItsNumberedName) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  auto* inv = m.gm().CurrentPlayerInventory();
  int house = CategoryIndex(ProductType::House);
  inv->PurchasedProduct(house, 2, 400);
  // Read after the purchase, so the difference below is the sale alone: the 300 asked, not the 400
  // once paid.
  int cash = inv->Cash();
  inv->SellProduct(house, 300, 2.5f);
  EXPECT_EQ(inv->Cash(), cash + 300);
  EXPECT_EQ(inv->GetPurchasedProduct(house), 0);
  EXPECT_EQ(inv->GetPurchasedProductPrice(house), 0);
  EXPECT_EQ(m.spine.catalogue->GetCategory(house), (std::array<int32_t, 4>{0, 0, 0, 0}));
  ASSERT_EQ(m.logs.actions.size(), 1u);
  const auto& log = m.logs.actions[0];
  EXPECT_EQ(log.type, "SellItem");
  // The sale clears the purchased number, yet the log still carries the 2 of the product sold.
  EXPECT_EQ(log.name, "House_2");
  EXPECT_EQ(log.category, "House");
  EXPECT_EQ(log.objID, 2);
  EXPECT_EQ(log.amount, 300);
}

TEST(HoldMoney, PaysOneAndAHalfTimesRoundedToEvenAtTheStartOfTheThirdFollowingTurn) {
  // Both sums end on a half, which goes to the even neighbour: 25 × 1.5 = 37.5 gives 38, while 15
  // × 1.5 = 22.5 gives 22.
  for (auto [held, reward] : {std::pair{25, 38}, std::pair{15, 22}}) {
    MatchFixture m(PlayMode::Family, {true, true, false, false});
    m.BeginTurns();
    PlayerScript* seat = m.spine.seats[0];
    seat->HoldMoney(held);
    // Read after the money was put on hold, so only the reward can change it.
    int cash = seat->Inventory()->Cash();
    // The check comes before the turns move on, so the wallet is seen unchanged right after
    // holding and at the seat's next two turns. The reward arrives as the last pass brings the
    // seat its third.
    for (int turn = 1; turn <= 3; ++turn) {
      EXPECT_EQ(seat->Inventory()->Cash(), cash) << "turn " << turn;
      m.FinishTurn();  // seat 1
      m.FinishTurn();  // seat 0 again
    }
    EXPECT_EQ(seat->Inventory()->Cash(), cash + reward) << held;
    EXPECT_FALSE(seat->holdingMoney);
    EXPECT_TRUE(m.t->Log().Contains("Completed 'Hold Money'. Profit: " + std::to_string(reward)));
    ASSERT_FALSE(m.logs.actions.empty());
    EXPECT_EQ(m.logs.actions.back().type, "HoldMoneyReward");
    EXPECT_EQ(m.logs.actions.back().amount, reward);
  }
}

TEST(Seats, OnlySquareSevenForcesOneStep) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  PlayerScript* seat = m.spine.seats[0];
  // Only the square's number is set, with no move made, and the answer follows it at once.
  seat->Mover()->currentCellNum = 6;
  EXPECT_FALSE(seat->IsForceOneStep());
  seat->Mover()->currentCellNum = 7;
  EXPECT_TRUE(seat->IsForceOneStep());
}

}  // namespace
}  // namespace coinpath
