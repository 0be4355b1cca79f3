// Demo screens: the fixed wheel takes the first move to the square shown, the wheel comes only for
// the first turn, the options window follows the first turn and the end of the session, and its
// buttons reload, switch pages and load the chosen demo.
#include <gtest/gtest.h>

#include "../shell/ShellFixture.h"
#include "MatchFixture.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/DemoController.h"
#include "match/DemoScreens.h"
#include "match/GameCanvas.h"
#include "match/PlayerMover.h"
#include "match/WheelWindow.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Selectable.h"
#include "shell/MainMenu.h"

namespace coinpath::test {
namespace {

// A demo screen loaded by name, as the options window and the main menu load it.
class DemoScreenFixture {
 public:
  // The steps build one demo screen in a fixed order. The recorders are registered before the
  // scene loads, so whatever the screen logs while it is built and started lands in them, and the
  // save state is read before a name is written into it.
  explicit DemoScreenFixture(const std::string& screen) : t(11), scope(t.app()) {
    t->Set<LogAPIs>(&logs);
    t->Set<SessionAPIs>(&sessions);
    PlayerPrefs::SetString("Lang", "english");
    SaveLoad::Load();
    SaveLoad::Load();
    SaveLoad::gameData().players[0].playerName = "Lina";
    t->LoadScene(screen);
    t->Step();  // the screen is built at the end of this frame
    t->Step();  // and starts in the next
  }
  // This body runs while the app and its scope are still alive, so both recorders are withdrawn
  // before the members start to go.
  ~DemoScreenFixture() {
    t->Clear<LogAPIs>(&logs);
    t->Clear<SessionAPIs>(&sessions);
  }

  // The instance is looked up on every call, so after a reload this yields the new screen's
  // controller. It must not be called while no controller exists, because the pointer is
  // dereferenced unchecked.
  DemoController& demo() { return *DemoController::instance(); }
  GameManager& gm() { return *GameManager::instance(); }
  GameCanvas& canvas() { return *GameCanvas::instance(); }
  WheelWindow& wheel() { return *canvas().wheelWindow; }
  Window* options() { return demo().DemoOptions.get(); }
  PlayerScript* Seat(int k) { return gm().playerScripts[static_cast<size_t>(k)]; }
  Window* OpenWindow() {
    Node* n = canvas().CurrentWindowGO();
    return n ? n->GetComponent<Window>() : nullptr;
  }
  static bool Shown(Window* w) { return w && w->IsCanvasEnabled(); }
  // A missing options window, an unknown path, a node without a button and a refused press all
  // give false, so one ASSERT_TRUE at the caller covers the whole chain.
  bool Press(const std::string& path) {
    Node* n = options() ? options()->node()->FindOrNull(path) : nullptr;
    auto* b = n ? n->GetComponent<ui::Button>() : nullptr;
    return b && b->Press();
  }

  // Runs until seat 0 has the wheel, spins `drawn` degrees and runs until the square's window is up.
  bool FirstMove(float drawn) {
    // Both conditions matter: the wheel can be on screen while seat 0 is still flipping, and the
    // spin is meant to start from a settled token.
    if (!t->RunUntil([&] { return Shown(&wheel()) && !Seat(0)->IsFlipping(); }, 5)) return false;
    // The spin is started directly on the wheel with a chosen angle instead of by a click, which
    // is what lets a test decide what was drawn.
    wheel().StartRoutine(wheel().RotateWheel(drawn));
    return t->RunUntil([&] { return Shown(OpenWindow()); }, 15);
  }

