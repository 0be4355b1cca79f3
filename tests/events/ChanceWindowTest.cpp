// Chance cards: which cards fit a player, how often each comes, every effect's money and logs, the
// hold offer, paying from savings through the shortfall panel or bankruptcy, the discount cards'
// buy window, the time-out, what a deciding device sends online and what a watching one replays,
// the kept window taken back for the next visit, and the deck the game ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "EventsFixture.h"
#include "SquareFixture.h"
#include "events/BankruptcyWindow.h"
#include "events/BuyWindow.h"
#include "events/ChanceWindow.h"
#include "events/PayOptionWindow.h"
#include "events/ProductToggle.h"
#include "match/PlayerScore.h"
#include "platform/Content.h"
#include "platform/ui/Graphic.h"

namespace coinpath::test {
namespace {

// Runs chance cards through the window, from the choice of a card to the money, logs and calls it
// leaves. Card makes a card with a shared text and picture, and ChanceMatch::OpenWith puts a
// chosen deck into the window before it draws, so a deck of one card fixes the draw. A positive
// amount is a gain offered to the wallet or to hold, while zero or less is a cost paid from
// savings, with the shortfall panel or bankruptcy behind it. Discount cards move no money and lead
// to the buy window instead. The last two tests load the deck the game ships and check its content
// rather than the window.
ChanceCard Card(int id, ChanceType type, int value = 0, int frequency = 1, ProductType need = ProductType::None) {
  ChanceCard c;
  c.cardID = id;
  c.chanceType = type;
  c.value = value;
  c.frequency = frequency;
  c.needProduct = need;
  c.text = "chance_card_car_wash";
  c.sprite = Sprite{"chance_car_wash", nullptr};
  return c;
}

struct ChanceMatch : SquareMatch {
  using SquareMatch::SquareMatch;
  // Opens the chance window with a deck of `cards` only.
  ChanceWindow* OpenWith(std::vector<ChanceCard> cards) {
    // Turns are begun once. A test may have begun them already to prepare the player, and a later
    // visit in the same match must not start them again.
    if (!Current()->IsMyTurn()) BeginTurns();
    canvas->ShowWindow(CellType::Chance);
    // One step is enough to create the window, but not to build its deck. The cards must be
    // swapped in at this point, before the longer run below draws one.
    t->Step();
    w = dynamic_cast<ChanceWindow*>(OpenWindow());
    // Null means that another window, or none, is open. Callers check for it before they use the
    // result.
    if (!w) return nullptr;
    w->UseCards(std::move(cards));
    t->RunFor(0.8);
    return w.get();
  }
  bool TurnEnded(PlayerScript* seat) {
    return t->RunUntil([&] { return CurrentReady() && Current() != seat; }, 6);
  }
  // A weak reference, because the window can go away during a test while the match lives on.
  Weak<ChanceWindow> w;
};

TEST(ChanceWindow, ACardFitsThePlayerByTheProductItNeedsOrByItsKind) {
  ChanceMatch m;
  m.BeginTurns();
  PlayerScript& seat = *m.Current();
  PlayerInventory& inv = *m.Inv();
  // The player and the inventory are captured by reference, so the changes made further down are
  // seen by the later calls.
  auto fits = [&](const ChanceCard& c) { return ChanceWindow::Eligible(c, seat, inv); };
  EXPECT_TRUE(fits(Card(1, ChanceType::FixedValue, 100)));
  EXPECT_TRUE(fits(Card(2, ChanceType::DiscountPercentage, 80)));
  EXPECT_FALSE(fits(Card(3, ChanceType::FixedValue, -30, 1, ProductType::Mobile)));
  EXPECT_FALSE(fits(Card(4, ChanceType::BusinessProfit, 0, 1, ProductType::Business)));
  EXPECT_FALSE(fits(Card(5, ChanceType::DoubleCharity))) << "no donations yet";
  EXPECT_FALSE(fits(Card(6, ChanceType::CharityDiscount)));
  EXPECT_FALSE(fits(Card(7, ChanceType::ThreeNeeds, 200)));
  EXPECT_TRUE(fits(Card(8, ChanceType::BuyGift)));
  // Ownership is written straight into the inventory, without a purchase, so no money moves and
  // nothing is logged. A number above 0 means that a product of the category is owned.
  inv.acquiredProducts[CategoryIndex(ProductType::Mobile)] = 1;
  inv.acquiredProducts[CategoryIndex(ProductType::Business)] = 2;
  inv.playerDonations = 35;
  seat.hasBoughtGift = true;
  EXPECT_TRUE(fits(Card(3, ChanceType::FixedValue, -30, 1, ProductType::Mobile)));
  EXPECT_TRUE(fits(Card(4, ChanceType::BusinessProfit, 0, 1, ProductType::Business)));
  EXPECT_TRUE(fits(Card(5, ChanceType::DoubleCharity)));
  EXPECT_TRUE(fits(Card(6, ChanceType::CharityDiscount)));
  EXPECT_FALSE(fits(Card(7, ChanceType::ThreeNeeds, 200))) << "two of the four needs";
  EXPECT_FALSE(fits(Card(8, ChanceType::BuyGift))) << "a gift once per match";
  inv.acquiredProducts[CategoryIndex(ProductType::House)] = 1;
  EXPECT_FALSE(fits(Card(7, ChanceType::ThreeNeeds, 200))) << "House and Business; the phone is no need";
  // Owned so far are Mobile, Business and House, and that was not enough, because Mobile does not
  // count. Books is the third counted need and makes the card fit.
  inv.acquiredProducts[CategoryIndex(ProductType::Books)] = 1;
  EXPECT_TRUE(fits(Card(7, ChanceType::ThreeNeeds, 200)));

  // The force switches keep one kind, ignoring eligibility.
  std::vector<ChanceCard> cards{Card(1, ChanceType::FixedValue, 10, 2), Card(8, ChanceType::BuyGift),
                                Card(2, ChanceType::DiscountPercentage, 80, 3)};
  // The gift was already bought and would not fit, yet the first switch still returns it. A card
  // enters the deck as many times as its frequency, hence 2 fixed-value and 3 discount entries for
  // the next two switches.
  EXPECT_EQ(ChanceWindow::BuildDeck(cards, seat, inv, true).size(), 1u);
  EXPECT_EQ(ChanceWindow::BuildDeck(cards, seat, inv, false, true).size(), 2u);
  EXPECT_EQ(ChanceWindow::BuildDeck(cards, seat, inv, false, false, true).size(), 3u);
  // Without a switch the gift drops out, which leaves 2 + 3 = 5 entries.
  EXPECT_EQ(ChanceWindow::BuildDeck(cards, seat, inv).size(), 5u);
}

TEST(ChanceWindow, EachCardComesInProportionToItsFrequencyAndFrequencyZeroNever) {
  ChanceMatch m;
  ASSERT_TRUE(m.OpenWith({Card(1, ChanceType::FixedValue, 10, 3), Card(2, ChanceType::FixedValue, 20, 1),
                          Card(3, ChanceType::FixedValue, 30, 0), Card(4, ChanceType::FixedValue, 40, -2)}));
  std::map<int, int> drawn;
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) {
    // Drawing does not use up the deck, so the same window can be asked again and again with
    // unchanged odds.
    m.w->PickChanceCard();
    ++drawn[m.w->chanceCard.cardID];
  }
  // The entries are 3 + 1. A frequency of 0 or below adds none, so those cards cannot be drawn at
  // all.
  EXPECT_EQ(m.w->chanceCardsList.size(), 4u);
  EXPECT_EQ(drawn[3] + drawn[4], 0);
  // 3 : 1 of 8000 draws: 6000 and 2000 expected, a standard deviation of about 39.
  EXPECT_NEAR(drawn[1], 6000, 200);
  // The margin of 200 is about five standard deviations, wide enough that chance alone should
  // hardly ever fail the test.
  EXPECT_NEAR(drawn[2], 2000, 200);
}

TEST(ChanceWindow, AGainGoesToTheWalletOrIsHeldAndAPlayerHoldingMoneyIsOfferedTheWalletOnly) {
  for (const char* choice : {"wallet", "hold", "holding"}) {
    ChanceMatch m;
    m.BeginTurns();
    const bool holding = std::string(choice) == "holding";
    // The money must be held before the window opens, since the buttons are laid out for the
    // player when the card is shown.
    if (holding) m.Current()->HoldMoney(50);
    int cash = m.Inv()->Cash();
    ChanceWindow* w = m.OpenWith({Card(21, ChanceType::FixedValue, 100)});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(SquareMatch::Visible(w->OkButton()->node()));
    EXPECT_FALSE(SquareMatch::Visible(w->SavingsButton()->node()));
    EXPECT_TRUE(SquareMatch::Visible(w->WalletButton()->node()));
    EXPECT_EQ(SquareMatch::Visible(w->HoldButton()->node()), !holding) << choice;
    // The log notes that holding was offered, whatever the player then does. With money already
    // held there is no offer and no entry.
    EXPECT_EQ(m.Logged("ShownHoldOption").size(), holding ? 0u : 1u) << choice;
    if (holding) {
      EXPECT_FLOAT_EQ(w->WalletButton()->node()->transform.rect.anchoredPosition.x,
                      w->HoldButton()->node()->transform.rect.anchoredPosition.x);
      // The wallet button starts at -130 and takes the hold button's place at 130, which is the
      // 260 checked here.
      EXPECT_FLOAT_EQ(w->HoldButton()->node()->transform.rect.anchoredPosition.x -
                          (-130.0f), 260.0f) << "the wallet button moved 260 to the right";
      EXPECT_EQ(w->WalletButton()->GetComponent<ui::Image>()->sprite.name, "button_green");
    }
    PlayerScript* seat = m.Current();
    if (std::string(choice) == "hold") {
      EXPECT_TRUE(SquareMatch::Press(w->HoldButton()->node()));
      // Held money stays out of the wallet. It is kept on the player until it is released, so the
      // cash must not change here.
      EXPECT_EQ(m.Inv()->Cash(), cash);
      EXPECT_TRUE(seat->holdingMoney);
      EXPECT_EQ(seat->holdMoneyAmount, 100);
      ASSERT_EQ(m.Logged("HoldMoney").size(), 1u);
      EXPECT_EQ(m.Logged("HoldMoney")[0].amount, 100);
      EXPECT_EQ(m.Logged("HoldMoney")[0].account, AccountType::Null);
      EXPECT_EQ(m.Logged("HoldMoney")[0].objID, 21);
    } else {
      EXPECT_TRUE(SquareMatch::Press(w->WalletButton()->node()));
      // This holds for the player with 50 on hold as well: the card pays its own 100 and the held
      // money is left alone.
      EXPECT_EQ(m.Inv()->Cash(), cash + 100);
      ASSERT_EQ(m.Logged("Luck").size(), 1u);
      EXPECT_EQ(m.Logged("Luck")[0].amount, 100);
      EXPECT_EQ(m.Logged("Luck")[0].account, AccountType::Wallet);
      EXPECT_EQ(m.Logged("Luck")[0].category, "FixedValue");
    }
    EXPECT_TRUE(m.TurnEnded(seat)) << choice;
  }
}

TEST(ChanceWindow, EachEffectMovesItsMoneyAndLogsIt) {
  // A cost of 40 takes savings from 90 to 50 and leaves the wallet alone. A card of 0 counts as a
  // cost: it offers the savings button and is still logged, with amount 0. Double charity pays
  // twice the donations, 2 x 35 = 70, so a wallet of 10 ends at 80.
  struct Case {
    const char* what;
    ChanceCard card;
    int cash, savings, donations, business;
    const char* press;  // "wallet" or "savings"
    int cashAfter, savingsAfter, logged;
    AccountType account;
  } cases[] = {
      {"a cost from savings", Card(31, ChanceType::FixedValue, -40), 100, 90, 0, 0, "savings", 100, 50, -40, AccountType::Saving},
      {"a card of 0 pays 0 from savings", Card(32, ChanceType::FixedValue, 0), 100, 90, 0, 0, "savings", 100, 90, 0, AccountType::Saving},
      {"three needs", Card(33, ChanceType::ThreeNeeds, 200), 10, 0, 0, 0, "wallet", 210, 0, 200, AccountType::Wallet},
      {"double charity of 35 gives 70", Card(34, ChanceType::DoubleCharity), 10, 0, 35, 0, "wallet", 80, 0, 70, AccountType::Wallet},
  };
  for (const auto& c : cases) {
    ChanceMatch m;
    m.BeginTurns();
    m.SetMoney(c.cash, c.savings);
    m.Inv()->playerDonations = c.donations;
    // The card fits a player with three of the needs. Without these products the deck would be
    // empty and there would be no card to press.
    if (c.card.chanceType == ChanceType::ThreeNeeds)
      for (ProductType need : {ProductType::House, ProductType::Books, ProductType::Car})
        m.Inv()->acquiredProducts[CategoryIndex(need)] = 1;
    ChanceWindow* w = m.OpenWith({c.card});
    ASSERT_NE(w, nullptr) << c.what;
    bool wallet = std::string(c.press) == "wallet";
    EXPECT_EQ(SquareMatch::Visible(w->SavingsButton()->node()), !wallet) << c.what;
    EXPECT_TRUE(SquareMatch::Press(wallet ? w->WalletButton()->node() : w->SavingsButton()->node())) << c.what;
    EXPECT_EQ(m.Inv()->Cash(), c.cashAfter) << c.what;
    EXPECT_EQ(m.Inv()->Savings(), c.savingsAfter) << c.what;
    ASSERT_EQ(m.Logged("Luck").size(), 1u) << c.what;
    EXPECT_EQ(m.Logged("Luck")[0].amount, c.logged) << c.what;
    EXPECT_EQ(m.Logged("Luck")[0].account, c.account) << c.what;
    EXPECT_EQ(m.Logged("Luck")[0].objID, c.card.cardID) << c.what;
    EXPECT_EQ(m.Logged("Luck")[0].category, std::string(ToString(c.card.chanceType))) << c.what;
  }
  // Double charity shows the amount it gives.
  ChanceMatch m;
  m.BeginTurns();
  // Donations must be set before the window opens, because the message is written when the card is
  // shown.
  m.Inv()->playerDonations = 35;
  ChanceWindow* w = m.OpenWith({Card(34, ChanceType::DoubleCharity)});
  ASSERT_NE(w, nullptr);
  // The closing tag right after the number makes sure that the text ends in 70 itself and not in a
  // longer number.
  EXPECT_NE(w->messageText->text.find(">70</color>"), std::string::npos);
}

TEST(ChanceWindow, ABusinessProjectOffersFifteenToTwentyFivePercentOfItsCost) {
  // Several fixed seeds try different draws of the percentage while each run of the test stays the
  // same.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    ChanceMatch m(PlayMode::Family, {true, true, false, false}, "english", seed);
    m.BeginTurns();
    // Product number 2 counts from one, so it picks the second project: a cost of 150 and the
    // picture "project_2".
    m.Inv()->acquiredProducts[CategoryIndex(ProductType::Business)] = 2;
    ChanceCard card = Card(41, ChanceType::BusinessProfit, 0, 1, ProductType::Business);
    card.multipleValues = {100, 150, 200, 300};
    for (int k = 1; k <= 4; ++k) card.multipleSprites.push_back(Sprite{"project_" + std::to_string(k), nullptr});
    int cash = m.Inv()->Cash();
    ChanceWindow* w = m.OpenWith({card});
    ASSERT_NE(w, nullptr);
    // 15 percent of 150 is 22.5 and 25 percent is 37.5, so with rounding either way the profit
    // lies between 22 and 38.
    EXPECT_GE(w->savedAmount, 22);
    EXPECT_LE(w->savedAmount, 38);
    EXPECT_EQ(w->image->sprite.name, "project_2");
    EXPECT_TRUE(SquareMatch::Visible(w->extraText->node()));
    EXPECT_NE(w->extraText->text.find("Cost: 150"), std::string::npos) << w->extraText->text;
    EXPECT_TRUE(w->WalletButton()->interactable);
    // The amount was drawn when the card was shown. It is saved before the press so that the
    // payment can be compared with what was offered.
    int profit = w->savedAmount;
    EXPECT_TRUE(SquareMatch::Press(w->WalletButton()->node()));
    EXPECT_EQ(m.Inv()->Cash(), cash + profit);
  }
}

