// The match screen's window flow and rings: a square's window shows 0.2 s after the token stops and
// is destroyed 1 s after it closes, the Finish square waits for the last player, squares without a
// window end the turn, the rings follow the ranking, the hold-money tag, the debug toggle, the
// bankruptcy route and leaving the match.
#include <gtest/gtest.h>

#include <functional>

#include "PlanPhase.h"
#include "ScreenFixture.h"
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "events/FreeMoneyWindow.h"
#include "localisation/LocalizationManager.h"
#include "events/PlayerMoneyWindow.h"
#include "match/PlayerInventory.h"
#include "events/WindowLayout.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/ScoreManager.h"
#include "platform/Templates.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

// Gives -1 when there is no music to ask. Two such readings are equal, so the "turned down" check
// then fails instead of passing with no music at all.
float MusicVolume() {
  auto* audio = AudioManager::instance();
  return audio && audio->music ? audio->music->volume() : -1;
}

// Follows one free-money window from the request to its destruction, checking the HUD, the
// settings button and the music on the way.
TEST(WindowFlow, TheWindowShowsAfterAFifthOfASecondAndIsDestroyedOneSecondAfterItCloses) {
  ScreenMatch m;
  m.BeginTurns();
  m.t->RunFor(1.5);  // the music has faded in
  float loud = MusicVolume();
  m.canvas->ShowWindow(CellType::Cell150);
  Window* window = m.OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->node()->Name(), "FreeMoney150Window");
  EXPECT_EQ(m.canvas->instantiatedWindows.size(), 1u);
  // The two waits bracket the delay: at 0.18 s the window is already registered but hidden and the
  // HUD still up, and at 0.23 s they have changed places.
  m.t->RunFor(0.18);
  EXPECT_FALSE(ScreenMatch::Shown(window));
  EXPECT_TRUE(m.canvas->hudWindow->startedShowing);
  m.t->RunFor(0.05);
  EXPECT_TRUE(ScreenMatch::Shown(window));
  EXPECT_FALSE(m.canvas->hudWindow->startedShowing) << "the HUD makes way for the window";
  EXPECT_FALSE(m.canvas->settingsButton->ActiveSelf());
  m.t->RunFor(1.0);
  EXPECT_LT(MusicVolume(), loud) << "the music is turned down";

  // The node is held weakly because it outlives the closing: the canvas forgets the window at
  // once, while the node itself stays for another second.
  Weak<Node> closing = window->node();
  EXPECT_TRUE(m.Press(window->node()->Find("Panel/ToWallet")));
  EXPECT_EQ(m.OpenWindow(), nullptr);
  EXPECT_TRUE(m.canvas->instantiatedWindows.empty());
  EXPECT_TRUE(m.canvas->hudWindow->startedShowing);
  EXPECT_TRUE(m.canvas->settingsButton->ActiveSelf());
  // The same bracketing as for the opening: still there after 0.95 s, gone after 1.05 s.
  m.t->RunFor(0.95);
  EXPECT_TRUE(closing.get() != nullptr);
  m.t->RunFor(0.1);
  EXPECT_EQ(closing.get(), nullptr);
  m.t->RunFor(1.5);
  // Half the earlier volume is enough, so the check does not depend on the fade having finished to
  // the last step.
  EXPECT_GT(MusicVolume(), loud * 0.5f) << "and back up";
}

