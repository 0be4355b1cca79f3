// The charity window: gifts from the wallet and through the shortfall panel, the refusal of an
// amount above the player's money, the gift's share and points, leaving, and the online relays.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "events/CharityWindow.h"
#include "events/MentorAdvices.h"
#include "events/PayOptionWindow.h"
#include "match/PlayerScore.h"
#include "platform/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

struct CharityMatch : EventMatch {
  using EventMatch::EventMatch;
  CharityWindow* OpenCharity() { return Open<CharityWindow>(CellType::Charity); }
};

// Each row plays one whole visit in a fresh match: amount, cause, then the shortfall panel where
// the wallet is too small. Money, donation total, log and turn are checked at the end.
TEST(CharityWindow, GiftsMoveTheMoneyCountTheDonationAndLogTheirAction) {
  struct Case {
    const char* what;
    int cash, savings, amount, cause;
    int cashAfter, savingsAfter;
    std::vector<std::string> logs;
    // Negative because money leaves the account, and only the wallet's part. In the top-up row a
    // gift of 100 from a wallet of 40 logs -40, and the other 60 leaves savings, 100 to 40, under
    // "TookFromSavings", which must come first.
    int logged;  // the "Charity Work" amount
    AccountType account;
    int percentage;
  } cases[] = {
      {"the wallet pays", 300, 0, 50, 1, 250, 0, {"Charity Work"}, -50, AccountType::Wallet, 25},
      {"all the wallet", 100, 50, 100, 0, 0, 50, {"Charity Work"}, -100, AccountType::Wallet, 67},
      {"savings top up", 40, 100, 100, 2, 0, 40, {"TookFromSavings", "Charity Work"}, -40, AccountType::Wallet, 71},
      {"the smallest gift", 20, 0, 10, 2, 10, 0, {"Charity Work"}, -10, AccountType::Wallet, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharityMatch m;
    // Taken before the window opens, because the gift passes the turn and Current() would then no
    // longer be the giver.
    PlayerScript* seat = m.Current();
    m.SetMoney(c.cash, c.savings);
    CharityWindow* w = m.OpenCharity();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->AmountButton(c.amount)->Press());
    m.t->RunFor(0.3);
    EXPECT_TRUE(ScreenMatch::Shown(w->optionsWindow));
    // The amount picks the tier and the tier supplies the pictures and texts, so 50 must show
    // those of index 2. One picture and one text are sampled.
    const Charity& tier = AllCharities::Get().charities[static_cast<size_t>(CharityWindow::TierOf(c.amount))];
    EXPECT_EQ(w->OptionsImages[1]->sprite.name, tier.sprites[1].name);
    EXPECT_EQ(w->OptionsTexts[2]->text, Tr(tier.localizedTexts[2]));
    ASSERT_TRUE(w->OptionButton(c.cause)->Press());
    m.t->RunFor(0.3);
    // The panel comes up only when cash alone can't cover the gift. With cash equal to the amount,
    // as in "all the wallet", choosing the cause pays at once.
    if (c.cash < c.amount) {
      ASSERT_TRUE(ScreenMatch::Shown(w->confirmWindow));
      ASSERT_TRUE(m.Press(w->confirmWindow->WalletButton()->node()));
    }
    EXPECT_EQ(seat->Inventory()->Cash(), c.cashAfter);
    EXPECT_EQ(seat->Inventory()->Savings(), c.savingsAfter);
    // Unlike the logged amount, this includes the part from savings: 100 in the top-up row, not
    // 40.
    EXPECT_EQ(seat->Inventory()->TotalDonations(), c.amount) << "the whole gift counts";
    EXPECT_EQ(m.full.Types(), c.logs);
    const FullAction* gift = m.full.Last("Charity Work");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->amount, c.logged);
    EXPECT_EQ(gift->account, c.account);
    EXPECT_EQ(gift->objID, c.cause);
    // The share is taken from cash and savings as they were before the gift: 100 of 40 + 100 is
    // 71.4, so 71.
    EXPECT_EQ(CharityWindow::DonationPercentageOf(c.amount, c.cash + c.savings), c.percentage);
    EXPECT_TRUE(w->IsDone());
    EXPECT_TRUE(m.TurnPassed(seat));
  }
}

