// Indicators, badge scores and the badge award.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "match/PlayerScore.h"
#include "match/ScoreManager.h"

namespace coinpath {
namespace {

using test::MatchFixture;

PlanItemData Slot(ProductType t, int p = 0) {
  return {0, p, std::string(ToString(t)), std::string(ToString(t)) + "_" + std::to_string(p), CategoryIndex(t)};
}

// Buys through the inventory, so the scores change as a result of the purchase and are not set by
// hand. PurchasedProduct takes the number before the price, the reverse of this helper's order.
void Buy(PlayerScript* seat, ProductType t, int price, int number = 1) {
  seat->Inventory()->PurchasedProduct(CategoryIndex(t), number, price);
}

TEST(Scoring, PlannedNeedsCountAQuarterEach) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  PlayerScore* s = m.spine.seats[0]->Score();
  // House, Books, Car and Business are the needs here, 4 × 25 = 100, and Toys adds nothing.
  s->PurchasePlanScore({Slot(ProductType::House), Slot(ProductType::Books), Slot(ProductType::Car),
                        Slot(ProductType::Business), Slot(ProductType::Toys)});
  EXPECT_EQ(s->kpi[1], 100);
  // A new plan replaces the old result and does not add to it: Toys alone brings 100 down to 0,
  // and empty slots earn nothing.
  s->PurchasePlanScore({Slot(ProductType::Toys), {}, {}, {}, {}});
  EXPECT_EQ(s->kpi[1], 0);
}

// The score depends on who buys first across the whole match: 100, then 60, then 30. The number of
// books bought, 1, 2 and 3 here, makes no difference.
TEST(Scoring, TheFirstBooksOfTheMatchScoreMostAndSellingDoesNotGiveTheOrderBack) {
  MatchFixture m(PlayMode::Family, {true, true, true, false});
  Buy(m.spine.seats[0], ProductType::Books, 20);
  Buy(m.spine.seats[1], ProductType::Books, 30, 2);
  EXPECT_EQ(m.spine.seats[0]->Score()->kpi[2], 100);
  EXPECT_EQ(m.spine.seats[1]->Score()->kpi[2], 60);
  // Selling takes seat 0's own score away but leaves the shared counter alone, so the next buyer
  // is still third and gets 30, not 60.
  m.spine.seats[0]->Inventory()->SellProduct(CategoryIndex(ProductType::Books), 15, 0);
  EXPECT_EQ(m.spine.seats[0]->Score()->kpi[2], 0);
  Buy(m.spine.seats[2], ProductType::Books, 40, 3);
  EXPECT_EQ(m.spine.seats[2]->Score()->kpi[2], 30);
  EXPECT_EQ(m.spine.scores->bookPurchaseOrder, 3);
}

// The indicator follows wants / all spending: 100 / 100 gives 0, 100 / 400 = 0.25 gives 50, and
// 100 / 500 = 0.2 gives 100.
TEST(Scoring, TheWantShareOfSpendingSetsItsIndicator) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  PlayerScore* s = m.spine.seats[0]->Score();
  Buy(m.spine.seats[0], ProductType::Sports, 100);
  EXPECT_EQ(s->kpi[4], 0);  // all of it on a want
  Buy(m.spine.seats[0], ProductType::House, 300);
  EXPECT_EQ(s->wantSpent, 100);
  EXPECT_EQ(s->kpi[4], 50);  // exactly a quarter is not below a quarter
  EXPECT_EQ(s->kpi[3], 25);
  Buy(m.spine.seats[0], ProductType::Car, 100);
  EXPECT_EQ(s->kpi[4], 100);
}