  // Both recorders are declared before the app because members are destroyed in reverse order: the
  // app was handed their addresses and has to go first.
  RecordingLogs logs;
  RecordingSessions sessions;
  TestApp t;
  App::Scope scope;
};

// Each screen gets the same first move, and the result is compared in several places: the token's
// square, the steps in the progress log and the window that opened.
TEST(DemoScreens, TheCharityDemoMovesTwoStepsAndTheOthersOneWhateverIsDrawn) {
  struct Case {
    const char* screen;
    float drawn;  // a spin that would give the other number of steps
    int steps;
    CellType reached;
    const char* window;
  };
  const Case cases[] = {
      {"DemoFreeMoney", 800, 1, CellType::Cell150, "FreeMoney150Window"},
      {"DemoBuy", 1050, 1, CellType::Buy, "BuyWindow"},
      {"DemoCharity", 750, 2, CellType::Charity, "CharityWindow"},
      {"DemoChallenge", 820, 1, CellType::Challenge, "ChallengeWindow"},
  };
  for (const Case& c : cases) {
    DemoScreenFixture d(c.screen);
    ASSERT_NE(DemoController::instance(), nullptr) << c.screen;
    EXPECT_TRUE(d.wheel().demo) << c.screen;
    PlayerMover* mover = d.Seat(0)->Mover();
    // The start is read before the spin so that the expectation is relative: on the charity screen
    // the token must end at start + 2, on the others at start + 1.
    int start = mover->CurrentCellIndex();
    ASSERT_TRUE(d.FirstMove(c.drawn)) << c.screen;
    EXPECT_EQ(mover->CurrentCellIndex(), start + c.steps) << c.screen;
    // An empty log has to stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(d.logs.progress.empty()) << c.screen;
    EXPECT_EQ(d.logs.progress.back().amount, c.steps) << c.screen;
    EXPECT_EQ(mover->CurrentCell()->cellType, c.reached) << c.screen;
    EXPECT_EQ(d.OpenWindow()->node()->Name(), c.window) << c.screen;
    EXPECT_TRUE(d.logs.actions.empty()) << "no plan was asked for before the first turn";
  }
}

TEST(DemoScreens, TheSwitchToPinDemoSpinsAsUsualAndEndsOnAPlainSquare) {
  DemoScreenFixture d("DemoSwitchToPin");
  EXPECT_FALSE(d.wheel().demo);
  ASSERT_TRUE(d.t->RunUntil([&] { return DemoScreenFixture::Shown(&d.wheel()); }, 5));
  d.canvas().ClickWheel();
  // The expected steps are worked out from the rotation the canvas holds after the click, so the
  // test does not depend on what was drawn. Comparing the square's index with the steps alone
  // relies on the token starting at square 0.
  auto [angle, steps] = WheelWindow::CalcualteRotationAndStep(d.canvas().wheelRotAmount, false, false, 725);
  PlayerScript* first = d.Seat(0);
  ASSERT_TRUE(d.t->RunUntil([&] { return d.gm().CurrentPlayerNumber() == 1; }, 15)) << "the turn ended by itself";
  EXPECT_EQ(first->Mover()->CurrentCellIndex(), steps) << angle;
  EXPECT_EQ(first->Mover()->CurrentCell()->cellType, CellType::None);
  EXPECT_TRUE(first->isPin) << "back on its pin";
}

TEST(DemoScreens, TheWheelComesOnlyForTheFirstTurnAndTheOptionsFollowItAtSeatOne) {
  DemoScreenFixture d("DemoFreeMoney");
  int wheelShows = 0;
  bool wasShown = false;
  // Counts the moments the wheel goes from hidden to shown, not the frames it is up: hidden,
  // shown, shown, hidden, shown would add 2. It returns false so that, given to RunUntil as the
  // condition, it samples for the whole time and never ends the run early.
  auto watchWheel = [&] {
    bool shown = d.wheel().startedShowing;
    if (shown && !wasShown) ++wheelShows;
    wasShown = shown;
    return false;
  };
  // The first turn's wheel is over before the watcher is first called, so the count covers what
  // follows and 0 is the right result.
  ASSERT_TRUE(d.FirstMove(1000));
  d.t->RunFor(0.5);
  EXPECT_FALSE(DemoScreenFixture::Shown(d.options()));
  ASSERT_TRUE(d.OpenWindow()->node()->FindOrNull("Panel/ToWallet")->GetComponent<ui::Button>()->Press());
  d.t->RunUntil(watchWheel, 0.1);
  // The watcher is also called inside this condition, so a wheel that appears briefly while the
  // turn changes hands is still counted.
  ASSERT_TRUE(d.t->RunUntil([&] {
    watchWheel();
    return d.gm().CurrentPlayerNumber() == 1 && d.Seat(1)->IsMyTurn();
  }, 20));
  d.t->RunUntil(watchWheel, 3);
  EXPECT_TRUE(DemoScreenFixture::Shown(d.options())) << "the camera reached seat 1";
  EXPECT_EQ(wheelShows, 0) << "no wheel for seat 1";
  EXPECT_FALSE(d.wheel().startedShowing);
  EXPECT_TRUE(d.options()->node()->Find("Panel/First")->ActiveSelf());
  EXPECT_FALSE(d.options()->node()->Find("Panel/Second")->ActiveSelf());
}

TEST(DemoScreens, TheOptionsShowWhenTheSessionEnds) {
  DemoScreenFixture d("DemoBuy");
  // Time passes first without the window, so its later appearance can be put down to the end of
  // the session and not to the start of the screen.
  d.t->RunFor(1.2);
  EXPECT_FALSE(DemoScreenFixture::Shown(d.options()));
  d.gm().EndGameSession({1, 0}, false);
  d.t->RunFor(0.5);
  EXPECT_TRUE(DemoScreenFixture::Shown(d.options()));
  ASSERT_EQ(d.sessions.ended.size(), 1u);
  EXPECT_EQ(d.sessions.ended[0].ranks, (std::vector<int>{1, 0}));
}

TEST(DemoScreens, TheOptionsRepeatChangePagesAndChooseADemo) {
  DemoScreenFixture d("DemoBuy");
  d.demo().ShowDemoWindow();
  d.t->RunFor(0.5);

  // A weak reference turns null when its object is destroyed. Comparing raw pointers would prove
  // less, because the new controller could be given the old one's address.
  Weak<DemoController> before = &d.demo();
  ASSERT_TRUE(d.Press("Panel/First/Repeat"));
  d.t->Step();
  EXPECT_EQ(before.get(), nullptr) << "the screen was reloaded";
  ASSERT_NE(DemoController::instance(), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "DemoBuy");
  EXPECT_EQ(d.demo().scenario, Scenario::Buy);

  // The reloaded screen has an options window of its own, so it has to be shown again before its
  // buttons are pressed.
  d.demo().ShowDemoWindow();
  d.t->RunFor(0.5);
  ASSERT_TRUE(d.Press("Panel/First/Change"));
  EXPECT_FALSE(d.options()->node()->Find("Panel/First")->ActiveSelf());
  EXPECT_TRUE(d.options()->node()->Find("Panel/Second")->ActiveSelf());

  d.demo().ChooseScenario("NoSuchDemo");
  d.t->Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "DemoBuy") << "an unknown name loads nothing";