TEST(WindowFlow, TheFinishSquareOpensTheFinishOnlyForTheLastPlayer) {
  // The finish window comes with its own part of the game; a stand-in marks where it opens.
  if (!Templates::Exists("Game/UI/FinishWindow"))
    Templates::Register("Game/UI/FinishWindow", [] {
      auto w = NewWindowSurface("FinishWindow");
      w->AddComponent<Window>()->isRoot = true;
      return w;
    });
  ScreenMatch m;
  m.BeginTurns();
  PlayerScript* first = m.Current();
  // The number of jingles played so far is the baseline; the check after the arrival asks for
  // exactly one more.
  int jingles = m.Played(SFXType::GoodJingle);
  // From square 7 a single step reaches the Finish, which spares the test a walk over the whole
  // board. The same is done for the second player below.
  first->Mover()->TeleportToCell(7);
  m.t->Step();
  m.gm().MovePlayer(1, true);
  ASSERT_TRUE(m.t->RunUntil([&] { return first->finished; }, 5));
  // The turn has to pass to somebody else by itself. The seat found here is taken as the last
  // player, which relies on the default match having two.
  ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != first; }, 6));
  EXPECT_EQ(m.Played(SFXType::GoodJingle), jingles + 1);
  EXPECT_EQ(m.canvas->node()->FindOrNull("FinishWindow"), nullptr) << "no finish for the first arrival";

  PlayerScript* last = m.Current();
  last->Mover()->TeleportToCell(7);
  m.t->Step();
  m.gm().MovePlayer(1, true);
  ASSERT_TRUE(m.t->RunUntil([&] { return last->finished; }, 5));
  // Longer than the 0.2 s a window waits before it shows, so the finish window must be visible by
  // now.
  m.t->RunFor(0.3);
  ASSERT_NE(m.canvas->node()->FindOrNull("FinishWindow"), nullptr);
  EXPECT_TRUE(ScreenMatch::Shown(m.OpenWindow()));
  m.canvas->HideWindow(CellType::Finish, true);
  // A closed window is destroyed after 1 s, so a node still present after 1.5 s shows that the
  // request to close was ignored.
  m.t->RunFor(1.5);
  EXPECT_NE(m.canvas->node()->FindOrNull("FinishWindow"), nullptr) << "closing has no effect once everyone finished";
}

// Every type gets a match of its own, because showing the square ends the turn and would change
// the starting point for the next type.
TEST(WindowFlow, ASquareWhoseWindowIsNotPartOfTheGameYetEndsTheTurnAtOnce) {
  for (CellType type : {CellType::Buy, CellType::Charity, CellType::Challenge, CellType::Chance,
                        CellType::BillsProfits, CellType::Bridge}) {
    ScreenMatch m;
    m.BeginTurns();
    // A type whose window template is registered is skipped, so the test covers just the squares
    // that still have none.
    if (Templates::Exists(GameCanvas::kWindowFolder + GameCanvas::CellName(type))) continue;
    PlayerScript* seat = m.Current();
    m.canvas->ShowWindow(type);
    EXPECT_TRUE(m.t->Log().Contains("No " + GameCanvas::CellName(type) + " yet: the turn ends"));
    EXPECT_EQ(m.OpenWindow(), nullptr);
    // No time has run since ShowWindow, so the turn's end was logged within that call, and once.
    EXPECT_EQ(m.logs.endProgress.size(), 1u);
    EXPECT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && m.Current() != seat; }, 5));
  }
}

TEST(WindowFlow, ABankruptcyWindowStillRecordedIsClosedWithTheWindowThatCloses) {
  ScreenMatch m;
  m.BeginTurns();
  // The leftover is instantiated by hand and recorded as the bankruptcy window, so it is not the
  // window that ShowWindow opens next. Closing that one must clear the record and, after the usual
  // second, destroy this node too.
  Node* leftover = Templates::Instantiate("Game/UI/FreeMoney200Window", m.canvas->node());
  Window* bankruptcy = leftover->GetComponent<Window>();
  m.canvas->SetBankruptcyWindow(bankruptcy);
  m.canvas->ShowWindow(CellType::Cell150);
  m.t->RunFor(0.5);
  Weak<Node> gone = leftover;
  m.canvas->HideWindow(CellType::Cell150, false);
  EXPECT_EQ(m.canvas->GetBankruptcyWindow(), nullptr);
  m.t->RunFor(1.1);
  EXPECT_EQ(gone.get(), nullptr);
}

