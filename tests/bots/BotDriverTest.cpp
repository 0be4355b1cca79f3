// The computer players' driver on a real match screen: Training seats 1 to 3 are bots, a bot's
// turn shows the wheel half transparent, ignores a person's touches and spins a second later; the
// simple windows' presses come after their pauses; the bankruptcy sale sequence; and no window
// starts a bot routine outside Training.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "BotFixture.h"
#include "bots/BotScript.h"
#include "events/BankruptcyWindow.h"
#include "events/BillsProfitsWindow.h"
#include "events/FreeMoneyWindow.h"
#include "events/PayOptionWindow.h"
#include "events/PopupWindow.h"
#include "match/WheelWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"

namespace coinpath::test {
namespace {

using PT = ProductType;

// Collects the three bot names in a set, so a name used twice leaves fewer than three entries.
// Several seeds are tried because one lucky draw could hide a repeat.
TEST(BotDriver, TrainingSeatsOneToThreeAreBotsWithTheirOwnNamesAndAVoiceFromZeroToThree) {
  for (uint64_t seed : {3u, 11u, 29u}) {
    MatchFixture m(PlayMode::Training, {true, true, true, true}, "english", seed);
    EXPECT_FALSE(m.spine.seats[0]->isBot);
    std::set<std::string> names;
    for (int k = 1; k < 4; ++k) {
      PlayerScript* seat = m.spine.seats[static_cast<size_t>(k)];
      EXPECT_TRUE(seat->isBot);
      EXPECT_NE(seat->botScript, nullptr);
      EXPECT_GE(seat->voiceProfile, 0);
      EXPECT_LE(seat->voiceProfile, 3);
      names.insert(seat->playerName);
    }
    EXPECT_EQ(names.size(), 3u) << "seed " << seed;
  }
}

TEST(BotDriver, ABotsTurnShowsTheWheelHalfTransparentIgnoresTouchesAndSpinsASecondLater) {
  ScreenMatch m(PlayMode::Training, {true, true, false, false}, "english", 11, LongBoard());
  // Set before the turns begin, so the tutorial cannot cover the wheel that is tapped later.
  OnboardingInGameWindow::instance()->hideOnboarding = true;
  m.BeginTurns();
  WheelWindow* wheel = m.canvas->wheelWindow;
  auto* dial = wheel->wheel->GetComponent<ui::Image>();
  // The person's turn comes first as the baseline: full opacity and touches accepted, against
  // which the bot's 0.5 and blocked canvas are a real change.
  EXPECT_EQ(dial->color.a, 1.0f) << "a person's wheel";
  EXPECT_TRUE(m.canvas->canvasGroup->interactable);

  // Ends the person's turn by hand, without a spin, so the next wheel to appear belongs to the
  // bot.
  m.canvas->ShowWheel(false);
  m.gm().TurnFinished();
  // Both conditions are needed: the turn can change hands before the wheel is back on screen, and
  // the one second pause is measured from the wheel's appearance.
  ASSERT_TRUE(m.t->RunUntil([&] { return m.Current() != m.spine.seats[0] && wheel->IsCanvasEnabled(); }, 6));
  ASSERT_TRUE(m.Current()->isBot);
  EXPECT_EQ(dial->color.a, 0.5f);
  EXPECT_FALSE(m.canvas->canvasGroup->interactable);
  ui::EventSystem::Get().Tap(ui::ScreenCenter(wheel->wheel));
  // Checks at 0.85 s and 1.05 s after the wheel appeared. A spin at the first check would mean
  // that the tap got through or that the bot was too quick.
  m.t->RunFor(0.85);
  EXPECT_FALSE(wheel->IsSpinning()) << "the person's tap was ignored and the bot waits a second";
  m.t->RunFor(0.2);
  EXPECT_TRUE(wheel->IsSpinning());
}

// Windows whose bot routine presses one control after 1 s.
struct PressCase {
  const char* name;
  std::function<void(BotMatch&)> open;
  std::function<int(BotMatch&)> measure;  // changes when the control is pressed
};

// Each row pairs a way to open something with a number that moves once its control is pressed. The
// first watches the wallet, the second the coin sound, so the test body needs no knowledge of
// either window.
const PressCase kPresses[] = {
    {"FreeMoneyCollectsIntoTheWallet", [](BotMatch& m) { m.canvas->ShowWindow(CellType::Cell150); },
     [](BotMatch& m) { return m.Inv()->Cash(); }},
    {"TheHoldMoneyPopupIsClosed",
     [](BotMatch& m) {
       // The held amount has to be on the seat before the popup opens.
       m.seat->holdingMoney = true;
       m.seat->holdMoneyAmount = 40;
       m.canvas->ShowPopup("HoldMoneyReward");
     },
     [](BotMatch& m) { return m.Played(SFXType::Coins); }},
};

class BotPressesAfterASecond : public ::testing::TestWithParam<PressCase> {};

TEST_P(BotPressesAfterASecond, AsATouchWould) {
  BotMatch m;
  GetParam().open(m);
  Window* shown = nullptr;
  // Takes the open square window if it has started showing and otherwise falls back to the canvas
  // popup, so one wait serves both rows. The pause is counted from this moment.
  ASSERT_TRUE(m.t->RunUntil([&] {
    Window* w = m.OpenWindow();
    if (!w || !w->startedShowing) w = m.canvas->popupWindow && m.canvas->popupWindow->startedShowing ? m.canvas->popupWindow : nullptr;
    shown = w;
    return shown != nullptr;
  }, 1));
  // Read once the window is showing, so changes made while it opened are not mistaken for the
  // press.
  const int before = GetParam().measure(m);
  m.t->RunFor(0.95);
  EXPECT_EQ(GetParam().measure(m), before);
  m.t->RunFor(0.1);
  // Checks for a change and not for an amount, because one row counts money and the other sounds.
  EXPECT_NE(GetParam().measure(m), before);
}

INSTANTIATE_TEST_SUITE_P(BotDriver, BotPressesAfterASecond, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows two presses a second apart. The first cannot settle the bill from the wallet, so the
// window asks; the second accepts, which empties the wallet of its 50 and takes the other 100 from
// savings, leaving 100 of the 200.
TEST(BotDriver, BillsAndProfitsConfirmsThenTakesFromSavingsASecondLaterWhenAsked) {
  BotMatch m;
  m.SetMoney(50, 200);  // the rented home's 100 and no car's 50: 150 due
  m.canvas->ShowWindow(CellType::BillsProfits);
  Weak<BillsProfitsWindow> bills = dynamic_cast<BillsProfitsWindow*>(m.OpenWindow());
  ASSERT_TRUE(bills);
  ASSERT_TRUE(m.t->RunUntil([&] { return bills->startedShowing; }, 1));
  m.t->RunFor(0.95);
  EXPECT_FALSE(bills->NeedConfarm());
  m.t->RunFor(0.1);
  EXPECT_TRUE(bills->NeedConfarm()) << "the wallet is short: the window asks";
  EXPECT_EQ(m.Inv()->TotalMoney(), 250);
  // The time is now 1.95 s after showing, and 2.05 s after the next run, which brackets the second
  // press. The total stays at 250 until then, so asking alone takes no money.
  m.t->RunFor(0.9);
  EXPECT_EQ(m.Inv()->TotalMoney(), 250);
  m.t->RunFor(0.1);
  EXPECT_EQ(m.Inv()->Cash(), 0);
  EXPECT_EQ(m.Inv()->Savings(), 100);
  ASSERT_TRUE(bills);
  EXPECT_TRUE(bills->IsDone());
}

struct PayCase {
  const char* name;
  AccountType account;  // the account the window wants to pay from
  int cash, savings, cost;
  // What the success listener hears: the account the payment was started from and the part that
  // this account paid, not the whole cost.
  AccountType reported;
  int amount, cashAfter, savingsAfter;
};

// In both rows the chosen account is too small and the other covers the rest. With a cost of 50,
// savings of 20 pay 20 and the wallet pays 30 of its 90, leaving 60. With a cost of 70, a wallet
// of 30 pays 30 and savings pay 40 of 50, leaving 10.
const PayCase kPays[] = {
    {"OnlyTheSavingsButtonShownIsPressed", AccountType::Saving, 90, 20, 50, AccountType::Saving, 20, 60, 0},
    {"TheWalletButtonIsPressedWhenShown", AccountType::Wallet, 30, 50, 70, AccountType::Wallet, 30, 0, 10},
};

class BotConfirmsPayment : public ::testing::TestWithParam<PayCase> {};

TEST_P(BotConfirmsPayment, ASecondAfterThePanelIsSet) {
  const PayCase& c = GetParam();
  BotMatch m;
  m.SetMoney(c.cash, c.savings);
  // The panel is created straight from its template under the match canvas, so the test needs no
  // event window to bring it up.
  Node* n = Templates::Instantiate(PayOptionWindow::kTemplate, m.canvas->node());
  auto* panel = n->GetComponent<PayOptionWindow>();
  std::vector<std::tuple<bool, AccountType, int>> outcomes;
  // The lambda keeps a reference to the local vector, so it has to be removed before the test
  // returns; a later payment would otherwise write to a dead object.
  const int listener = PayOptionWindow::OnPayingSuccess().AddListener(
      [&](bool ok, AccountType account, int amount) { outcomes.emplace_back(ok, account, amount); });
  m.t->Step();
  panel->SetPayWindow(c.cost, std::string("cause"), c.account);
  panel->Show();
  // The wallet button is on screen in the wallet row and hidden in the savings row, which is what
  // decides the button the bot can press.
  EXPECT_EQ(panel->WalletButton()->node()->ActiveInHierarchy(), c.account == AccountType::Wallet);
  m.t->RunFor(0.95);
  EXPECT_TRUE(outcomes.empty());
  m.t->RunFor(0.1);
  // Exactly one outcome is expected, so a payment split over two accounts still reports once.
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], std::make_tuple(true, c.reported, c.amount));
  EXPECT_EQ(m.Inv()->Cash(), c.cashAfter);
  EXPECT_EQ(m.Inv()->Savings(), c.savingsAfter);
  PayOptionWindow::OnPayingSuccess().RemoveListener(listener);
}

INSTANTIATE_TEST_SUITE_P(BotDriver, BotConfirmsPayment, ::testing::ValuesIn(kPays),
                         [](const auto& info) { return std::string(info.param.name); });

// --- bankruptcy ---------------------------------------------------------------------------------

struct BrokeBot : BotMatch {
  BankruptcyWindow* Bankruptcy() { return dynamic_cast<BankruptcyWindow*>(canvas->GetBankruptcyWindow()); }
  // Runs until the bankruptcy window is on screen.
  BankruptcyWindow* WaitForBankruptcy() {
    // Gives up after 4 s. With no bankruptcy window by then the result is null, which is why the
    // tests assert on it before going on.
    t->RunUntil([&] { return Bankruptcy() && Bankruptcy()->startedShowing; }, 4);
    return Bankruptcy();
  }
};

// A house and a car are not put up for sale, so the bot confirms with nothing chosen. The bills of
// 30 and 15 stay unpaid, and about a second later it surrenders with both products still in its
// hands.
TEST(BotDriver, ABankruptBotOwningOnlyAHouseAndACarConfirmsAnEmptySaleThenSurrenders) {
  BrokeBot m;
  m.SetMoney(0, 0);
  m.Own(PT::House);
  m.Own(PT::Car);  // the bills: 30 and 15
  m.canvas->ShowWindow(CellType::BillsProfits);
  Weak<BankruptcyWindow> window = m.WaitForBankruptcy();
  ASSERT_TRUE(window);
  // By 3.2 s the sale has been confirmed but the seat is still playing; by 4.2 s it has finished.
  // The two checks keep the confirmation and the surrender apart as separate steps.
  m.t->RunFor(3.2);
  EXPECT_TRUE(m.Logged("BackToBankruptcy() escapedBankruptcy: True")) << "the empty sale is confirmed";
  EXPECT_FALSE(m.seat->finished);
  m.t->RunFor(1.0);
  EXPECT_TRUE(m.seat->finished);
  EXPECT_TRUE(m.Logged("Surrender()"));
  EXPECT_TRUE(m.Logged("BackToBankruptcy() escapedBankruptcy: False"));
  EXPECT_GT(m.Inv()->GetPurchasedProduct(PT::House), 0);
  EXPECT_GT(m.Inv()->GetPurchasedProduct(PT::Car), 0);
}

// Four electronics alone cover the debt, so the bot stops adding categories. The sweets it owns
// stay unsold, which shows that it sells no further once it has enough.
TEST(BotDriver, ABankruptBotWhoseElectronicsCoverTheDebtWaitsHalfASecondThenConfirmsAtTheSweetsStep) {
  BrokeBot m;
  m.SetMoney(0, 0);
  m.Own(PT::Electronics, 4);  // sells for 165 against the 150 due
  m.Own(PT::Sweets);
  m.canvas->ShowWindow(CellType::BillsProfits);
  Weak<BankruptcyWindow> window = m.WaitForBankruptcy();
  ASSERT_TRUE(window);
  // At 3.1 s the electronics are chosen but still owned; at 3.6 s they are gone. The half second
  // wait lies between these checks.
  m.t->RunFor(3.1);
  EXPECT_TRUE(window->chosenProducts[static_cast<size_t>(CategoryIndex(PT::Electronics))]);
  EXPECT_GT(m.Inv()->GetPurchasedProduct(PT::Electronics), 0) << "not sold yet";
  m.t->RunFor(0.5);
  EXPECT_EQ(m.Inv()->GetPurchasedProduct(PT::Electronics), 0);
  EXPECT_GT(m.Inv()->GetPurchasedProduct(PT::Sweets), 0);
  EXPECT_EQ(m.Inv()->Cash(), 15) << "165 raised, 150 paid";
  EXPECT_FALSE(m.seat->finished);
}

TEST(BotDriver, ABankruptBotOffersItsWantsInAFixedOrderAndNeverItsNeeds) {
  BrokeBot m;
  m.SetMoney(0, 0);
  for (int k = 0; k < 10; ++k) m.Own(CategoryType(k));
  // A debt of 1000 is far above what the sale can raise, so the bot has to go through its whole
  // list instead of stopping early as it does with enough electronics.
  m.canvas->Bankrupted(nullptr, -1000, [](bool) {}, AccountType::Wallet);
  BankruptcyWindow* window = m.WaitForBankruptcy();
  ASSERT_NE(window, nullptr);
  std::vector<PT> order;
  std::array<bool, 10> seen{};
  // Looks after every step, since the order can be seen only while the choices are being made. The
  // limit of 540 steps ends the loop if the bot neither finishes nor closes the window.
  for (int frames = 0; frames < 60 * 9 && !m.seat->finished; ++frames) {
    m.t->Step();
    if (!m.Bankruptcy()) break;
    for (size_t k = 0; k < 10; ++k)
      if (m.Bankruptcy()->chosenProducts[k] && !seen[k]) {
        // Notes a category the first time it is seen chosen, so one that stays chosen over many
        // steps enters the order once.
        seen[k] = true;
        order.push_back(CategoryType(static_cast<int>(k)));
      }
  }
  EXPECT_EQ(order, (std::vector<PT>{PT::Electronics, PT::Sweets, PT::Sports, PT::Mobile, PT::Toys, PT::VideoGames}));
  for (PT need : {PT::House, PT::Books, PT::Car, PT::Business}) EXPECT_GT(m.Inv()->GetPurchasedProduct(need), 0);
  EXPECT_TRUE(m.seat->finished) << "203 raised against 1000: the bot gives up";
}

// --- outside Training ---------------------------------------------------------------------------

TEST(BotDriver, FamilyWindowsNeverStartABotRoutine) {
  for (CellType type : {CellType::Cell150, CellType::Buy, CellType::Charity, CellType::BillsProfits}) {
    ScreenMatch m(PlayMode::Family, {true, true, false, false}, "english", 11, LongBoard());
    m.BeginTurns();
    m.Current()->isBot = true;  // a flag only Training sets; the windows ask for the mode too
    // A known balance on a seat flagged as a bot: a purchase, a gift, a bill or collected money
    // would each move it away from 500.
    m.Current()->Inventory()->playerCash = 500;
    m.canvas->ShowWindow(type);
    // Four seconds is well past the pauses of one or two seconds seen in Training, so a bot
    // routine would have acted by now.
    m.t->RunFor(4);
    ASSERT_NE(m.OpenWindow(), nullptr) << ToString(type);
    EXPECT_FALSE(m.OpenWindow()->IsDone()) << ToString(type);
    EXPECT_EQ(m.Current()->Inventory()->playerCash, 500) << ToString(type);
  }
}

}  // namespace
}  // namespace coinpath::test