TEST(ChanceWindow, AGiftTheSavingsCannotCoverTakesTheRestFromTheWalletThroughThePanel) {
  ChanceMatch m;
  m.BeginTurns();
  // The second gift costs 60 and savings hold 30, so the panel must find the other 30 in the
  // wallet, which ends at 70.
  m.SetMoney(100, 30);
  ChanceCard card = Card(51, ChanceType::BuyGift);
  card.multipleValues = {20, 60, 90};
  card.multipleSprites = {Sprite{"gift_flowers", nullptr}, Sprite{"gift_book", nullptr}, Sprite{"gift_toy_car", nullptr}};
  ChanceWindow* w = m.OpenWith({card});
  ASSERT_NE(w, nullptr);
  // The gift counts as bought as soon as the card is shown, before any payment, so the card cannot
  // come a second time.
  EXPECT_TRUE(m.Current()->hasBoughtGift);
  EXPECT_FALSE(SquareMatch::Visible(w->image->node())) << "the options replace the card's picture";
  // Costs are held as negative amounts: an option of 20 is kept as -20.
  EXPECT_EQ(w->savedAmount, -20) << "the first option is chosen at first";
  // The toggles count from zero, so Toggle1 is the second gift.
  EXPECT_EQ(SquareMatch::TextOf(w->node()->Find("Panel/ToggleGroup/Toggle1/Text")), "<sprite=0>60");
  EXPECT_TRUE(w->toggles[1]->Press());
  EXPECT_EQ(w->savedAmount, -60);
  EXPECT_TRUE(SquareMatch::Press(w->SavingsButton()->node()));
  m.t->RunFor(0.6);
  ASSERT_TRUE(SquareMatch::Shown(w->payOptionWindow));
  // Cancelling keeps the card; the player can pay again.
  EXPECT_TRUE(SquareMatch::Press(w->payOptionWindow->node()->Find("Panel/Cancel")));
  m.t->RunFor(0.6);
  EXPECT_FALSE(SquareMatch::Shown(w->payOptionWindow));
  // Opening the panel and leaving it must not pay or log anything, otherwise the second attempt
  // would be charged on top.
  EXPECT_TRUE(m.Actions().empty());
  EXPECT_TRUE(SquareMatch::Press(w->SavingsButton()->node()));
  m.t->RunFor(0.6);
  EXPECT_TRUE(SquareMatch::Press(w->payOptionWindow->SavingsButton()->node()));
  EXPECT_EQ(m.Inv()->Savings(), 0);
  EXPECT_EQ(m.Inv()->Cash(), 70);
  ASSERT_EQ(m.Logged("Luck").size(), 1u);
  // "Luck" records the part paid from savings and "TookFromWallet" the rest. The two entries of
  // -30 add up to the price of 60.
  EXPECT_EQ(m.Logged("Luck")[0].amount, -30);
  EXPECT_EQ(m.Logged("Luck")[0].account, AccountType::Saving);
  ASSERT_EQ(m.Logged("TookFromWallet").size(), 1u);
  EXPECT_EQ(m.Logged("TookFromWallet")[0].amount, -30);
  EXPECT_EQ(m.Inv()->TotalProductsBought(), 0) << "a gift only costs money";
}

