// What a computer player buys on a Buy square, at each strength: the purchase limit of the easy
// level, the medium level's cell-18 rules, the hard level's Books and dearest-Business steps, wallet
// affordability and the price preference with its ties, each with the bot's log lines.
#include <gtest/gtest.h>

#include <map>

#include "BotFixture.h"
#include "bots/BotBuyLogic.h"
#include "events/BuyWindow.h"

namespace coinpath::test {
namespace {

using PT = ProductType;

// One visit to a Buy square: the state before it, then the purchases and log lines expected. The
// rows below are filled by position, so a new field belongs at the end with a default, or every
// row must change.
struct BuyCase {
  const char* name;
  // Decides the strength together with the cell: the rows use 0 for easy, 10 for medium and 30 for
  // hard, and at cell 19 the score of 10 already plays as easy.
  int winningScore;
  int cell;
  // Purchases are paid from cash alone: 10 in cash and 500 in savings buys only Sweets at 10.
  // Savings do count towards the 30 that the medium level keeps. From 100 in cash a House at 80
  // leaves 20, which is too little without savings but enough with 20 saved.
  int cash, savings;
  std::vector<PT> owned;
  std::vector<std::pair<PT, int>> taken;                    // product indexes other players bought
  std::map<PT, std::array<int32_t, 4>> prices;               // list prices instead of the catalogue's
  int purchaseRange;                                         // the easy limit drawn; 0 when none is drawn
  std::map<PT, int> bought;                                  // category → product index bought
  std::vector<std::string> logged, notLogged;
  // A negative value means as many lines as there are entries in bought. A row needs its own
  // number when a purchase is confirmed without that line.
  int doneLines = -1;  // "Done Remaining Cash" lines: one per purchase unless said
};

// The catalogue's prices: House 300…650, Books 20…50, Car 250…600, Mobile 90…250,
// Sweets 10…30, Business 100, 150, 300, 200.
const BuyCase kCases[] = {
    {"EasyWithLimitFiveOwningFiveStopsBeforeTheFirstCategory", 0, 3, 5000, 0,
     {PT::Electronics, PT::Sweets, PT::Sports, PT::Toys, PT::VideoGames}, {}, {}, 5, {},
     {"BOT Buy PlayEase", "###### PurchaseRange = 5"}, {"bestPriceIndex"}},
    {"MediumAtCell18KeepsThirtyAndEndsTheWalk", 10, 18, 100, 0, {PT::Business}, {},
     {{PT::House, {80, 150, 200, 300}}}, 0, {},
     {"BOT Buy PlayMedium", "product  =>  Business", "PurchasedProduct  =>  Skip",
      "dont buy keep 30 in cash unless reash borfit => House"},
     {"product  =>  Books", "Done Remaining Cash"}},
    {"MediumAtCell18WithTwentyInSavingsBuysTheHouse", 10, 18, 100, 20, {PT::Business}, {},
     {{PT::House, {80, 150, 200, 300}}}, 0, {{PT::House, 0}},
     {"Done Remaining Cash 20", "dont buy keep 30 in cash unless reash borfit => Books"}, {}},
    {"MediumAtCell18BuysNoWantBeforeTheProfitsSquare", 10, 18, 5000, 0, {PT::Business, PT::House, PT::Books, PT::Car},
     {}, {}, 0, {}, {"dont buy unless reash borfit => Mobile", "dont buy unless reash borfit => VideoGames"}, {}},
    {"MediumAtCell19PlaysAsEasy", 10, 19, 5000, 0, {}, {}, {}, 5,
     {{PT::Business, 2}, {PT::House, 3}, {PT::Books, 3}, {PT::Car, 3}, {PT::Mobile, 0}},
     {"BOT Buy PlayEase", "###### PurchaseRange = 5"}, {"BOT Buy PlayMedium"}},
    {"OnlyTheWalletCountsForAffordability", 0, 3, 10, 500, {}, {}, {}, 7, {{PT::Sweets, 0}},
     {"Done Remaining Cash 0"}, {}},
    {"HardAtCell5KeepsItsCashForTheDearestBusiness", 30, 5, 200, 0, {}, {}, {}, 0, {{PT::Books, 3}},
     {"BOT Buy PlayHard", "pricesCanBuy  =>  4", "businessbestPriceIndex => 2",
      "we in min area still have a chance to buy best later price 300",
      "Best product still not sold yet dont buy wait exit"},
     {"BOT Buy PlayMedium"}},
    {"HardWithTheAffordableBooksTakenConfirmsNothingAndGoesOnToBusiness", 30, 5, 40, 0, {},
     {{PT::Books, 0}, {PT::Books, 1}, {PT::Books, 2}}, {}, 0, {},
     {"pricesCanBuy  =>  3", "businessbestPriceIndex => 2", "Best product still not sold yet dont buy wait exit"},
     {"Done Remaining Cash"}},
    {"HardBuysTheDearestBusinessWhenItCanThenPlaysAsMedium", 30, 5, 1000, 0, {}, {}, {}, 0,
     {{PT::Books, 3}, {PT::Business, 2}},
     {"we have mony now buy it", "BOT Buy PlayMedium", "dont buy keep 30 in cash unless reash borfit => House"}, {},
     1},  // the dearest Business is confirmed without the common step's line
    // The dearest affordable Business product is sold: the first free affordable one is bought.
    {"HardWithTheDearestBusinessSoldPlaysAsMedium", 30, 5, 1000, 0, {PT::Books}, {{PT::Business, 2}}, {}, 0,
     {{PT::Business, 0}, {PT::House, 3}},
     {"BOT Buy PlayMedium", "dont buy keep 30 in cash unless reash borfit => Car"}, {"we in min area"}},
};

class BotBuys : public ::testing::TestWithParam<BuyCase> {};

// Sets up the match, lets the bot play the whole visit and then compares all ten categories, so an
// unexpected purchase fails as surely as a missing one.
TEST_P(BotBuys, AsItsStrengthSays) {
  const BuyCase& c = GetParam();
  BotMatch m(c.winningScore);
  m.StandOn(c.cell);
  m.SetMoney(c.cash, c.savings);
  for (PT type : c.owned) m.Own(type);
  for (auto [type, index] : c.taken) BotMatch::Taken(type, index);
  // Taken after the owned products are set, so a category in which nothing is bought is compared
  // with what the bot already had.
  std::array<int, 10> before{};
  for (int k = 0; k < 10; ++k) before[static_cast<size_t>(k)] = m.Inv()->GetPurchasedProduct(k);

  // Held weakly because the window may be gone once the visit ends. The wait below therefore tests
  // the pointer before asking whether the window is done.
  Weak<BuyWindow> window = m.Open<BuyWindow>(CellType::Buy);
  ASSERT_TRUE(window);
  // The prices are changed in the open window, before time runs on and the bot looks at them.
  // Categories the row does not name keep their catalogue prices.
  for (auto& [type, prices] : c.prices) window->products[static_cast<size_t>(CategoryIndex(type))].prices = prices;
  if (c.purchaseRange) m.NextDraw(5, 11, c.purchaseRange);
  ASSERT_TRUE(m.t->RunUntil([&] { return !window || window->IsDone(); }, 40));

  if (c.purchaseRange) {
    EXPECT_TRUE(m.Logged("###### PurchaseRange = " + std::to_string(c.purchaseRange)));
  }
  for (int k = 0; k < 10; ++k) {
    const PT type = CategoryType(k);
    const int now = m.Inv()->GetPurchasedProduct(k);
    auto it = c.bought.find(type);
    // The inventory holds the product's index plus one, so buying Books 3 must leave 4 there.
    const int expected = it == c.bought.end() ? before[static_cast<size_t>(k)] : it->second + 1;
    EXPECT_EQ(now, expected) << ToString(type);
  }
  for (const auto& line : c.logged) EXPECT_TRUE(m.Logged(line)) << line;
  for (const auto& line : c.notLogged) EXPECT_FALSE(m.Logged(line)) << line;
  EXPECT_EQ(m.LinesStarting("Done Remaining Cash").size(), c.doneLines < 0 ? c.bought.size() : size_t(c.doneLines));
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BotBuyLogic, BotBuys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BotBuyLogic, AnEasyBotThatStopsAtOnceFinishesTheVisitAfterItsOneSecondPause) {
  BotMatch m(0);
  // Five categories are owned already, which equals the limit of five drawn below, so the bot has
  // nothing left to do but pause.
  for (PT type : {PT::Business, PT::House, PT::Books, PT::Car, PT::Mobile}) m.Own(type);
  m.canvas->ShowWindow(CellType::Buy);
  m.t->RunFor(0.2);  // the window shows now
  m.NextDraw(5, 11, 5);
  Weak<BuyWindow> window = dynamic_cast<BuyWindow*>(m.OpenWindow());
  ASSERT_TRUE(window);
  // The two checks, at 0.95 and 1.05 seconds from here, close in on the one-second pause from both
  // sides.
  m.t->RunFor(0.95);
  EXPECT_FALSE(window->IsDone());
  m.t->RunFor(0.1);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsDone());
}

struct PriceCase {
  std::array<int32_t, 4> prices;
  int cash;
  BotBuyLogic::Stratigy stratigy;
  int best;
};

TEST(BotBuyLogic, ThePreferredPriceIsTheDearestOrCheapestTheWalletPaysFirstPositionOnATie) {
  using S = BotBuyLogic::Stratigy;
  // With 120 in the wallet, 150 is out of reach, so the dearest choice is 100 at index 1, the
  // first of two equals, and the cheapest is 50 at index 3. The last row shows that a price equal
  // to the cash can still be paid.
  const PriceCase cases[] = {
      {{150, 150, 100, 100}, 500, S::MAX, 0}, {{150, 150, 100, 100}, 500, S::MIN, 2},
      {{60, 90, 60, 90}, 500, S::MIN, 0},     {{60, 90, 60, 90}, 500, S::MAX, 1},
      {{150, 100, 100, 50}, 120, S::MAX, 1},  {{150, 100, 100, 50}, 120, S::MIN, 3},
      {{40, 10, 500, 10}, 10, S::MAX, 1},
  };
  BotMatch m;
  for (const auto& c : cases) {
    // The savings of 1000 would cover every price here, so counting them by mistake would change
    // the answer in the rows with little cash.
    m.SetMoney(c.cash, 1000);
    BotBuyLogic logic;
    logic.myInventory = m.Inv();
    Product product;
    product.prices = c.prices;
    // Several rows share the same answer, so without clearing, a line logged by an earlier row
    // could satisfy the check below.
    m.t->Log().Clear();
    EXPECT_EQ(logic.GetBestPriceIndex(product, c.stratigy), c.best)
        << c.prices[0] << "," << c.prices[1] << "," << c.prices[2] << "," << c.prices[3];
    EXPECT_TRUE(m.Logged("bestPriceIndex  =>  " + std::to_string(c.best)));
  }
}

}  // namespace
}  // namespace coinpath::test
