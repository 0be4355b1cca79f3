// The turn loop: seat choice, turn order, rounds, finished seats, the end, bot names, the report.
#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"
#include "match/GameCamera.h"

namespace coinpath {
namespace {

using test::MatchFixture;

TEST(TurnLoop, FamilySeatsZeroAndTwoAlternateAndTheRoundGrowsWhenSeatTwoHandsBackToZero) {
  MatchFixture m(PlayMode::Family, {true, false, true, false});
  EXPECT_EQ(m.gm().PlayersCount(), 2);
  // A seat that is not in play holds a null pointer, so code that walks the seats by number must
  // check for it.
  EXPECT_EQ(m.spine.seats[1], nullptr);
  m.BeginTurns();
  std::vector<int> order{m.gm().CurrentPlayerNumber()};
  std::vector<int> rounds{m.gm().round};
  for (int i = 0; i < 4; ++i) {
    // FinishTurn returns the number of the seat whose turn began. The round is read after the
    // handover, so it belongs to that new turn.
    order.push_back(m.FinishTurn());
    rounds.push_back(m.gm().round);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 2, 0, 2, 0}));
  // The round rises on the way from seat 2 back to 0, not on each turn: the changes 0 to 2 leave
  // it at 1, then at 2.
  EXPECT_EQ(rounds, (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(m.logs.endProgress.size(), 4u);  // every turn of a person sends its badge scores
}

TEST(TurnLoop, FinishedPlayersAreSkippedAndTheLastOneLeftPlaysEveryTurn) {
  MatchFixture m(PlayMode::Family, {true, true, true, true});
  m.BeginTurns();
  m.spine.seats[1]->finished = true;
  // Seat 1 is next in order but has finished, so the turn passes from 0 to 2.
  EXPECT_EQ(m.FinishTurn(), 2);
  m.spine.seats[3]->finished = true;
  m.spine.seats[0]->finished = true;
  // With 0, 1 and 3 finished, the search for the next player goes round the table and comes back
  // to seat 2 itself.
  EXPECT_EQ(m.FinishTurn(), 2);
  EXPECT_EQ(m.FinishTurn(), 2);
}

TEST(TurnLoop, WhenTheLastPlayerFinishesNoFurtherTurnStarts) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  m.BeginTurns();
  m.spine.seats[1]->finished = true;
  m.spine.seats[0]->finished = true;
  EXPECT_TRUE(m.gm().AllPlayersFinished());
  // -1 tells that no new turn began. The log line below shows that the handover was still tried,
  // and the current player stays at seat 0.
  EXPECT_EQ(m.FinishTurn(), -1);
  EXPECT_TRUE(m.t->Log().Contains("----------NextPlayer()"));
  EXPECT_EQ(m.gm().CurrentPlayerNumber(), 0);
}

TEST(TurnLoop, TrainingSeatsOneToThreeAreComputerPlayersWithThreeDifferentNames) {
  for (auto [language, names] : {std::pair{"english", std::set<std::string>{"Mohamed", "Khaled", "Yehia", "Mohye", "Yusuf", "Ahmed", "Belal", "Yasser", "Amer", "Anas", "Aisha", "Basma", "Alaa", "Sara", "Manal", "Souad", "Jamila", "Sohaila", "Boushera"}},
                                 std::pair{"arabic", std::set<std::string>{"محمد", "خالد", "يحيى", "محي", "يوسف", "أحمد", "بلال", "ياسر", "عمار", "أنس", "عائشة", "بسمة", "آلاء", "ساره", "منال", "سعاد", "جميلة", "سهيلة", "بشرى"}}}) {
    MatchFixture m(PlayMode::Training, {true, true, true, true}, language);
    EXPECT_FALSE(m.spine.seats[0]->isBot);
    EXPECT_EQ(m.spine.seats[0]->playerName, "Lina");
    std::set<std::string> drawn;
    for (int k = 1; k < 4; ++k) {
      EXPECT_TRUE(m.spine.seats[k]->isBot);
      EXPECT_TRUE(names.count(m.spine.seats[k]->playerName)) << m.spine.seats[k]->playerName;
      // A set drops duplicates, so a size of 3 after three inserts proves that the names differ.
      drawn.insert(m.spine.seats[k]->playerName);
    }
    EXPECT_EQ(drawn.size(), 3u) << language;
  }
}

TEST(TurnLoop, ComputerPlayersSendNoEndOfTurnLog) {
  MatchFixture m(PlayMode::Training, {true, true, false, false});
  m.BeginTurns();
  EXPECT_EQ(m.FinishTurn(), 1);
  EXPECT_EQ(m.FinishTurn(), 0);
  // Two turns ended but one entry was sent: the person's turn counts and the computer player's
  // does not.
  EXPECT_EQ(m.logs.endProgress.size(), 1u);
}

TEST(TurnLoop, TheOfflineReportAlwaysSaysTheMatchWasNotForcedToEnd) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  // The second argument asks for a forced end, yet the report below must carry false. The ranks
  // are passed on in the order given.
  m.gm().EndGameSession({1, 0}, true);
  ASSERT_EQ(m.sessions.ended.size(), 1u);
  EXPECT_FALSE(m.sessions.ended[0].forceEnd);
  EXPECT_EQ(m.sessions.ended[0].ranks, (std::vector<int>{1, 0}));
  EXPECT_EQ(m.sessions.ended[0].mode, PlayMode::Family);
  EXPECT_TRUE(m.t->Log().Contains("Game Finished"));
}

TEST(TurnLoop, TheFlipTakesHalfASecondAndTheCameraHandsOverAfterItsTravel) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  m.BeginTurns();
  // Read after BeginTurns, so the opening of the first turn is not part of the measured 1.75 s.
  double start = m.t->GetClock().time;
  m.FinishTurn();
  // 0.5 s flip to the pin, 0.75 s camera travel, 0.5 s flip to the avatar.
  EXPECT_NEAR(m.t->GetClock().time - start, 1.75, 0.05);
  // The player who handed over rests as a pin, and the one whose turn it is shows the avatar.
  EXPECT_TRUE(m.spine.seats[0]->isPin);
  EXPECT_FALSE(m.spine.seats[1]->isPin);
}

}  // namespace
}  // namespace coinpath