// The price is passed as a negative amount. The canvas keeps it as a positive 100 and works out
// what is still missing after both accounts are counted.
TEST(Bankruptcy, TheRouteLogsTheShortfallAndReportsBackToTheWindowThatRaisedIt) {
  ScreenMatch m;
  m.BeginTurns();
  auto* inv = m.Current()->Inventory();
  inv->playerCash = 40;
  inv->playerSavings = 25;
  std::vector<bool> told;
  int bad = m.Played(SFXType::BadJingle);
  m.canvas->Bankrupted(nullptr, -100, [&](bool escaped) { told.push_back(escaped); }, AccountType::Wallet);
  EXPECT_EQ(m.Played(SFXType::BadJingle), bad + 1);
  EXPECT_EQ(m.canvas->bankruptcyItemPrice, 100);
  // The shortfall is -100 + 40 + 25 = -35: the wallet and the savings together cover 65 of the
  // 100.
  EXPECT_EQ(m.canvas->bankruptcyAmount, -35);
  ASSERT_EQ(m.logs.actions.size(), 1u);
  const auto& log = m.logs.actions[0];
  EXPECT_EQ(log.type, "Bankruptcy");
  EXPECT_EQ(log.amount, 100);
  EXPECT_EQ(log.account, AccountType::Wallet);
  EXPECT_EQ(log.objID, -1);
  // The two text fields of the log entry carry the balances, and they are the ones set above, with
  // nothing taken off for the price.
  EXPECT_EQ(log.category, "Wallet: 40");
  EXPECT_EQ(log.name, ", Savings: 25");
  if (!Templates::Exists("Game/UI/BankruptcyWindow")) {
    // Until the bankruptcy window exists nobody escapes, and the window is told so at once.
    EXPECT_EQ(told, (std::vector<bool>{false}));
    EXPECT_TRUE(m.t->Log().Contains("BackToBankruptcy() escapedBankruptcy: False"));
  }
  // Emptied so that the next report stands alone. The canvas must still hold the callback after
  // any earlier report, or this second one would reach nobody.
  told.clear();
  m.canvas->BackToBankruptcy(true);
  EXPECT_EQ(told, (std::vector<bool>{true}));
  EXPECT_TRUE(m.t->Log().Contains("BackToBankruptcy() escapedBankruptcy: True"));
}

TEST(Rings, FollowTheRankingByBadgesThenScoreAndShowEachPlayersOwnScore) {
  struct Case {
    std::array<int, 4> badges;  // badges held by seats 0..3
    std::array<int, 4> scores;  // total scores of seats 0..3
    std::vector<int> order;     // seats from the first ring to the last
  } cases[] = {
      {{0, 0, 0, 0}, {10, 40, 20, 30}, {1, 3, 2, 0}},
      {{1, 2, 2, 0}, {90, 10, 60, 99}, {2, 1, 0, 3}},  // equal badges: the higher score first
      {{1, 1, 0, 0}, {50, 50, 80, 80}, {0, 1, 2, 3}},  // equal everything keeps the seat order
  };
  // In the second case seats 1 and 2 hold two badges each and 60 beats 10, so the order starts 2,
  // 1; seat 0 follows with one badge, and seat 3 is last despite its 99. The winners go in by seat
  // number, so the ties of the third case show whether the sort keeps the order of equals.
  for (const auto& c : cases) {
    std::vector<Winner> winners;
    for (int k = 0; k < 4; ++k) winners.push_back({k, true, c.badges[static_cast<size_t>(k)], c.scores[static_cast<size_t>(k)]});
    std::vector<int> order;
    for (const Winner& w : GameCanvas::RankWinners(winners)) order.push_back(w.playerID);
    EXPECT_EQ(order, c.order);
  }

  ScreenMatch m(PlayMode::Family, {true, true, true, false});
  m.BeginTurns();
  // Seat 2 earns a badge, seat 1 a higher total without one.
  m.spine.seats[2]->Score()->kpi[1] = 100;
  m.spine.seats[2]->Score()->kpi[3] = 100;
  m.spine.seats[1]->Score()->kpi[16] = 100;
  m.canvas->RecalculateScore();
  // The ranking is read off the screen: the order of the row's children is the order of the rings.
  // The last character of a ring's name is its seat's digit, so a name ending in '2' gives 2, and
  // inactive rings are left out.
  Node* row = m.canvas->RingOf(0)->Parent();
  std::vector<int> shown;
  for (size_t i = 0; i < row->ChildCount(); ++i)
    if (row->Child(i)->ActiveSelf()) shown.push_back(row->Child(i)->Name().back() - '0');
  // Seat 2 leads on its badge although seat 1 has the higher total, and seat 0, with neither,
  // comes last.
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(m.canvas->RingOf(3)->ActiveSelf()) << "seat 3 does not take part";
  // The texts are indexed by seat and not by place in the row, so reordering the rings must not
  // mix up the scores.
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(m.canvas->playerTotalMoneyText[static_cast<size_t>(k)]->text,
              std::to_string(m.spine.seats[static_cast<size_t>(k)]->Score()->TotalScore()));
  Node* marks = m.canvas->RingOf(2)->Find("Badges");
  EXPECT_TRUE(marks->Find("Slot0/Mark")->ActiveSelf()) << "the holder's ring shows the badge";
  for (int k = 1; k < 5; ++k) EXPECT_FALSE(marks->Child(static_cast<size_t>(k))->Find("Mark")->ActiveSelf());
  EXPECT_FALSE(m.canvas->RingOf(1)->Find("Badges/Slot0/Mark")->ActiveSelf());
  // Seat 2 has 100 in entries 1 and 3, while seat 1 now has 100 in all of 1 to 4, which is enough
  // for the badge to change hands at the next recalculation.
  for (size_t kpi = 1; kpi <= 4; ++kpi) m.spine.seats[1]->Score()->kpi[kpi] = 100;  // seat 1 takes the badge
  m.canvas->RecalculateScore();
  EXPECT_FALSE(marks->Find("Slot0/Mark")->ActiveSelf()) << "a badge taken away is no longer shown";
  EXPECT_TRUE(m.canvas->RingOf(1)->Find("Badges/Slot0/Mark")->ActiveSelf());
}