TEST(CharityWindow, TheShareIsMeasuredAgainstAtMost200AndRoundsHalvesToEven) {
  // The 300 is capped at 200, so 50 gives 25; uncapped it would round to 17.
  EXPECT_EQ(CharityWindow::DonationPercentageOf(50, 300), 25);
  EXPECT_EQ(CharityWindow::DonationPercentageOf(100, 150), 67);
  EXPECT_EQ(CharityWindow::DonationPercentageOf(10, 80), 12) << "12.5 to the even 12";
  EXPECT_EQ(CharityWindow::DonationPercentageOf(30, 40), 75);
  EXPECT_EQ(CharityWindow::TierOf(10), 0);
  EXPECT_EQ(CharityWindow::TierOf(30), 1);
  EXPECT_EQ(CharityWindow::TierOf(50), 2);
  EXPECT_EQ(CharityWindow::TierOf(100), 3);
  // An amount that is not on offer falls back to the lowest tier.
  EXPECT_EQ(CharityWindow::TierOf(70), 0);
}

TEST(CharityWindow, AmountsAboveThePlayersMoneyAreRefusedAndACancelledShortfallGoesBackToTheCauses) {
  CharityMatch m;
  m.SetMoney(20, 20);
  CharityWindow* w = m.OpenCharity();
  // Cash and savings together are 40, so both amounts are out of reach even with a top-up.
  for (int refused : {50, 100}) {
    ASSERT_TRUE(w->AmountButton(refused)->Press());
    m.t->RunFor(0.3);
    EXPECT_TRUE(ScreenMatch::Shown(w->noEnoughMoneyWindow)) << refused;
    EXPECT_FALSE(ScreenMatch::Shown(w->optionsWindow));
    ASSERT_TRUE(m.Press(w->node()->Find("NoEnoughMoneyWindow/Panel/OK")));
    m.t->RunFor(0.3);
  }
  // 30 is more than the cash of 20 but within the total of 40, so the causes open now and the
  // shortfall panel waits until a cause is chosen.
  ASSERT_TRUE(w->AmountButton(30)->Press());
  m.t->RunFor(0.3);
  EXPECT_TRUE(ScreenMatch::Shown(w->optionsWindow)) << "30 of 40 is accepted";
  ASSERT_TRUE(w->OptionButton(0)->Press());
  m.t->RunFor(0.3);
  ASSERT_TRUE(m.Press(w->confirmWindow->node()->Find("Panel/Cancel")));
  m.t->RunFor(0.3);
  EXPECT_FALSE(ScreenMatch::Shown(w->confirmWindow));
  EXPECT_TRUE(ScreenMatch::Shown(w->optionsWindow));
  EXPECT_EQ(m.Inv()->Cash(), 20);
  EXPECT_EQ(m.Inv()->Savings(), 20);
  // Cancelling must leave no trace: no log entry, no money moved, and the window still open for
  // another choice.
  EXPECT_TRUE(m.full.full.empty());
  EXPECT_FALSE(w->IsDone());
}

TEST(CharityWindow, LeavingWithoutGivingLogsNothingAndEndsTheTurn) {
  // The Leave button and the forced finish must end the visit alike, with the turn passed and no
  // donation.
  for (bool timeout : {false, true}) {
    CharityMatch m;
    PlayerScript* seat = m.Current();
    CharityWindow* w = m.OpenCharity();
    if (timeout) w->ForceFinish();
    else ASSERT_TRUE(w->LeaveButton()->Press());
    EXPECT_TRUE(w->IsDone());
    EXPECT_TRUE(m.TurnPassed(seat));
    EXPECT_TRUE(m.full.full.empty());
    EXPECT_EQ(seat->Inventory()->TotalDonations(), 0);
  }
}

TEST(CharityWindow, OnlineTheAmountAndBackAreRelayedAndAWatchingDeviceReplaysThem) {
  {
    CharityMatch m;
    // True makes this the acting device, whose presses are relayed; false, further down, makes it
    // the watching one.
    m.GoOnline(true);
    CharityWindow* w = m.OpenCharity();
    ASSERT_TRUE(w->AmountButton(50)->Press());
    ASSERT_TRUE(m.Press(w->node()->Find("Panel/OptionsWindow/Back")));
    EXPECT_EQ(m.link.Calls(), (std::vector<std::string>{"RPC_ChooseAmount", "RPC_CharityBack"}));
    // The chosen amount travels as the first argument, as an int32_t; std::get throws if the
    // relayed type differs.
    EXPECT_EQ(std::get<int32_t>(m.link.relayed[0].second[0]), 50);
  }
  CharityMatch m;
  m.GoOnline(false);
  CharityWindow* w = m.OpenCharity();
  int cash = m.Inv()->Cash();
  // Called directly, as if the relay had just arrived from the acting device.
  w->RPC_ChooseAmount(30);
  EXPECT_TRUE(ScreenMatch::Shown(w->optionsWindow));
  w->RPC_CharityBack();
  m.t->RunFor(0.3);
  EXPECT_TRUE(ScreenMatch::Shown(w->amountsWindow));
  // A replayed step must not be relayed again, nor may it touch the money here.
  EXPECT_TRUE(m.link.relayed.empty());
  EXPECT_EQ(m.Inv()->Cash(), cash);
}

