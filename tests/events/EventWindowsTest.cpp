// The small windows of the match screen: the hold-money popup, the money panel, free money, the
// shortfall panel and the give-up question, driven by pressing their buttons frame by frame.
#include <gtest/gtest.h>

#include "../match/ScreenFixture.h"
#include "events/FreeMoneyWindow.h"
#include "events/PayOptionWindow.h"
#include "events/PlayerMoneyWindow.h"
#include "events/PopupWindow.h"
#include "events/SurrenderWindow.h"
#include "match/PlayerInventory.h"
#include "platform/Templates.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

// Checks small windows by what they do to the money, the log and the screen. A test builds its own
// ScreenMatch, notes or sets the balances, opens a window, runs some game time and presses buttons
// by their node. Then it compares the inventory, and in places the recorded actions, with figures
// worked out beforehand. For the shortfall panel a small listening window stands in for the window
// that wanted the payment, and records what it is told.
TEST(PopupWindow, PaysTheRewardWhenPreparedAndOKOnlyClosesItAndTakesTheMarkerOff) {
  // Both rewards fit one and a half times the held sum with halves going to the even number: 25
  // gives 37.5 and pays 38, 15 gives 22.5 and pays 22. Plain rounding up would fail the second
  // pair and rounding down the first.
  for (auto [held, reward] : {std::pair{25, 38}, std::pair{15, 22}}) {
    ScreenMatch m;
    m.BeginTurns();
    PlayerScript* seat = m.spine.seats[0];
    seat->HoldMoney(held);
    Node* tag = m.canvas->RingOf(0)->Find("HoldMoney");
    EXPECT_TRUE(tag->ActiveSelf());
    // Read after HoldMoney, so anything the hold itself did to the wallet is already in the
    // starting figure.
    int cash = seat->Inventory()->Cash();
    // Moves the count to one short of its limit, so the player's next turn completes the hold. Two
    // finished turns get there, since the other seat plays in between.
    seat->holdMoneyTurn = seat->holdMoneyMaxTurns - 1;
    m.FinishTurn();                                    // seat 1
    m.FinishTurn();                                    // seat 0: the third turn of holding begins
    EXPECT_EQ(seat->Inventory()->Cash(), cash + reward) << "paid when prepared";
    auto* popup = m.canvas->popupWindow;
    EXPECT_TRUE(ScreenMatch::Shown(popup));
    EXPECT_NE(popup->mainText->text.find(std::to_string(reward)), std::string::npos);
    EXPECT_NE(popup->mainText->text.find("<color=#4C915A>"), std::string::npos);
    EXPECT_NE(popup->mainText->text.find("The money you kept has grown"), std::string::npos);
    ASSERT_FALSE(m.logs.actions.empty());
    EXPECT_EQ(m.logs.actions.back().type, "HoldMoneyReward");
    // Counted after the reward was paid and before OK, so the one extra coin sound expected below
    // belongs to the press.
    int coins = m.Played(SFXType::Coins);
    EXPECT_TRUE(m.Press(popup->node()->Find("Panel/OK")));
    m.t->RunFor(0.5);
    EXPECT_EQ(seat->Inventory()->Cash(), cash + reward) << "OK pays nothing more";
    EXPECT_FALSE(ScreenMatch::Shown(popup));
    EXPECT_FALSE(tag->ActiveSelf());
    EXPECT_EQ(m.Played(SFXType::Coins), coins + 1);
  }
}

TEST(PlayerMoneyWindow, ShowsTheCurrentPlayersWalletAndSavingsAndZeroWithoutOne) {
  ScreenMatch m;
  PlayerMoneyWindow* panel = m.canvas->moneyWindow;
  // Kept so the player can be put back. The receive calls further down pay the current player and
  // need one.
  PlayerScript* first = m.gm().currentPlayerScript;
  m.gm().currentPlayerScript = nullptr;
  // Called by hand because changing the pointer does not itself report a change of money. The
  // later checks make no such call, so receiving money has to refresh the panel by itself.
  panel->UpdateMoney();
  EXPECT_EQ(panel->cash->text, "0");
  EXPECT_EQ(panel->savings->text, "0");
  m.gm().currentPlayerScript = first;
  m.gm().PlayerReceiveCash(40);
  m.gm().PlayerReceiveSavings(15);
  EXPECT_EQ(panel->cash->text, std::to_string(first->Inventory()->Cash()));
  EXPECT_EQ(panel->savings->text, std::to_string(first->Inventory()->Savings()));
}

