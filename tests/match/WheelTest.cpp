// The wheel: the step rule's six sectors, square 7 and demo mode, and a spin from the tap to the
// token's walk.
#include <gtest/gtest.h>

#include <cmath>

#include "ScreenFixture.h"
#include "match/PlayerMover.h"
#include "match/WheelWindow.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

// The sector is the angle within a turn divided by 60 and rounded up, with odd sectors giving one
// step and even ones two. An upper edge belongs to its own sector: 780 leaves 60, sector 1, while
// 780.5 is already in sector 2.
TEST(StepRule, SixtyDegreeSectorsAlternateOneAndTwoStepsAndSquareSevenForcesOne) {
  struct Case {
    float angle;
    bool forceOneStep, demo;
    float demoAngle;
    // The angle expected back. It differs from the drawn one when a step is forced, by adding 60
    // to reach the next odd sector: 1050 is in sector 6, and 1110 leaves 30, sector 1. An angle
    // already worth one step, such as 750, stays as it is.
    float rotation;
    int steps;
  } cases[] = {
      {721, false, false, 725, 721, 1},    {780, false, false, 725, 780, 1},    // sector 1
      {780.5f, false, false, 725, 780.5f, 2}, {840, false, false, 725, 840, 2},  // sector 2
      {870, false, false, 725, 870, 1},    {930, false, false, 725, 930, 2},    // sectors 3 and 4
      {961, false, false, 725, 961, 1},    {1020, false, false, 725, 1020, 1},  // sector 5
      {1021, false, false, 725, 1021, 2},  {1079, false, false, 725, 1079, 2},  // sector 6
      {720, false, false, 725, 720, 2},                                         // a whole turn: sector 0
      {800, true, false, 725, 860, 1},     {750, true, false, 725, 750, 1},     // square 7
      {1050, true, false, 725, 1110, 1},   {720, true, false, 725, 780, 1},
      {1000, false, true, 725, 725, 1},    {800, true, true, 725, 725, 1},      // demo: 725 whatever was drawn
      {800, false, true, 790, 790, 2},
  };
  for (const auto& c : cases) {
    // Demo mode swaps the angle before the sector is worked out. A demo angle of 790 leaves 70,
    // sector 2, and so gives two steps.
    auto [rotation, steps] = WheelWindow::CalcualteRotationAndStep(c.angle, c.forceOneStep, c.demo, c.demoAngle);
    EXPECT_FLOAT_EQ(rotation, c.rotation) << c.angle << (c.forceOneStep ? " on square 7" : "") << (c.demo ? " demo" : "");
    EXPECT_EQ(steps, c.steps) << c.angle << (c.forceOneStep ? " on square 7" : "") << (c.demo ? " demo" : "");
  }
}

TEST(StepRule, ForcingOneStepIsLoggedWithTheOldAndTheNewAngle) {
  TestApp t;
  // The rule writes to the log of the app that is entered, so the scope must be open before the
  // call.
  auto scope = t.Enter();
  WheelWindow::CalcualteRotationAndStep(800, true, false, 725);
  EXPECT_TRUE(t->Log().Contains("Forcing One Step. Rot: 800. Steps: 2"));
  EXPECT_TRUE(t->Log().Contains("New Rot: 860. New steps: 1"));
}