// Off-line the closed window is kept; the next visit takes it back, and whatever the last visit did
// to it (the mentor's advice, a refused amount, a tier looked at and left, a cancelled shortfall, a
// gift), it is as a new window would be.
TEST(CharityWindow, TheNextVisitTakesTheKeptWindowBackAsANewOneForTheNewPlayer) {
  CharityMatch m;
  PlayerScript* first = m.Current();
  // 60 in all makes each step below possible: 100 is refused, 50 is accepted, and 30 exceeds the
  // cash of 20, so it raises the shortfall panel.
  m.SetMoney(20, 40);
  CharityWindow* w = m.OpenCharity();
  ASSERT_NE(w, nullptr);
  Node* kept = w->node();
  kept->GetComponentInChildren<MentorAdvices>()->ClickedMentor();
  auto press = [&](Node* control) {
    // A failed ASSERT here returns from the lambda only; the test itself carries on with the next
    // press.
    ASSERT_TRUE(m.Press(control));
    m.t->RunFor(0.3);
  };
  press(w->AmountButton(100)->node());
  ASSERT_TRUE(ScreenMatch::Shown(w->noEnoughMoneyWindow));
  press(kept->Find("NoEnoughMoneyWindow/Panel/OK"));
  press(w->AmountButton(50)->node());
  press(kept->Find("Panel/OptionsWindow/Back"));
  press(w->AmountButton(30)->node());
  press(w->OptionButton(1)->node());
  ASSERT_TRUE(ScreenMatch::Shown(w->confirmWindow));
  press(w->confirmWindow->node()->Find("Panel/Cancel"));
  press(w->OptionButton(2)->node());
  press(w->confirmWindow->WalletButton()->node());
  ASSERT_EQ(first->Inventory()->TotalDonations(), 30);
  ASSERT_TRUE(m.TurnPassed(first));
  m.t->RunFor(1.0);
  EXPECT_FALSE(kept->ActiveSelf()) << "kept, switched off";

  // The turn has passed, so this sets the second player's money.
  m.SetMoney(300, 0);
  CharityWindow* again = m.OpenCharity();
  ASSERT_EQ(again, w) << "the kept window, not a new one";
  EXPECT_EQ(again->currPlayerID, m.Current()->PlayerID());
  // Called directly, since no amount has been chosen yet. Were the 30 from the last visit still
  // held, this would pay it and leave 270.
  again->ChooseOption(0);
  EXPECT_EQ(m.Inv()->Cash(), 300) << "no cause can be chosen before an amount";

  // A reference copy made straight from the template, so it carries nothing from an earlier visit.
  // Both windows get time to settle, and they are compared before any press changes the kept one.
  Node* fresh = Templates::Instantiate(CharityWindow::kTemplate, m.canvas->node());
  m.t->Step();
  fresh->GetComponent<CharityWindow>()->Show();
  m.t->RunFor(1.0);
  ExpectSameLook(kept, fresh);

  ASSERT_TRUE(again->AmountButton(10)->Press());
  m.t->RunFor(0.3);
  EXPECT_EQ(again->OptionsTexts[0]->text, Tr(AllCharities::Get().charities[0].localizedTexts[0]));
  ASSERT_TRUE(again->OptionButton(0)->Press());
  EXPECT_EQ(m.Inv()->Cash(), 290) << "and it gives as a new one does";
  // The first visit's gift went to cause 2, so 0 shows that this entry is the new one.
  EXPECT_EQ(m.full.Last("Charity Work")->objID, 0);
}

TEST(CharityWindow, EveryTierHasThreeCausesWithPicturesAndTextsInBothLanguages) {
  for (const char* language : {"english", "arabic"}) {
    EventMatch m(language);
    // Four tiers match the indexes 0 to 3 that TierOf returns; the gift test indexes this list
    // with them.
    ASSERT_EQ(AllCharities::Get().charities.size(), 4u);
    for (const Charity& tier : AllCharities::Get().charities)
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(tier.sprites[i].name.empty());
        // A text that comes back equal to its key counts as untranslated.
        EXPECT_NE(Tr(tier.localizedTexts[i]), tier.localizedTexts[i]) << language;
      }
  }
}

}  // namespace
}  // namespace coinpath::test