TEST(ChanceWindow, ACostNoAccountCanCoverGoesToBankruptcyWherePaymentsComeInInstalments) {
  const int games = CategoryIndex(ProductType::VideoGames);
  ChanceMatch m;
  m.BeginTurns();
  m.Inv()->PurchasedProduct(games, 2, 0);  // a game of 70 sells for 52
  // Set after the product is given, so the balances are 10 and 20 whatever taking the product did
  // to them.
  m.SetMoney(10, 20);
  PlayerScript* seat = m.Current();
  ChanceWindow* w = m.OpenWith({Card(61, ChanceType::FixedValue, -100)});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(SquareMatch::Press(w->SavingsButton()->node()));
  m.t->RunFor(0.6);
  // The entry carries the whole cost as a positive number. The 30 the player still has is not
  // taken off it.
  ASSERT_EQ(m.Logged("Bankruptcy").size(), 1u);
  EXPECT_EQ(m.Logged("Bankruptcy")[0].amount, 100);
  EXPECT_EQ(m.Logged("Bankruptcy")[0].account, AccountType::Saving);
  auto* bankruptcy = dynamic_cast<BankruptcyWindow*>(m.canvas->GetBankruptcyWindow());
  ASSERT_NE(bankruptcy, nullptr);
  // Selling raises 52: everything the player has (82) goes towards the 100, 18 are still owed.
  ASSERT_TRUE(bankruptcy->SellButton()->Press());
  m.t->RunFor(0.4);
  ASSERT_TRUE(bankruptcy->SellButtonOf(games)->Press());
  ASSERT_TRUE(bankruptcy->ConfirmSellButton()->Press());
  // The 30 in hand and the 52 from the sale make 82, and all of it is taken. The card then holds
  // 100 - 82 = 18 as still owed.
  EXPECT_EQ(seat->Inventory()->TotalMoney(), 0);
  EXPECT_EQ(w->savedAmount, -18);
  EXPECT_TRUE(m.Logged("Luck").empty()) << "only the last instalment is logged";
  m.t->RunFor(0.5);
  EXPECT_EQ(m.OpenWindow(), w) << "both windows stay open for the rest";
  EXPECT_EQ(m.canvas->GetBankruptcyWindow(), bankruptcy);
  // With nothing left to sell, surrendering is the way out. It must end the turn and mark the
  // player as finished.
  ASSERT_TRUE(bankruptcy->SurrenderButton()->Press());
  EXPECT_TRUE(m.TurnEnded(seat));
  EXPECT_TRUE(seat->finished);
}