TEST(FreeMoneyWindow, PaysItsAmountIntoTheWalletOnceLogsItAndEndsTheTurn) {
  // The third value is the name the action is logged under.
  for (auto [type, amount, station] : {std::tuple{CellType::Cell150, 150, "+150"}, std::tuple{CellType::Cell200, 200, "+200"}}) {
    ScreenMatch m;
    m.BeginTurns();
    PlayerScript* seat = m.Current();
    int cash = seat->Inventory()->Cash(), savings = seat->Inventory()->Savings();
    m.canvas->ShowWindow(type);
    m.t->RunFor(1.0);
    auto* window = dynamic_cast<FreeMoneyWindow*>(m.OpenWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ScreenMatch::Shown(window));
    EXPECT_EQ(window->money, amount);
    EXPECT_NE(window->amountText->text.find(std::to_string(amount)), std::string::npos);
    Node* collect = window->node()->Find("Panel/ToWallet");
    EXPECT_TRUE(m.Press(collect));
    EXPECT_FALSE(m.Press(collect)) << "collecting twice is not possible";
    // Goes round the button and calls the handler directly: the window itself must refuse a second
    // payment, not just its locked button.
    window->ToWallet();
    EXPECT_EQ(seat->Inventory()->Cash(), cash + amount);
    EXPECT_EQ(seat->Inventory()->Savings(), savings);
    EXPECT_TRUE(window->IsDone());
    // One entry in spite of three attempts to collect. Fatal, because the next line reads the
    // first element.
    ASSERT_EQ(m.logs.actions.size(), 1u);
    const auto& log = m.logs.actions[0];
    EXPECT_EQ(log.type, station);
    EXPECT_EQ(log.amount, amount);
    EXPECT_EQ(log.account, AccountType::Wallet);
    EXPECT_EQ(log.objID, -1);
    EXPECT_EQ(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != seat; }, 5), true) << "the turn passed on";
  }
}

TEST(FreeMoneyWindow, ForcedFinishCollectsForThePlayer) {
  ScreenMatch m;
  m.BeginTurns();
  int cash = m.Current()->Inventory()->Cash();
  m.canvas->ShowWindow(CellType::Cell150);
  m.t->RunFor(0.5);
  // Nothing is pressed here. Finishing by force must leave the same payment and the same single
  // log entry as collecting would.
  m.OpenWindow()->ForceFinish();
  EXPECT_EQ(m.Current()->Inventory()->Cash(), cash + 150);
  EXPECT_EQ(m.logs.actions.size(), 1u);
}

// A paying window that listens to the shortfall panel's outcome while it is active.
struct ListeningWindow : Window {
  // Subscribes whenever the window becomes active and keeps the returned number, which OnDisable
  // needs to remove this same listener.
  void OnEnable() override {
    id = PayOptionWindow::OnPayingSuccess().AddListener([this](bool ok, AccountType account, int amount) {
      heard.push_back({ok, account, amount});
    });
  }
  // Without this an inactive window would go on recording outcomes meant for the one on screen.
  void OnDisable() override { PayOptionWindow::OnPayingSuccess().RemoveListener(id); }
  struct Outcome {
    bool ok;
    AccountType account;
    int amount;
    // Lets a test compare a whole outcome in one check.
    bool operator==(const Outcome&) const = default;
  };
  std::vector<Outcome> heard;
  int id = 0;
};