// The five wants cost 5 × 10 = 50. The house is itself the sixth category, so its 300 already
// counts as a want, giving 350 and no needs.
TEST(Scoring, ANeedStopsBeingANeedOnceSixCategoriesAreOwned) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  PlayerScript* seat = m.spine.seats[0];
  for (ProductType t : {ProductType::Toys, ProductType::Sweets, ProductType::Sports, ProductType::Electronics, ProductType::VideoGames})
    Buy(seat, t, 10);
  Buy(seat, ProductType::House, 300);
  EXPECT_EQ(seat->Score()->totalNeeds, 0);
  EXPECT_EQ(seat->Score()->wantSpent, 350);
}

TEST(Scoring, LowCashEventsHaveNoFloorAndPullTheSavingBadgeDown) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  PlayerScore* s = m.spine.seats[0]->Score();
  int before = s->BadgeScores()[2];
  // The indicator starts at 100 and each event takes 50, so three events give 100 - 150 = -50.
  for (int i = 0; i < 3; ++i) s->LowCash();
  EXPECT_EQ(s->kpi[11], -50);
  EXPECT_EQ(before, 25);  // (0 + 100 + 0 + 0) / 4
  // -50 / 4 is -12.5, and rounding a half to the even neighbour gives -12.
  EXPECT_EQ(s->BadgeScores()[2], RoundHalfEven(-50 / 4.0f));
}

TEST(Scoring, EventIndicatorsFollowTheirTables) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  PlayerScore* s = m.spine.seats[0]->Score();
  struct Case { const char* what; std::function<void()> act; int kpiIndex; int expected; };
  // The cases share one score and run in order, so many results build on earlier rows. Moving or
  // removing a row changes what later rows should expect. For example, one save taken out of two
  // offers gives 50, and so does one investment taken out of two offers.
  const Case cases[] = {
      {"a short look earns nothing", [&] { s->ViewedDetails(2.9f); }, 6, 0},
      {"a 3 s look earns 15", [&] { s->ViewedDetails(3.0f); }, 6, 15},
      {"confidence 2", [&] { s->Confidence(2); }, 7, 60},
      {"confidence 4", [&] { s->Confidence(4); }, 7, 100},
      {"paying a card from savings", [&] { s->PayWithSavings(true); }, 10, 100},
      {"then from the wallet", [&] { s->PayWithSavings(false); }, 10, 75},
      {"an offered save", [&] { s->ShownSave(); }, 13, 0},
      {"a taken save", [&] { s->AddSaved(); }, 20, 100},
      {"a second offer not taken", [&] { s->ShownSave(); }, 13, 50},
      {"offered and taken investment", [&] { s->ShownInvest(); s->ShownInvest(); s->Invested(10); }, 19, 50},
      {"asking for help", [&] { s->AskedForHelp(); }, 14, 0},
      {"helping another player", [&] { s->DonatedToOthers(20); }, 14, 100},
      {"the mentor five times", [&] { for (int i = 0; i < 5; ++i) s->AskedMentor(); }, 15, 100},
      {"charity details three times", [&] { for (int i = 0; i < 3; ++i) s->ViewedCharityDetails(4.0f); }, 16, 100},
      {"first donation share 30", [&] { s->DonationPercentage(30); }, 17, 60},
      {"second donation averages to 55", [&] { s->DonationPercentage(80); }, 17, 100},
      {"third donation counts as 0", [&] { s->DonationPercentage(90); }, 17, 30},
      {"donations of 10 and 100", [&] { s->DonatedToCharity(10); s->DonatedToCharity(100); }, 18, 60},
      {"an odd amount earns nothing", [&] { s->DonatedToCharity(40); }, 18, 60},
      {"a business for 200", [&] { s->PurchasedBusiness(200); }, 21, 75},
      {"a business for 100", [&] { s->PurchasedBusiness(100); }, 21, 25},
  };
  for (const auto& c : cases) {
    c.act();
    // Checked straight after each act, since later rows overwrite the same indicator. Donation
    // shares show this: 30 gives 60, (30 + 80) / 2 = 55 gives 100, and (30 + 80 + 0) / 3, about
    // 36.7, gives 30.
    EXPECT_EQ(s->kpi[static_cast<size_t>(c.kpiIndex)], c.expected) << c.what;
  }
  // Indicator 12 mirrors the investment indicator, 19, so a change to one must keep the other
  // equal.
  EXPECT_EQ(s->kpi[12], s->kpi[19]);
  EXPECT_EQ(s->kpi[9], 20);  // the help to another player counts as giving
  EXPECT_EQ(s->GetKPI(5), 0);
  // Index 0 is not an indicator of its own: GetKPI(0) returns the first badge score.
  EXPECT_EQ(s->GetKPI(0), s->BadgeScores()[0]);
}