TEST(ChanceWindow, ADiscountCardOpensTheDiscountedBuyWindowWithoutEndingTheTurn) {
  // The two kinds find their amount in different places. The percentage card brings its own value
  // of 80, while the charity card has no value and takes the player's donations of 40 as a
  // deduction.
  struct Case {
    ChanceCard card;
    int donations;
    DiscountType type;
    int amount;
  } cases[] = {{Card(71, ChanceType::DiscountPercentage, 80), 0, DiscountType::Percentage, 80},
               {Card(72, ChanceType::CharityDiscount), 40, DiscountType::Deduct, 40}};
  for (const auto& c : cases) {
    ChanceMatch m;
    m.BeginTurns();
    m.Inv()->playerDonations = c.donations;
    PlayerScript* seat = m.Current();
    ChanceWindow* w = m.OpenWith({c.card});
    ASSERT_NE(w, nullptr);
    // With no money to move, the OK button stands alone. The wallet, hold and savings buttons
    // would have nothing to act on.
    EXPECT_TRUE(SquareMatch::Visible(w->OkButton()->node()));
    EXPECT_FALSE(SquareMatch::Visible(w->WalletButton()->node()));
    EXPECT_FALSE(SquareMatch::Visible(w->HoldButton()->node()));
    EXPECT_FALSE(SquareMatch::Visible(w->SavingsButton()->node()));
    EXPECT_TRUE(SquareMatch::Press(w->OkButton()->node()));
    ASSERT_EQ(m.Logged("Luck").size(), 1u);
    // The card is logged when it is accepted, with amount 0 and no account. The purchase that may
    // follow belongs to the buy window.
    EXPECT_EQ(m.Logged("Luck")[0].amount, 0);
    EXPECT_EQ(m.Logged("Luck")[0].account, AccountType::Null);
    EXPECT_EQ(m.Logged("Luck")[0].category, std::string(ToString(c.card.chanceType)));
    // Gives the card time to close and the buy window time to open in its place.
    m.t->RunFor(1.5);
    auto* buy = dynamic_cast<BuyWindow*>(m.OpenWindow());
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->OnePurchase());
    EXPECT_EQ(buy->discountType, c.type);
    EXPECT_EQ(buy->discountAmount, c.amount);
    EXPECT_EQ(m.Current(), seat);
    EXPECT_TRUE(seat->IsMyTurn()) << "the buy window ends the turn, not the card";
  }
}