TEST(PayOptionWindow, ConfirmingTakesTheRestFromTheOtherAccountAndOnlyTheWindowOnScreenHearsTheOutcome) {
  // In the first case the wallet gives all its 30 and savings the other 40 of 70, leaving 0 and
  // 10. In the second, savings give 20 and the wallet 30 of 50, leaving 60 and 0. The amount told
  // is the part paid by the account that fell short, 30 and then 20, not the full cost.
  struct Case {
    int cash, savings, cost;
    AccountType shortOf;
    int cashAfter, savingsAfter;
    ListeningWindow::Outcome told;
  } cases[] = {
      {30, 50, 70, AccountType::Wallet, 0, 10, {true, AccountType::Wallet, 30}},
      {90, 20, 50, AccountType::Saving, 60, 0, {true, AccountType::Saving, 20}},
  };
  for (const auto& c : cases) {
    ScreenMatch m;
    m.BeginTurns();
    auto* inv = m.Current()->Inventory();
    inv->playerCash = c.cash;
    inv->playerSavings = c.savings;
    Node* onScreen = m.canvas->node()->AddChild("Paying");
    auto* listener = onScreen->AddComponent<ListeningWindow>();
    Node* gone = m.canvas->node()->AddChild("Closed");
    auto* closed = gone->AddComponent<ListeningWindow>();
    // Switched off after its listener was added, so the empty record at the end depends on
    // OnDisable having unsubscribed it.
    gone->SetActive(false);
    Node* panelNode = Templates::Instantiate(PayOptionWindow::kTemplate, onScreen);
    auto* panel = panelNode->GetComponent<PayOptionWindow>();
    panel->SetPayWindow(c.cost, Sprite{"coin", nullptr}, c.shortOf);
    panel->Show();
    m.t->RunFor(0.5);
    EXPECT_EQ(panel->getCost(), c.cost);
    bool savingsShort = c.shortOf == AccountType::Saving;
    // The button on offer is the one of the account that is short. Pressing it empties that
    // account and takes the remainder from the other.
    EXPECT_EQ(panel->WalletButton()->node()->ActiveSelf(), !savingsShort);
    EXPECT_EQ(panel->SavingsButton()->node()->ActiveSelf(), savingsShort);
    EXPECT_EQ(panel->messageText->text, Tr(savingsShort ? "savings_not_enough" : "wallet_not_enough"));
    EXPECT_TRUE(m.Press(savingsShort ? panel->SavingsButton()->node() : panel->WalletButton()->node()));
    EXPECT_EQ(inv->Cash(), c.cashAfter);
    EXPECT_EQ(inv->Savings(), c.savingsAfter);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0], c.told);
    EXPECT_TRUE(closed->heard.empty());
  }
}

TEST(PayOptionWindow, CancelReportsNothingPaidAndMovesNoMoney) {
  ScreenMatch m;
  m.BeginTurns();
  auto* inv = m.Current()->Inventory();
  int cash = inv->Cash(), savings = inv->Savings();
  auto* listener = m.canvas->node()->AddChild("Paying")->AddComponent<ListeningWindow>();
  auto* panel = Templates::Instantiate(PayOptionWindow::kTemplate, listener->node())->GetComponent<PayOptionWindow>();
  // This form takes a text key where the other takes a sprite, and so the picture is expected to
  // be hidden.
  panel->SetPayWindow(500, "charity_cause", AccountType::Wallet);
  EXPECT_TRUE(m.Press(panel->node()->Find("Panel/Cancel")));
  ASSERT_EQ(listener->heard.size(), 1u);
  // Cancelling is reported too, so a waiting window learns that the attempt is over: not paid, no
  // account, amount 0.
  EXPECT_EQ(listener->heard[0], (ListeningWindow::Outcome{false, AccountType::Null, 0}));
  EXPECT_EQ(inv->Cash(), cash);
  EXPECT_EQ(inv->Savings(), savings);
  EXPECT_FALSE(panel->image->node()->ActiveSelf()) << "the cause form shows no picture";
}

TEST(SurrenderWindow, WatchingClosesItAndLeavingFadesTheCoverAndLeavesTheMatch) {
  ScreenMatch m;
  m.BeginTurns();
  Window* question = m.canvas->surrenderWindow;
  EXPECT_TRUE(m.Press(m.canvas->settingsButton));
  m.t->RunFor(0.5);
  EXPECT_TRUE(ScreenMatch::Shown(question));
  // The settings button is hidden while its question is open, and has to come back after
  // WatchTheGame or the second press below could not work.
  EXPECT_FALSE(m.canvas->settingsButton->ActiveSelf());
  EXPECT_TRUE(m.Press(question->node()->Find("Panel/WatchTheGame")));
  m.t->RunFor(0.5);
  EXPECT_FALSE(ScreenMatch::Shown(question));
  EXPECT_TRUE(m.canvas->settingsButton->ActiveSelf());
  EXPECT_TRUE(m.Press(m.canvas->settingsButton));
  m.t->RunFor(0.5);
  EXPECT_TRUE(m.Press(question->node()->Find("Panel/BackToMainMenu")));
  m.t->RunFor(0.6);
  Node* cover = m.canvas->splashScreen;
  // Later siblings are drawn over earlier ones, so the last index puts the cover above the rest.
  // The cover is examined now, while the match scene is still there.
  EXPECT_EQ(cover->SiblingIndex(), static_cast<int>(cover->Parent()->ChildCount()) - 1) << "the cover is in front";
  EXPECT_FLOAT_EQ(cover->GetComponent<ui::CanvasGroup>()->alpha, 1);
  m.t->RunFor(0.5);
  // Leaving the match goes back to the main menu.
  m.t->Step();
  EXPECT_EQ(m.t->ActiveSceneName(), SaveLoad::MainSceneName);
}

}  // namespace
}  // namespace coinpath::test