  ASSERT_TRUE(d.Press("Panel/Second/DemoCharity"));
  d.t->Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "DemoCharity");
  ASSERT_NE(DemoController::instance(), nullptr);
  EXPECT_EQ(d.demo().scenario, Scenario::Charity);
}

TEST(DemoScreens, ADemoPlaysSeatsOfItsOwnNeverSavedAndGivesThePlayModeBack) {
  TestApp t;
  auto scope = t.Enter();
  SaveLoad::Load();
  SaveLoad::Load();  // as on a first start: the second read is the file the first one wrote
  SaveLoad::currPlayMode() = PlayMode::Training;
  // Three seats are switched on here while the demo plays with two, so any leak of the demo's
  // seats into the saved ones would show.
  SaveLoad::gameData().familyNumber = {true, false, true, true};
  t->LoadScene("DemoChallenge");
  t->Step();
  t->Step();
  ASSERT_NE(GameManager::instance(), nullptr);
  EXPECT_EQ(GameManager::instance()->playMode, PlayMode::Family);
  EXPECT_EQ(GameManager::instance()->PlayersCount(), 2);
  // Saving during the demo (a volume changed in its settings) keeps the user's family seats.
  EXPECT_EQ(SaveLoad::gameData().familyNumber, (std::vector<bool>{true, false, true, true}));
  SaveLoad::Save();
  // The list is emptied in memory first, so the values compared after the load must have come from
  // the file.
  SaveLoad::gameData().familyNumber.clear();
  SaveLoad::Load();
  EXPECT_EQ(SaveLoad::gameData().familyNumber, (std::vector<bool>{true, false, true, true}));
  // Removing the controller's node stands for leaving the demo; the step lets the destruction take
  // effect before the play mode is read.
  Destroy(DemoController::instance()->node());
  t->Step();
  EXPECT_EQ(SaveLoad::currPlayMode(), PlayMode::Training);
  EXPECT_FALSE(SaveLoad::screenSeats()) << "the next match plays the saved seats";
}