TEST(ChanceWindow, ATimeOutTakesTheGainPaysTheCostWithoutThePanelAndOpensTheDiscount) {
  // The 50 to pay takes all 20 from savings and the other 30 from the wallet, so 100 becomes 70. A
  // player who is out of time cannot answer the shortfall panel, so the split is made without
  // asking.
  struct Case {
    ChanceCard card;
    int cash, savings, cashAfter, savingsAfter;
  } cases[] = {{Card(81, ChanceType::FixedValue, 100), 10, 0, 110, 0},
               {Card(82, ChanceType::FixedValue, -50), 100, 20, 70, 0},
               {Card(83, ChanceType::DiscountPercentage, 50), 100, 0, 100, 0}};
  for (const auto& c : cases) {
    ChanceMatch m;
    m.BeginTurns();
    m.SetMoney(c.cash, c.savings);
    ChanceWindow* w = m.OpenWith({c.card});
    ASSERT_NE(w, nullptr);
    // A gain goes to the wallet here and is not put on hold, since holding is a choice the player
    // has to make.
    w->ForceFinish();
    EXPECT_TRUE(w->IsDone());
    EXPECT_EQ(m.Inv()->Cash(), c.cashAfter);
    EXPECT_EQ(m.Inv()->Savings(), c.savingsAfter);
    ASSERT_EQ(m.Logged("Luck").size(), 1u);
    if (c.card.chanceType == ChanceType::DiscountPercentage) {
      // The time-out must still lead on to the buy window, because a discount card does nothing by
      // itself.
      m.t->RunFor(1.5);
      EXPECT_NE(dynamic_cast<BuyWindow*>(m.OpenWindow()), nullptr);
    }
  }
}