TEST(Wheel, ATapSpinsTheDialToTheRulesAngleAndTheTokenWalksItsSteps) {
  // Several seeds draw different angles, and the checks below follow from the drawn angle, not
  // from a fixed result.
  for (uint64_t seed : {3u, 11u, 29u}) {
    ScreenMatch m(PlayMode::Family, {true, true, false, false}, "english", seed);
    m.BeginTurns();
    WheelWindow* wheel = m.canvas->wheelWindow;
    m.t->RunFor(0.6);  // the wheel has slid in
    ASSERT_TRUE(ScreenMatch::Shown(wheel));
    EXPECT_EQ(wheel->playerNameText->text, "Lina");
    EXPECT_FALSE(ScreenMatch::Shown(m.canvas->moneyWindow)) << "the money panel makes room for the wheel";
    ui::EventSystem::Get().Tap(ui::ScreenCenter(wheel->wheel));
    ASSERT_TRUE(wheel->IsSpinning());
    float amount = m.canvas->wheelRotAmount;
    // Two whole turns plus 1 to 359 degrees, so a spin cannot stop exactly on a whole turn, the
    // sector 0 case of the rule.
    EXPECT_GE(amount, 721);
    EXPECT_LE(amount, 1079);
    // The token stands on square 0, so no step is forced, and the rule can be run again here to
    // predict the stop and the walk.
    auto [stop, steps] = WheelWindow::CalcualteRotationAndStep(amount, false, false, 725);
    EXPECT_FALSE(wheel->MyGraphicRaycaster()->enabled()) << "the wheel takes no touches while it spins";
    m.canvas->ClickWheel();  // a second spin is not started
    EXPECT_FLOAT_EQ(m.canvas->wheelRotAmount, amount);
    ASSERT_TRUE(m.t->RunUntil([&] { return !wheel->IsSpinning(); }, 6));
    float shown = std::fmod(wheel->DialAngle(), 360.0f);
    // Compares sectors, not exact angles: a stop at 800 leaves 80, and 80 / 60 rounded up is 2, so
    // a dial showing 75 would pass too.
    EXPECT_EQ(static_cast<int>(std::ceil(shown / 60)), static_cast<int>(std::ceil(std::fmod(stop, 360.0f) / 60)))
        << "the dial stops in the rule's sector";
    m.t->RunFor(0.6);  // the wheel slides away
    EXPECT_FALSE(ScreenMatch::Shown(wheel));
    EXPECT_TRUE(ScreenMatch::Shown(m.canvas->moneyWindow));
    ASSERT_TRUE(m.t->RunUntil([&] { return m.OpenWindow() != nullptr; }, 6));
    // The walk starts on square 0, so the square reached equals the number of steps.
    EXPECT_EQ(m.Current()->Mover()->CurrentCellIndex(), steps) << seed;
    ASSERT_FALSE(m.logs.progress.empty());
    EXPECT_EQ(m.logs.progress.back().amount, steps);
  }
}

TEST(Wheel, APlayerOnSquareSevenAlwaysMovesOneStep) {
  ScreenMatch m;
  m.BeginTurns();
  PlayerScript* seat = m.Current();
  // Square 7 is one before the Finish square, 8, so a second step would have nowhere to go.
  seat->Mover()->TeleportToCell(7);
  m.t->Step();
  ASSERT_TRUE(seat->IsForceOneStep());
  m.canvas->ClickWheel();
  EXPECT_TRUE(m.t->Log().Contains("Forcing One Step. Rot: "));
  EXPECT_TRUE(m.t->Log().Contains("New steps: 1"));
  // The wait is for the finished flag, because this move ends the player's match on the Finish
  // square.
  ASSERT_TRUE(m.t->RunUntil([&] { return seat->finished; }, 10));
  EXPECT_EQ(seat->Mover()->CurrentCellIndex(), 8);
}

TEST(Wheel, AComputerPlayersWheelIsHalfTransparentAndTheScreenIgnoresTouches) {
  ScreenMatch m(PlayMode::Training, {true, true, false, false});
  m.BeginTurns();
  auto* dial = m.canvas->wheelWindow->wheel->GetComponent<ui::Image>();
  // Seat 0 is a person, so these values are the starting point that the handover to the computer
  // player must change.
  EXPECT_FLOAT_EQ(dial->color.a, 1);
  EXPECT_TRUE(m.canvas->canvasGroup->interactable);
  m.FinishTurn();  // seat 1 is a computer player
  EXPECT_FLOAT_EQ(dial->color.a, 0.5f);
  EXPECT_FALSE(m.canvas->canvasGroup->interactable);
  ui::EventSystem::Get().Tap(ui::ScreenCenter(m.canvas->wheelWindow->wheel));
  // Checked right after the tap with no frame in between, so a spin that the computer player
  // starts by itself cannot be mistaken for one started by the touch.
  EXPECT_FALSE(m.canvas->wheelWindow->IsSpinning());
}

}  // namespace
}  // namespace coinpath::test