TEST(Scoring, MoneyConservationWeighsSpendingGivingAndSavingAgainstIncome) {
  struct Case { int income, spent, charity, cash, savings, expected; };
  // The first case spends 70% of income, gives 10% and keeps 20%, for full marks. The last two
  // have no income, which must not break the percentages: nothing spent gives 100, and 10 spent
  // gives 60.
  for (auto c : {Case{1000, 700, 100, 100, 100, 100}, Case{1000, 900, 500, 500, 0, 0}, Case{0, 0, 0, 0, 0, 100},
                 Case{0, 10, 0, 0, 0, 60}}) {
    // A fresh match for each case keeps totals and log lines from carrying over to the next.
    MatchFixture m(PlayMode::Family, {true, true, false, false});
    PlayerScore* s = m.spine.seats[0]->Score();
    s->totalIncome = c.income;
    s->totalSpentPurchase = c.spent;
    s->totalSpentCharity = c.charity;
    m.spine.seats[0]->Inventory()->playerCash = c.cash;
    m.spine.seats[0]->Inventory()->playerSavings = c.savings;
    s->MoneyConservation();
    EXPECT_EQ(s->kpi[5], c.expected) << c.income << " " << c.spent;
    EXPECT_TRUE(m.t->Log().Contains("Money Conversion KPI(5): Purchase Percent = "));
  }
}

TEST(Badges, FiftyWinsFortyNineDoesNotAndTiesGoToTheLowerSeat) {
  MatchFixture m(PlayMode::Family, {true, true, true, false});
  // Gives the four indicators behind the first badge the same value, so that their average, the
  // badge score, is exactly that value.
  auto setBadge0 = [&](int seat, int value) {
    auto& k = m.spine.seats[seat]->Score()->kpi;
    k[1] = k[2] = k[3] = k[4] = value;
  };
  for (int s = 0; s < 3; ++s) setBadge0(s, 49);
  // -1 means that nobody holds the badge: 49 is one short of the 50 needed to win it.
  EXPECT_EQ(m.gm().Badges()[0], -1);
  setBadge0(2, 50);
  EXPECT_EQ(m.gm().Badges()[0], 2);
  // Badges() is the only call between the change of the indicators and this check, so it must come
  // first for the player's own flag to be up to date.
  EXPECT_TRUE(m.spine.seats[2]->myBadges[0]);
  EXPECT_EQ(m.spine.scores->PlayersTotalBadges().at(2), 1);
  setBadge0(2, 40);
  // The 50 is needed to take a badge, not to keep it. Seat 2 now has 40, below the 49 of the
  // others, and still holds it.
  EXPECT_EQ(m.gm().Badges()[0], 2);  // nobody reaches 50: the holder keeps it
  setBadge0(1, 60);
  setBadge0(2, 60);
  EXPECT_EQ(m.gm().Badges()[0], 1);  // equal scores: the lower seat takes it from the holder
  EXPECT_FALSE(m.spine.seats[2]->myBadges[0]);
  EXPECT_EQ(m.spine.scores->PlayerBadges(1), (std::array<int, 5>{1, 0, 0, 0, 0}));
  auto totals = m.gm().TotalScoresInOrder();
  EXPECT_EQ(totals.at(1), m.spine.seats[1]->Score()->TotalScore());
}

}  // namespace
}  // namespace coinpath