TEST(ChanceWindow, OnlineTheDecidingDeviceSendsTheCardAndAWatchingDeviceShowsItWithoutMoney) {
  ChanceCard gift = Card(91, ChanceType::BuyGift);
  gift.multipleValues = {20, 40, 60};
  gift.multipleSprites = {Sprite{"gift_flowers", nullptr}, Sprite{"gift_book", nullptr}, Sprite{"gift_toy_car", nullptr}};
  ChanceCard gain = Card(92, ChanceType::FixedValue, 100);
  std::vector<RelayLink::Call> sent;
  {
    ChanceMatch decider(PlayMode::Online, {true, true, true, true});
    RelayLink link;
    // A deck of one card makes the draw certain, so the identifier sent below must be 91.
    ChanceWindow* w = decider.OpenWith({gift});
    ASSERT_NE(w, nullptr);
    w->toggles[2]->Press();
    sent = link.calls;
  }
  // Exactly two calls: the card and the changed option. The option chosen at first is not sent,
  // since a watching device selects it by itself when it shows the card.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].name, "RPC_ChancePickCard");
  // The card is sent by its identifier and not by its place in the deck, so the watching side can
  // find it although its own list has another order.
  EXPECT_EQ(std::get<int32_t>(sent[0].args[0]), 91);
  EXPECT_EQ(sent[1].name, "RPC_ChancePickToggle");
  EXPECT_EQ(std::get<int32_t>(sent[1].args[0]), 2);

  ChanceMatch watcher(PlayMode::Online, {true, true, true, true});
  RelayLink link;
  link.myTurn = false;
  watcher.BeginTurns();
  // The window is opened by hand because OpenWith would run on until the deck is built, and this
  // test needs the moment before that.
  watcher.canvas->ShowWindow(CellType::Chance);
  watcher.t->Step();
  auto* w = dynamic_cast<ChanceWindow*>(watcher.OpenWindow());
  ASSERT_NE(w, nullptr);
  w->UseCards({gain, gift});
  // The deciding device's card can arrive before this copy has built its deck: it waits for it.
  EXPECT_FALSE(w->CardsReady());
  // The call is a routine that can wait. It is started here while the deck is missing and must
  // finish by itself once the deck is there.
  w->StartRoutine(w->RPC_ChancePickCard(91));
  watcher.t->Step();
  // An identifier of 0 is the empty card. If the watching side drew as well, it could show another
  // card than the one being played.
  EXPECT_EQ(w->chanceCard.cardID, 0) << "a watching device does not draw";
  watcher.t->RunFor(0.8);
  EXPECT_TRUE(w->CardsReady());
  EXPECT_EQ(w->chanceCard.cardID, 91);
  // The mark on the player is set on this side too, so that both devices agree on who has already
  // bought a gift.
  EXPECT_TRUE(watcher.Current()->hasBoughtGift);
  w->RPC_ChancePickToggle(2);
  // Option 2 is the third gift, at 60, held as a cost.
  EXPECT_EQ(w->savedAmount, -60);
  EXPECT_TRUE(w->toggles[2]->isOn);
  int savings = watcher.Inv()->Savings();
  // The flag opens the panel when true and takes it away when false. Neither may pay, as the
  // savings below show.
  w->RPC_ChanceShowPayOption(true);
  watcher.t->RunFor(0.6);
  EXPECT_TRUE(SquareMatch::Shown(w->payOptionWindow));
  w->RPC_ChanceShowPayOption(false);
  EXPECT_EQ(watcher.Inv()->Savings(), savings);
  EXPECT_TRUE(watcher.Actions().empty());
  EXPECT_TRUE(link.calls.empty());
}

