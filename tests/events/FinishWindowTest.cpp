// The finish window: the ranking rules, the report, the lifetime statistics and the difficulty
// counter, the results display and OK, and the online result sent by the master client and read
// by the other devices of the room.
#include <gtest/gtest.h>

#include "SquareFixture.h"
#include "events/FinishWindow.h"
#include "match/PlayerScore.h"
#include "match/ScoreManager.h"
#include "service/SaveLoad.h"

namespace coinpath::test {
namespace {

// Each seat is a player ID, the connected flag, the badge count and the score. In the first case
// seats 0 and 1 tie on two badges, so 410 beats 300, and the 900 points of seat 2 cannot make up
// for its single badge. In the online case seat 0 left with five badges and still comes after seat
// 1, which has none, but ahead of seat 3, because the players who left are ranked among themselves
// by the same rules.
TEST(FinishWindow, RanksByBadgesThenScoreAndEqualPlayersKeepSeatOrder) {
  struct Case {
    std::vector<Winner> seats;
    bool online;
    std::vector<int> order;
  } cases[] = {
      {{{0, true, 2, 300}, {1, true, 2, 410}, {2, true, 1, 900}}, false, {1, 0, 2}},
      {{{0, true, 2, 300}, {1, true, 2, 300}, {2, true, 3, 10}}, false, {2, 0, 1}},
      {{{0, true, 0, 50}, {1, true, 0, 50}, {2, true, 0, 50}, {3, true, 0, 60}}, false, {3, 0, 1, 2}},
      // Online a player who left comes after every connected player, whatever its badges.
      {{{0, false, 5, 999}, {1, true, 0, 10}, {2, true, 1, 5}, {3, false, 2, 1}}, true, {2, 1, 0, 3}},
  };
  for (const auto& c : cases) {
    std::vector<int> got;
    for (const Winner& w : FinishWindow::Rank(c.seats, c.online)) got.push_back(w.playerID);
    EXPECT_EQ(got, c.order);
  }
}

// Ranks count from zero: first place adds 10, second adds 5, third takes 5 and fourth takes 10. A
// loss larger than the counter is dropped whole instead of being cut to zero, so 3 at rank 2 stays
// 3 and 5 at rank 3 stays 5, while 5 at rank 2 goes exactly to 0.
TEST(FinishWindow, TheDifficultyCounterMovesByRankAndNeverGoesBelowZero) {
  struct Case {
    int before, rank, after;
  } cases[] = {{3, 2, 3}, {12, 2, 7}, {0, 0, 10}, {0, 1, 5}, {5, 3, 5}, {10, 3, 0}, {4, 2, 4}, {5, 2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FinishWindow::NextWinningScore(c.before, c.rank), c.after) << c.before << " at rank " << c.rank;
}

// Gives a seat the score of badge `badge` (and so that badge, when no one else has more).
void GiveBadgeScore(PlayerScript* seat, int badge, int value) {
  // Positions in a seat's `kpi` array, grouped by badge. The groups differ in size, and together
  // they cover positions 1 to 22 with no overlap, so scoring one badge never disturbs another.
  static const std::vector<std::vector<int>> kIndicators{{1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13},
                                                         {14, 15, 16, 17, 18}, {19, 20, 21, 22}};
  // Every indicator of the group gets the same value: badge 1 with 70 writes 70 into positions 5
  // to 9. Badges must be 0 to 4, since the index is not checked.
  for (int i : kIndicators[static_cast<size_t>(badge)]) seat->Score()->kpi[static_cast<size_t>(i)] = value;
}

// Badge scores have to be set before this call, because the ranking is already done when the
// window is returned. Callers check the result for null before they use it.
FinishWindow* OpenFinish(SquareMatch& m) {
  for (auto& [id, seat] : m.gm().AllPlayerScript()) seat->finished = true;
  return m.Open<FinishWindow>(CellType::Finish);
}

TEST(FinishWindow, ATrainingFinishReportsTheRanksUpdatesTheStatisticsAndMovesTheDifficulty) {
  struct Case {
    int winningScore;
    int expected;
  } cases[] = {{3, 3}, {12, 7}};
  for (const auto& c : cases) {
    SquareMatch m(PlayMode::Training, {true, true, true, false});
    m.BeginTurns();
    auto& data = SaveLoad::gameData();
    // The save data is shared by the whole process, so each case first sets the values it compares
    // against later.
    data.winningScore = c.winningScore;
    data.totPlayedTraining = 4;
    data.wonTraining = 1;
    SaveLoad::TotBadgesWon() = {0, 0, 0, 0, 0};
    // Seat 1 gets two badges, seat 2 one and the person none: the person finishes third.
    GiveBadgeScore(m.spine.seats[1], 0, 80);
    GiveBadgeScore(m.spine.seats[1], 1, 70);
    GiveBadgeScore(m.spine.seats[2], 2, 90);
    FinishWindow* w = OpenFinish(m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->winnersIDs, (std::vector<int>{1, 2, 0}));
    // A zero-based rank, so 2 is third place. That is why `wonTraining` stays at 1 below while the
    // played count goes from 4 to 5.
    EXPECT_EQ(w->myRank, 2);
    EXPECT_EQ(w->myBadges, 0);
    EXPECT_EQ(w->myScore, m.spine.seats[0]->Inventory()->GetPlayerScore());
    ASSERT_EQ(m.sessions.ended.size(), 1u);
    EXPECT_EQ(m.sessions.ended[0].ranks, (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(m.sessions.ended[0].forceEnd);
    // Third place takes 5 from the counter: 12 becomes 7, and 3 stays as it is because it cannot
    // cover the loss.
    EXPECT_EQ(data.winningScore, c.expected);
    EXPECT_EQ(data.totPlayedTraining, 5);
    EXPECT_EQ(data.wonTraining, 1);
    EXPECT_EQ(data.totScoreTraining, w->myScore);
    EXPECT_EQ(SaveLoad::TotBadgesWon(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(m.t->Log().Contains("WinnerID(0): Badges(0), Score("));
    // Written to the save file at once.
    SaveLoad::Load();
    // Reading the value after a fresh load shows that the new counter reached the file and not
    // just the copy in memory.
    EXPECT_EQ(SaveLoad::gameData().winningScore, c.expected);
  }
}

TEST(FinishWindow, AFamilyWinnerCountsItsBadgesAndTheTableShowsEveryPlayer) {
  // Seat 2 is empty, so player IDs and row numbers differ from here on: seat 3 takes the second
  // row.
  SquareMatch m(PlayMode::Family, {true, true, false, true});
  m.BeginTurns();
  SaveLoad::TotBadgesWon() = {1, 0, 0, 0, 0};
  int wonBefore = SaveLoad::gameData().wonTraining;
  GiveBadgeScore(m.spine.seats[0], 0, 80);
  GiveBadgeScore(m.spine.seats[0], 3, 60);
  GiveBadgeScore(m.spine.seats[3], 2, 55);
  FinishWindow* w = OpenFinish(m);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->numOfPlayers, 3);
  EXPECT_EQ(w->winnersIDs, (std::vector<int>{0, 3, 1}));
  EXPECT_EQ(w->myRank, 0);
  EXPECT_EQ(w->myBadges, 2);
  // Only the badges of this device's player are added, one each: badge 0 goes from 1 to 2 and
  // badge 3 from 0 to 1. Badge 2 went to seat 3 and stays at 0.
  EXPECT_EQ(SaveLoad::TotBadgesWon(), (std::vector<int32_t>{2, 0, 0, 1, 0}));
  EXPECT_EQ(SaveLoad::gameData().wonTraining, wonBefore) << "a family match is no training";
  EXPECT_EQ(w->rankText->text, Tr("rank_text") + " " + Tr("rank_1"));
  EXPECT_EQ(w->badge->sprite.name, "rank_badge_1");
  EXPECT_TRUE(SquareMatch::Shown(w->rankPopupWindow));
  EXPECT_GE(m.Played(SFXType::ByeJingle), 1);
  // The player's own rank pops up first, and the table of all players follows it within this time.
  m.t->RunFor(2.5);
  EXPECT_TRUE(SquareMatch::Shown(w->playersRanksWindow));
  Node* ranks = w->node()->Find("Panel/PlayersRanksWindow/Panel/Ranks");
  // A null entry means that the row must show whatever `GameCanvas::PlayerName` gives for the
  // player in it.
  const char* names[] = {"Lina", nullptr, nullptr};
  for (int j = 0; j < 4; ++j) {
    Node* row = ranks->Find("Rank" + std::to_string(j));
    ASSERT_EQ(row->ActiveSelf(), j < 3) << j;
    if (j >= 3) continue;
    int id = w->winnersIDs[static_cast<size_t>(j)];
    EXPECT_EQ(SquareMatch::TextOf(row->Find("Name")), names[j] ? names[j] : GameCanvas::PlayerName(id));
    EXPECT_FALSE(row->Find("AddButton")->ActiveSelf());
    // `m_badges` holds the holder's player ID for each badge, so a mark is lit in the holder's row
    // alone. Row 0 belongs to player 0 and lights badges 0 and 3.
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(row->Find("Badges/Slot" + std::to_string(k) + "/Mark")->ActiveSelf(), w->m_badges[static_cast<size_t>(k)] == id)
          << "row " << j << " badge " << k;
  }
  // OK: the cover comes and the game leaves the match for the main menu.
  EXPECT_TRUE(m.Press(w->node()->Find("Panel/PlayersRanksWindow/Panel/OK")));
  EXPECT_TRUE(w->splashScreen->ActiveSelf());
  EXPECT_TRUE(m.t->RunUntil([&] { return m.t->ActiveSceneName() == SaveLoad::MainSceneName; }, 3));
  // Leaving through OK after a finish must not be logged as abandoning the match.
  EXPECT_FALSE(m.t->Log().Contains("game_abandon"));
}

TEST(FinishWindow, ClosingWindowsAfterTheFinishLeavesTheFinishWindowOpen) {
  SquareMatch m(PlayMode::Family, {true, true, false, false});
  m.BeginTurns();
  FinishWindow* w = OpenFinish(m);
  ASSERT_NE(w, nullptr);
  // Even a request that names the finish square itself must have no effect. The wait that follows
  // gives a closing animation time to show up if one had started.
  m.canvas->HideWindow(CellType::Finish, true);
  m.t->RunFor(1.5);
  EXPECT_TRUE(SquareMatch::Shown(w));
  EXPECT_EQ(m.OpenWindow(), w);
}

// --- online ------------------------------------------------------------------------------------

std::vector<std::string> Texts(const RelayArg& a) { return std::get<std::vector<std::string>>(a); }

TEST(FinishWindow, TheMasterClientRanksReportsAndSendsTheResultWhichAnotherDeviceReads) {
  // Only these three values pass from the master's half of the test to the watcher's. The master's
  // match lives in the inner block and is destroyed before the watcher's match is built.
  std::vector<std::string> winnersData;
  std::string badgesData;
  std::vector<int> ranked;
  {
    SquareMatch master(PlayMode::Online, {true, true, true, true});
    RelayLink link;
    link.myTurn = false;  // the master sends the result whoever's turn it is
    master.BeginTurns();
    GiveBadgeScore(master.spine.seats[2], 4, 77);
    FinishWindow* w = OpenFinish(master);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->winnersIDs.size(), 4u);
    EXPECT_EQ(w->winnersIDs[0], 2);
    ranked = w->winnersIDs;
    ASSERT_EQ(master.sessions.ended.size(), 1u);
    EXPECT_EQ(master.sessions.ended[0].ranks, ranked);
    // The result must go out exactly once, with the winners as a list of JSON texts in rank order
    // and the badge holders as one JSON text.
    auto sent = link.Sent("RPC_SetWinners");
    ASSERT_EQ(sent.size(), 1u);
    winnersData = Texts(sent[0].args[0]);
    badgesData = std::get<std::string>(sent[0].args[1]);
  }
  ASSERT_EQ(winnersData.size(), 4u);
  // The end of the expected text, from the last colon on, is copied from the actual one. This pins
  // the field names, their order and the first three values, but not the score itself.
  EXPECT_EQ(winnersData[0], R"({"playerID":2,"connected":true,"totalBadges":1,"totalScore":)" +
                                winnersData[0].substr(winnersData[0].rfind(':') + 1));
  // The keys count from 1, so badge index 4 is `badge5`, and -1 stands for a badge without a
  // holder.
  EXPECT_EQ(badgesData, R"({"badge1":-1,"badge2":-1,"badge3":-1,"badge4":-1,"badge5":2})");

  // A watching device of the same room waits for the result, then counts its own seat (its
  // manager's own inventory: seat 0 here) and shows the result.
  SquareMatch watcher(PlayMode::Online, {true, true, true, true});
  RelayLink link;
  link.myTurn = false;
  watcher.BeginTurns();
  for (auto& [id, seat] : watcher.gm().AllPlayerScript()) seat->finished = true;
  // The window is created by hand instead of through `OpenFinish`, so that `isMasterClient` can be
  // cleared before `Show` runs. Otherwise it would rank the seats itself and not wait.
  Node* n = Templates::Instantiate(FinishWindow::kTemplate, watcher.canvas->node());
  auto* copy = n->GetComponent<FinishWindow>();
  copy->isMasterClient = false;
  copy->Show();
  watcher.t->RunFor(0.5);
  EXPECT_TRUE(copy->winnersIDs.empty()) << "nothing until the master's result";
  // Taken before the result arrives, because the device adds its own score to the online total
  // only once it has the ranking.
  int onlineScore = SaveLoad::gameData().totScoreOnline;
  EXPECT_TRUE(copy->RPC_SetWinners(winnersData, badgesData));
  watcher.t->RunFor(0.5);
  EXPECT_EQ(copy->winnersIDs, ranked);
  EXPECT_EQ(copy->m_badges, (std::array<int, 5>{-1, -1, -1, -1, 2}));
  // Seat 0 comes second, behind seat 2 with the only badge.
  EXPECT_EQ(copy->myRank, 1);
  EXPECT_EQ(SaveLoad::gameData().totScoreOnline, onlineScore + copy->myScore);
  EXPECT_TRUE(SquareMatch::Shown(copy->rankPopupWindow));
  EXPECT_TRUE(watcher.sessions.ended.empty()) << "only the master reports the match";
  EXPECT_TRUE(link.calls.empty()) << "a watching device sends nothing";
}

TEST(FinishWindow, AMalformedResultIsLoggedAndIgnored) {
  SquareMatch m(PlayMode::Online, {true, true, true, true});
  Node* n = Templates::Instantiate(FinishWindow::kTemplate, m.canvas->node());
  auto* w = n->GetComponent<FinishWindow>();
  const std::string good = R"({"playerID":1,"connected":true,"totalBadges":2,"totalScore":300})";
  const std::string holders = R"({"badge1":1,"badge2":1,"badge3":-1,"badge4":-1,"badge5":-1})";
  // The bad inputs cover text that is not JSON, a wrong value type after a valid first entry, a
  // player ID beyond the four seats, an array in place of an object, and broken or mistyped badge
  // holders. The second and the last two also contain a valid winner, which must not be kept.
  struct Case {
    std::vector<std::string> winners;
    std::string badges;
  } cases[] = {
      {{"not json"}, holders},
      {{good, R"({"playerID":"two"})"}, holders},
      {{R"({"playerID":9,"connected":true})"}, holders},
      {{R"([1,2,3])"}, holders},
      {{good}, "{"},
      {{good}, R"({"badge1":"x"})"},
  };
  for (const auto& c : cases) {
    int warnings = m.t->Log().CountLevel(LogLevel::Warning);
    EXPECT_FALSE(w->RPC_SetWinners(c.winners, c.badges));
    // One warning per rejected message, whichever part of it is bad.
    EXPECT_EQ(m.t->Log().CountLevel(LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(w->winners.empty());
    EXPECT_EQ(w->m_badges, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  }
  // The same window then accepts a proper result, so a rejected message does not block a later
  // one. A list with a single winner is enough.
  EXPECT_TRUE(w->RPC_SetWinners({good}, holders));
  EXPECT_EQ(w->winnersIDs, (std::vector<int>{1}));
}

}  // namespace
}  // namespace coinpath::test