TEST(DemoScreens, TheMainMenusDemosButtonOpensADemoAndItsMainMenuButtonLeadsBack) {
  ShellDevice d;
  d.FinishIntro("Lina", "english");  // a returning user at the main menu
  d.ToMainMenu();
  // Training differs from the Family mode a demo plays in, so the last check can tell a restored
  // choice from one the demo left behind.
  SaveLoad::currPlayMode() = PlayMode::Training;
  ASSERT_TRUE(d.Press("MenuCanvas/MainWindow/FirstMenu/Small/More"));
  ASSERT_TRUE(d.Press("MenuCanvas/MainWindow/MoreMenu/Demos"));
  ASSERT_TRUE(d.UntilScene(DemoScreens().front().screen, 5));
  // The scene's name can change before its contents are built, so the wait is for the controller
  // and its options window, both used right after.
  ASSERT_TRUE(d.RunUntil([] { return DemoController::instance() && DemoController::instance()->DemoOptions; }, 1));
  DemoController::instance()->ShowDemoWindow();
  d.t->RunFor(0.5);
  auto* leave = DemoController::instance()->DemoOptions->node()->Find("Panel/First/MainMenu")->GetComponent<ui::Button>();
  ASSERT_TRUE(leave->Press());
  ASSERT_TRUE(d.UntilScene(SaveLoad::MainSceneName, 2));
  EXPECT_EQ(SaveLoad::currPlayMode(), PlayMode::Training) << "the user's choice is back";
}

TEST(DemoController, ANewerControllerReplacesTheOlderAndFixedAnglesFollowTheScenario) {
  TestApp t;
  auto scope = t.Enter();
  auto* older = t->SceneRoot()->AddChild("A")->AddComponent<DemoController>();
  auto* newer = t->SceneRoot()->AddChild("B")->AddComponent<DemoController>();
  EXPECT_EQ(DemoController::instance(), newer);
  // The older controller is destroyed after the newer has taken its place. Teardown that cleared
  // the instance without checking whose it was would leave null here.
  Destroy(older->node());
  t->Step();
  EXPECT_EQ(DemoController::instance(), newer) << "the older one leaving does not clear the newer";
  EXPECT_FALSE(DemoController::WheelAngle(Scenario::None));
  EXPECT_FALSE(DemoController::WheelAngle(Scenario::SwitchToPin));
  for (Scenario s : {Scenario::FreeMoney, Scenario::Buy, Scenario::Charity, Scenario::Challenge}) {
    // The angle is optional and is dereferenced below, so a scenario without one must stop the
    // test.
    ASSERT_TRUE(DemoController::WheelAngle(s));
    int steps = WheelWindow::CalcualteRotationAndStep(0, true, true, *DemoController::WheelAngle(s)).steps;
    EXPECT_EQ(steps, s == Scenario::Charity ? 2 : 1);
  }
}

}  // namespace
}  // namespace coinpath::test