TEST(ChanceWindow, AWatchingDeviceShowsTheHeldMoneyWithoutLoggingOrClosing) {
  ChanceMatch watcher(PlayMode::Online, {true, true, true, true});
  RelayLink link;
  link.myTurn = false;
  ChanceWindow* w = watcher.OpenWith({Card(92, ChanceType::FixedValue, 100)});
  ASSERT_NE(w, nullptr);
  // OpenWith has already run long enough for the deck to be ready, so a single step is enough for
  // the card to be taken over.
  w->StartRoutine(w->RPC_ChancePickCard(92));
  watcher.t->Step();
  w->RPC_ChanceHoldMoney();
  // The held amount is copied on the watching side, because it is part of the player's state and
  // later cards depend on it. The log stays with the deciding device.
  EXPECT_TRUE(watcher.Current()->holdingMoney);
  EXPECT_EQ(watcher.Current()->holdMoneyAmount, 100);
  EXPECT_TRUE(w->IsDone());
  EXPECT_TRUE(watcher.Actions().empty());
  watcher.t->RunFor(1.5);
  EXPECT_EQ(watcher.OpenWindow(), w) << "the deciding device closes the window";
}

TEST(ChanceWindow, WhenNoCardFitsThePlayerTheVisitEndsWithoutADraw) {
  ChanceMatch m;
  m.BeginTurns();
  PlayerScript* seat = m.Current();
  int cash = m.Inv()->Cash();
  // The first card needs donations the player does not have, and the second fits but has a
  // frequency of 0. Together they leave an empty deck.
  ChanceWindow* w = m.OpenWith({Card(1, ChanceType::DoubleCharity), Card(2, ChanceType::FixedValue, 50, 0)});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsDone());
  EXPECT_FALSE(SquareMatch::Shown(w));
  // An empty deck is reported as one error and does not stop the match: the window finishes
  // without being shown and the turn still passes.
  EXPECT_EQ(m.t->Log().CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(m.TurnEnded(seat));
  EXPECT_EQ(seat->Inventory()->Cash(), cash);
}

// Off-line the closed window is kept and the next visit takes it back; whatever the visits before
// did to it (a gift paid through the shortfall panel after a cancel, a business project for a
// player holding money, which moves the wallet button and turns it green), it is as a new one.
TEST(ChanceWindow, TheNextVisitTakesTheKeptWindowBackAsANewOneForTheNewPlayer) {
  ChanceMatch m;
  m.BeginTurns();
  PlayerScript* first = m.Current();
  m.SetMoney(100, 30);
  ChanceCard gift = Card(51, ChanceType::BuyGift);
  gift.multipleValues = {20, 60};
  gift.multipleSprites = {Sprite{"gift_flowers", nullptr}, Sprite{"gift_book", nullptr}};
  ChanceWindow* w = m.OpenWith({gift});
  ASSERT_NE(w, nullptr);
  Node* kept = w->node();
  // The second gift costs 60 against savings of 30, which forces the shortfall panel open. It is
  // cancelled once and then used, so both of its ways out have left their traces on the window.
  ASSERT_TRUE(w->toggles[1]->Press());
  ASSERT_TRUE(SquareMatch::Press(w->SavingsButton()->node()));
  m.t->RunFor(0.6);
  ASSERT_TRUE(SquareMatch::Press(w->payOptionWindow->node()->Find("Panel/Cancel")));
  m.t->RunFor(0.6);
  ASSERT_TRUE(SquareMatch::Press(w->SavingsButton()->node()));
  m.t->RunFor(0.6);
  ASSERT_TRUE(SquareMatch::Press(w->payOptionWindow->SavingsButton()->node()));
  ASSERT_TRUE(m.TurnEnded(first));
  m.t->RunFor(1.0);
  EXPECT_FALSE(kept->ActiveSelf()) << "kept, switched off";

  // Read after the first turn has ended, so the second visit is prepared for the other player.
  PlayerScript* second = m.Current();
  second->HoldMoney(50);
  m.Inv()->acquiredProducts[CategoryIndex(ProductType::Business)] = 1;
  ChanceCard project = Card(41, ChanceType::BusinessProfit, 0, 1, ProductType::Business);
  project.multipleValues = {100, 150, 200, 300};
  for (int k = 1; k <= 4; ++k) project.multipleSprites.push_back(Sprite{"project_" + std::to_string(k), nullptr});
  ASSERT_EQ(m.OpenWith({project}), w) << "the kept window, not a new one";
  // The profit goes to the wallet because this player already holds money, which is the case that
  // moves and recolours the button.
  ASSERT_TRUE(SquareMatch::Press(w->WalletButton()->node()));
  ASSERT_TRUE(m.TurnEnded(second));
  m.t->RunFor(1.0);

  const ChanceCard gain = Card(21, ChanceType::FixedValue, 100);
  ChanceWindow* again = m.OpenWith({gain});
  ASSERT_EQ(again, w);
  // With two players the third visit belongs to the first one again, who holds nothing, so the
  // button must be back in its usual place.
  EXPECT_EQ(again->currPlayerID, first->PlayerID());
  Node* fresh = Templates::Instantiate("Game/UI/ChanceWindow", m.canvas->node());
  m.t->Step();
  auto* made = fresh->GetComponent<ChanceWindow>();
  // The new window gets the same single card before it is shown. With another card the two windows
  // would rightly look different.
  made->UseCards({gain});
  made->Show();
  m.t->RunFor(1.0);
  ExpectSameLook(kept, fresh);
  // The position is checked by name as well, since the visit before moved this very button.
  EXPECT_FLOAT_EQ(again->WalletButton()->node()->transform.rect.anchoredPosition.x,
                  made->WalletButton()->node()->transform.rect.anchoredPosition.x)
      << "the wallet button back in its place";

  const int cash = m.Inv()->Cash();
  EXPECT_TRUE(SquareMatch::Press(again->WalletButton()->node()));
  EXPECT_EQ(m.Inv()->Cash(), cash + 100) << "and it pays as a new one does";
  EXPECT_TRUE(m.TurnEnded(first));
}

