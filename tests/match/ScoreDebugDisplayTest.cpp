// The score manager's debug display: only with the debug switch, and what its two listings show.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "match/PlayerScore.h"
#include "match/ScoreDebugDisplay.h"
#include "match/ScoreManager.h"
#include "platform/Settings.h"

namespace coinpath::test {
namespace {

TEST(ScoreDebugDisplay, MarksRaisedIndicatorsGreenDroppedOnesRedAndTheLowCashOneAlwaysRed) {
  ScreenMatch m;
  PlayerScore& score = *m.spine.seats[0]->Score();
  // Makes the present values the baseline for the colours. The edits below must come after it, or
  // they would count as unchanged.
  score.ResetColor();
  score.kpi[1] = 50;   // raised
  score.kpi[14] = 0;   // dropped
  score.kpi[11] = 150;  // the low-cash indicator is red whichever way it moves
  std::string text = ScoreDebugDisplay::AutomaticText("Lina", score);
  EXPECT_NE(text.find("<color=#4C915A>KPI 1: 50</color>"), std::string::npos);
  EXPECT_NE(text.find("<color=#E96434>KPI 14: 0</color>"), std::string::npos);
  EXPECT_NE(text.find("<color=#E96434>KPI 11: 150</color>"), std::string::npos);
  // The line breaks on both sides show that no colour tag wraps this entry.
  EXPECT_NE(text.find("\nKPI 2: 0\n"), std::string::npos) << "unchanged indicators are plain";
  EXPECT_NE(text.find("KPI 22: ---"), std::string::npos);
  // The labels count badges from 1 and the array from 0, so Bdg1 shows element 0.
  EXPECT_NE(text.find("Bdg1: " + std::to_string(score.BadgeScores()[0])), std::string::npos);
  std::string table = ScoreDebugDisplay::ComparisonText();
  EXPECT_NE(table.find("Total"), std::string::npos);
  EXPECT_NE(table.find("Lina:"), std::string::npos);
}

TEST(ScoreDebugDisplay, IsDrawnOnlyWithTheDebugSwitchOn) {
  for (bool debug : {false, true}) {
    ScreenMatch m;
    // The switch is set before the display is added and stepped, so the display meets its final
    // value from its first frame.
    m.t->GetSettings().Set("debug", debug ? "true" : "false");
    auto* display = m.spine.scores->node()->AddComponent<ScoreDebugDisplay>();
    m.t->Step();
    EXPECT_EQ(display->node()->FindOrNull("ScoreDebug") != nullptr, debug);
    if (!debug) continue;
    EXPECT_TRUE(m.Press(display->node()->Find("ScoreDebug/All")));
    // The button changes the score manager's own scoreShowing, not a copy held by the display.
    EXPECT_EQ(m.spine.scores->scoreShowing, ScoreShowing::BadgeComparison);
  }
}

}  // namespace
}  // namespace coinpath::test