TEST(Rings, TheHoldMoneyTagShowsTheAmountAndLightsOneMarkerPerTurn) {
  ScreenMatch m;
  m.BeginTurns();
  Node* tag = m.canvas->RingOf(1)->Find("HoldMoney");
  EXPECT_FALSE(tag->ActiveSelf());
  m.canvas->ShowHoldMoney(1, 60);
  EXPECT_TRUE(tag->ActiveSelf());
  EXPECT_EQ(m.canvas->playerHoldMoneyText[1]->text, "60");
  // Reads the three markers from left to right, so a check compares the whole bar and would also
  // notice a marker lit too early.
  auto lit = [&] {
    std::vector<bool> on;
    for (size_t i = 0; i < 3; ++i) on.push_back(tag->Find("Bar")->Child(i)->Find("On")->ActiveSelf());
    return on;
  };
  EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
  // The first argument is the seat, the second the turn counted from 1: turns 1 and 2 light the
  // first two markers and leave the third dark.
  m.canvas->HoldMoneyTurn(1, 1);
  m.canvas->HoldMoneyTurn(1, 2);
  EXPECT_EQ(lit(), (std::vector<bool>{true, true, false}));
  m.canvas->HideHoldMoney(1);
  EXPECT_FALSE(tag->ActiveSelf());
}

TEST(Rings, KeyDTogglesTheScoreBackgrounds) {
  ScreenMatch m;
  Node* bg = m.canvas->RingOf(0)->Find("Mask/MoneyBG");
  EXPECT_TRUE(bg->ActiveSelf());
  ui::EventSystem::Get().KeyDown('d');
  EXPECT_FALSE(bg->ActiveSelf());
  EXPECT_FALSE(m.canvas->RingOf(1)->Find("Mask/MoneyBG")->ActiveSelf());
  // The key is released in between so that the second KeyDown counts as a new press and not as the
  // same key still held.
  ui::EventSystem::Get().KeyUp('d');
  ui::EventSystem::Get().KeyDown('d');
  EXPECT_TRUE(bg->ActiveSelf());
}