// --- the deck the game ships -------------------------------------------------------------------

TEST(ChanceDeck, HasTwelveCardsOrMoreWithTextsPicturesAndAlwaysOneThatFits) {
  ChanceMatch m;
  m.BeginTurns();
  const auto& deck = LoadContent<AllChances>(ChanceWindow::kDeckFile).chanceCards;
  ASSERT_GE(deck.size(), 12u);
  // A picture counts as present when a file with its name exists in the art folder of the content.
  auto art = [&](const Sprite& s) { return std::filesystem::exists(m.t->ContentPath() / "art" / (s.name + ".png")); };
  std::map<int, int> ids;
  for (const ChanceCard& c : deck) {
    ++ids[c.cardID];
    EXPECT_GE(c.frequency, 1) << c.cardID;
    // A text that cannot be found comes back as its own key, so a result equal to the key means
    // that the translation is missing.
    EXPECT_NE(Tr(c.text), c.text) << "an English text for " << c.text;
    EXPECT_TRUE(art(c.sprite)) << c.sprite.name;
    for (const Sprite& s : c.multipleSprites) EXPECT_TRUE(art(s)) << s.name;
    if (c.chanceType == ChanceType::BusinessProfit) {
      EXPECT_EQ(c.needProduct, ProductType::Business) << c.cardID;
      // The project is picked by the Business product owned, so a list shorter than the four
      // products would leave some owner without a project.
      EXPECT_EQ(c.multipleValues.size(), 4u) << "a project per Business product: " << c.cardID;
      EXPECT_EQ(c.multipleSprites.size(), 4u) << c.cardID;
    }
    if (c.chanceType == ChanceType::BuyGift) {
      EXPECT_FALSE(c.multipleValues.empty()) << c.cardID;
      // Values and pictures are matched by position, so the lists must be equally long.
      EXPECT_EQ(c.multipleValues.size(), c.multipleSprites.size()) << c.cardID;
      EXPECT_LE(c.multipleValues.size(), 3u) << c.cardID;
    }
  }
  for (auto [id, n] : ids) EXPECT_EQ(n, 1) << "card " << id << " is unique";
  // A player with nothing at all (no products, donations, or a gift already bought) still draws.
  m.Current()->hasBoughtGift = true;
  // The gift is ruled out by hand and nothing is owned or donated, which leaves the fewest cards
  // that can fit. If this deck were empty, such a player's visit would end without a card.
  EXPECT_FALSE(ChanceWindow::BuildDeck(deck, *m.Current(), *m.Inv()).empty());
}

TEST(ChanceDeck, EveryCardTextHasAnArabicTextAndAFixedAmountSaysItsAmountInBoth) {
  for (const char* language : {"english", "arabic"}) {
    // The language is chosen when the match is made, so each language needs a match of its own
    // before the texts are looked up.
    ChanceMatch m(PlayMode::Family, {true, true, false, false}, language);
    const auto& deck = LoadContent<AllChances>(ChanceWindow::kDeckFile).chanceCards;
    for (const ChanceCard& c : deck) {
      const std::string text = Tr(c.text);
      EXPECT_NE(text, c.text) << language << ": " << c.text;
      // The amount a card pays or costs is written into its text: a changed value needs new texts.
      if (c.chanceType == ChanceType::FixedValue || c.chanceType == ChanceType::ThreeNeeds) {
        // The number is searched for in the digits of the language. Its sign is dropped, because a
        // cost of -40 is written in the text as 40.
        const std::string amount = std::string(language) == "arabic" ? LocalizeNumbers::LocalizeNumber(std::abs(c.value))
                                                                     : std::to_string(std::abs(c.value));
        EXPECT_NE(text.find(amount), std::string::npos) << language << ": " << c.text << " should say " << amount;
      }
    }
  }
}

}  // namespace
}  // namespace coinpath::test
