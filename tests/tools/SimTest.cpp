// The match simulator: seeded Training matches play to their finish window without an error line,
// and a seed always replays the same match.
#include <gtest/gtest.h>

#include "sim/MatchSimulator.h"
#include "sim/SimReport.h"

namespace coinpath::sim {
namespace {

TEST(SimTest, SeededMatchesOfEveryStrengthFinishWithoutErrors) {
  RunOptions run;
  run.seed = 39;
  run.matches = 3;  // seeds 39, 40, 41: the user's seat easy, medium and hard against medium bots
  Report report = RunMatches(run);
  for (const MatchResult& m : report.problems)
    ADD_FAILURE() << "seed " << m.seed << ": " << m.problem << (m.errors.empty() ? "" : " / " + m.errors.front());
  ASSERT_EQ(report.finished, 3);
  EXPECT_EQ(report.clean, 3);
  for (int turns : report.turns) EXPECT_GT(turns, 8);
  for (size_t l = 0; l < 3; ++l) EXPECT_EQ(report.personVsBots[l][1].seats, 1) << "user's seat at strength " << l;
  // The computer players played medium: their plans name Business and House (KPI 1 of 50 or 75).
  EXPECT_GE(report.byLevel[static_cast<size_t>(BotLevel::Medium)].Mean(report.byLevel[1].kpiSum[1]), 40);
}

TEST(SimTest, TheSameSeedGivesTheSameReport) {
  RunOptions run;
  run.seed = 7;
  run.matches = 2;
  const std::string first = RunMatches(run).ToJson(false).dump();
  const std::string second = RunMatches(run).ToJson(false).dump();
  EXPECT_EQ(first, second);
  run.seed = 9;
  EXPECT_NE(first, RunMatches(run).ToJson(false).dump());
}

TEST(SimTest, AMatchThatCannotFinishInItsBoundsIsReportedWithItsSeed) {
  MatchSetup setup;
  setup.seed = 5;
  setup.maxTurns = 6;
  MatchResult m = PlayMatch(setup);
  EXPECT_FALSE(m.finished);
  EXPECT_NE(m.problem.find("no finish after 7 turns"), std::string::npos) << m.problem;
  Report report;
  report.Add(m);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.ToJson(false)["problems"][0]["seed"], 5);
}

}  // namespace
}  // namespace coinpath::sim