TEST(Rings, APlayerWithoutANameShowsPlayerAndItsNumber) {
  ScreenMatch m;
  m.spine.seats[1]->playerName = "";
  // NextPlayer makes the rings' names again, so a name changed after the match was built reaches
  // its label here. Seats count from 0 and shown numbers from 1, hence "Player 2" for seat 1.
  m.canvas->NextPlayer();
  EXPECT_EQ(m.canvas->RingOf(1)->Find("Name")->GetComponent<ui::Text>()->text, "Player 2");
  EXPECT_EQ(m.canvas->RingOf(0)->Find("Name")->GetComponent<ui::Text>()->text, "Lina");
}

TEST(Rings, ASeatStillNamedAsANewRecordNamesItShowsPlayerAndItsNumberInTheInterfacesLanguage) {
  ScreenMatch m(PlayMode::Family, {true, true, false, false}, "arabic");
  // "Player 2" is exactly the default for seat 1, so it is treated as no name and translated.
  // "Player 7" does not match seat 0's own number and therefore counts as chosen.
  m.spine.seats[1]->playerName = "Player 2";
  m.spine.seats[0]->playerName = "Player 7";  // a name a player chose is kept
  m.canvas->NextPlayer();
  EXPECT_EQ(m.canvas->RingOf(1)->Find("Name")->GetComponent<ui::Text>()->text, Tr("player") + " " + LocalizeNumbers::LocalizeNumber(2));
  // Guards the check above: if the Arabic text were also "Player", the word would not show whether
  // the name had been translated.
  EXPECT_NE(Tr("player"), "Player");
  EXPECT_EQ(m.canvas->RingOf(0)->Find("Name")->GetComponent<ui::Text>()->text, "Player 7");
}

// Each case changes one thing the shown name depends on after the label has been made. A ring that
// kept its old text without noticing the change would fail the second comparison.
TEST(Rings, ARingsNameIsMadeAgainWhenTheTextsOrItsLabelChangeBetweenRankings) {
  struct Case {
    const char* what;
    std::function<void(ScreenMatch&, ui::Text&)> change;
    std::string shown;
  };
  // In the language case just the current language is switched and no table is loaded, so the word
  // stays "Player" while the number takes the other language's digit.
  const std::vector<Case> cases{
      {"the table", [](ScreenMatch&, ui::Text&) { LocalizationManager::instance()->SetEntry("player", "Seat"); }, "Seat 2"},
      {"the language", [](ScreenMatch&, ui::Text&) { LocalizationManager::instance()->currentLanguage = "arabic"; },
       "Player " + std::string("\xD9\xA2")},
      {"the label", [](ScreenMatch&, ui::Text& label) { label.text = "someone else"; }, "Player 2"},
      {"the seat's name", [](ScreenMatch& m, ui::Text&) { m.spine.seats[1]->playerName = "Omar"; }, "Omar"},
  };
  for (const Case& c : cases) {
    ScreenMatch m;
    m.spine.seats[1]->playerName = "";
    m.canvas->NextPlayer();
    // The label is held by reference over the second NextPlayer, so the ring has to update this
    // same text.
    ui::Text& label = *m.canvas->RingOf(1)->Find("Name")->GetComponent<ui::Text>();
    ASSERT_EQ(label.text, "Player 2") << c.what;
    c.change(m, label);
    m.canvas->NextPlayer();
    EXPECT_EQ(label.text, c.shown) << c.what;
  }
}

TEST(Rings, ASeatWithoutASavedPictureShowsItsCharacterAndFollowsANewLook) {
  ScreenMatch m;
  // Gives null both when no character was ever drawn and when it is there but switched off, so a
  // hidden character does not pass for a shown one.
  auto character = [&](int seat) {
    Node* drawn = m.canvas->RingOf(seat)->Find("Avatar")->FindOrNull("Character");
    return drawn && drawn->ActiveSelf() ? drawn->GetComponent<CharacterSet>() : nullptr;
  };
  for (int seat : {0, 1}) {
    CharacterSet* set = character(seat);
    ASSERT_NE(set, nullptr) << "seat " << seat;
    EXPECT_EQ(set->body->partId, m.spine.seats[static_cast<size_t>(seat)]->MySprite()[0]);
    EXPECT_FALSE(m.canvas->RingOf(seat)->Find("Avatar")->GetComponent<ui::Image>()->enabled()) << "no default face under it";
  }
  // The unnamed entries are zero. Entry 0 is the body and entry 2 the mouth, which is why 7 and 9
  // are expected below.
  std::array<int, 10> parts{};
  parts[0] = 7, parts[1] = 3, parts[2] = 9;
  // Nothing is recalculated and no time runs after this call, so the ring has to follow the new
  // look at once.
  m.spine.seats[1]->SetAvatar(parts, 2);
  ASSERT_NE(character(1), nullptr);
  EXPECT_EQ(character(1)->body->partId, 7);
  EXPECT_EQ(character(1)->mouth->partId, 9);
}

TEST(MatchScreen, TheFirstTurnBeginsWhenEveryFamilyPlayerHasMadeAPlan) {
  ScreenMatch m;
  // Two seconds in which nobody makes a plan: the first turn must not start on its own after a
  // delay.
  m.t->RunFor(2.0);
  EXPECT_FALSE(m.CurrentReady()) << "the plans come first";
  ASSERT_TRUE(FinishPlanPhase(m.t.app()));
  EXPECT_EQ(m.gm().CurrentPlayerNumber(), 0);
  m.t->RunFor(0.5);
  EXPECT_TRUE(ScreenMatch::Shown(m.canvas->wheelWindow));
}

TEST(MatchScreen, AFamilyTakesTurnsTappingTheWheelAndCollectingFreeMoney) {
  ScreenMatch m(PlayMode::Family, {true, true, true, false});
  ASSERT_TRUE(FinishPlanPhase(m.t.app()));
  std::vector<int> order;
  for (int turn = 0; turn < 6; ++turn) {
    ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady() && ScreenMatch::Shown(m.canvas->wheelWindow); }, 6)) << turn;
    m.t->RunFor(0.3);
    PlayerScript* seat = m.Current();
    order.push_back(seat->PlayerID());
    int cash = seat->Inventory()->Cash();
    // The tap goes through the event system at the wheel's place on the screen, as a finger would,
    // so something lying over the wheel would make the turn fail.
    ui::EventSystem::Get().Tap(ui::ScreenCenter(m.canvas->wheelWindow->wheel));
    ASSERT_TRUE(m.t->RunUntil([&] { return ScreenMatch::Shown(m.OpenWindow()); }, 8)) << turn;
    auto* window = dynamic_cast<FreeMoneyWindow*>(m.OpenWindow());
    ASSERT_NE(window, nullptr) << "every square the first turns reach pays";
    m.t->RunFor(0.3);
    ui::EventSystem::Get().Tap(ui::ScreenCenter(window->node()->Find("Panel/ToWallet")));
    // No time runs between the tap and these checks, so both the account and the amount on screen
    // must change within the tap itself.
    EXPECT_EQ(seat->Inventory()->Cash(), cash + window->money);
    EXPECT_EQ(m.canvas->moneyWindow->cash->text, std::to_string(cash + window->money));
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // Six turns give six entries in each log, so no turn was ended or moved twice.
  EXPECT_EQ(m.logs.endProgress.size(), 6u);
  EXPECT_EQ(m.logs.progress.size(), 6u);
}

TEST(MatchScreen, TheAdviceWindowOpensOncePerMatch) {
  if (!Templates::Exists("Game/UI/AdviceWindow"))
    Templates::Register("Game/UI/AdviceWindow", [] {
      auto w = NewWindowSurface("AdviceWindow");
      w->AddComponent<Window>();
      return w;
    });
  ScreenMatch m;
  // Both calls come before any time has run, so the second must find the window the first one
  // made, even though it has not had time to show.
  m.canvas->ShowAdviceWindow();
  m.canvas->ShowAdviceWindow();
  m.t->RunFor(0.3);
  EXPECT_EQ(m.canvas->personalCanvas->ChildCount(), 1u) << "created once, on the personal layer";
}

}  // namespace
}  // namespace coinpath::test
