// Tokens walking the board: steps, compulsory stops, "Skip" points, the Finish square, logs.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/GameCanvas.h"
#include "match/PlayerMover.h"

namespace coinpath {
namespace {

using test::MatchFixture;

// Records the windows the squares open; the Finish flag is read at that moment.
class RecordingCanvas : public GameCanvas {
 public:
  // A copy of the state at the moment of the call. The test can then tell whether a flag was set
  // before the window opened or only afterwards.
  struct Opened {
    CellType type;
    bool finished;
    double time;
  };
  // Replaces the real opening of a window, so a move ends in an entry in the list. It reads the
  // current player, so a turn must have begun before a square calls it.
  void ShowWindow(CellType type) override {
    auto* gm = GameManager::instance();
    opened.push_back({type, gm->CurrentPlayerScript()->finished, Time::time()});
  }
  std::vector<Opened> opened;
};

// 0 start, 1..5 squares, 6 a compulsory stop, 7 Buy, 8 Skip, 9 Chance, 10 None, 11 Finish.
BoardPath TestBoard() {
  BoardPath path;
  const CellType kinds[] = {CellType::None, CellType::Buy,     CellType::Cell150, CellType::Charity,
                            CellType::Buy,  CellType::Chance,  CellType::BillsProfits, CellType::Buy,
                            CellType::None, CellType::Chance,  CellType::None,    CellType::Finish};
  for (int i = 0; i < 12; ++i) {
    BoardPointData p;
    p.x = 1.5f * static_cast<float>(i);
    p.cellType = kinds[i];
    // Point 8 has both the skip flag and type None, so a token that wrongly settled there would
    // add nothing to the opened list.
    p.skip = i == 8;
    p.compulsoryStop = i == 6;
    path.points.push_back(p);
  }
  return path;
}

struct BoardMatch : MatchFixture {
  BoardMatch()
      : MatchFixture(PlayMode::Training, {true, true, false, false}, "english", 11, Options()) {
    // This cast is unchecked. It holds only because the makeCanvas in Options() adds a
    // RecordingCanvas; change the two together.
    canvas = static_cast<RecordingCanvas*>(spine.canvas);
    BeginTurns();
  }
  static MatchSpineOptions Options() {
    // The options keep only a pointer to the board. It is static so that it outlives each match,
    // and const because the matches share it.
    static const BoardPath board = TestBoard();
    MatchSpineOptions o;
    o.board = &board;
    o.makeCanvas = [](Node* n) -> GameCanvas* { return n->AddComponent<RecordingCanvas>(); };
    return o;
  }
  PlayerMover* Mover() { return Current()->Mover(); }
  // Puts the current token on a square, then moves it and runs until its window opens.
  bool MoveFrom(int square, int steps) {
    Mover()->TeleportToCell(square);
    t->Step();
    // Counted after the teleport has had its step and before the move, so only windows opened from
    // here on end the wait.
    size_t before = canvas->opened.size();
    gm().MovePlayer(steps, true);
    return t->RunUntil([&] { return canvas->opened.size() > before || !Current()->IsMyTurn(); }, 20);
  }
  RecordingCanvas* canvas;
};

TEST(Movement, StepsCountSquaresAndTheReachedSquareOpensItsWindow) {
  BoardMatch m;
  ASSERT_TRUE(m.MoveFrom(0, 2));
  EXPECT_EQ(m.Mover()->CurrentCellIndex(), 2);
  ASSERT_EQ(m.canvas->opened.size(), 1u);
  EXPECT_EQ(m.canvas->opened[0].type, CellType::Cell150);
  // The token is counted on the square it reached and no longer on the one it left. Seat 1 has not
  // moved either, yet square 0 counts nobody.
  EXPECT_EQ(m.spine.board->CellAt(2)->NumberOfPlayersIn(), 1);
  EXPECT_EQ(m.spine.board->CellAt(0)->NumberOfPlayersIn(), 0);
  ASSERT_EQ(m.logs.progress.size(), 1u);
  EXPECT_EQ(m.logs.progress[0].type, "+150");
  // The amount is the number of steps and objID is the square reached. Both are 2 here only
  // because the move began on square 0.
  EXPECT_EQ(m.logs.progress[0].amount, 2);
  EXPECT_EQ(m.logs.progress[0].objID, 2);
}

// From square 5, one step lands on the stop exactly, while two steps would reach 7 but end on 6
// with a step dropped. Only the second case raises the stop sign.
TEST(Movement, ACompulsoryStopEndsTheMoveWithThePauseAndTheStopSign) {
  for (int steps : {1, 2}) {
    BoardMatch m;
    ASSERT_TRUE(m.MoveFrom(5, steps));
    EXPECT_EQ(m.Mover()->CurrentCellIndex(), 6) << steps;
    EXPECT_EQ(m.spine.manager->stopSign->ActiveSelf(), steps == 2) << steps;
  }
  // The pause: a stop that drops a step waits one second longer than one that uses its last step.
  BoardMatch a, b;
  a.Mover()->TeleportToCell(5);
  b.Mover()->TeleportToCell(5);
  a.t->Step();
  b.t->Step();
  double ta = a.t->GetClock().time, tb = b.t->GetClock().time;
  a.gm().MovePlayer(1, true);
  b.gm().MovePlayer(2, true);
  a.t->RunUntil([&] { return !a.canvas->opened.empty(); }, 20);
  b.t->RunUntil([&] { return !b.canvas->opened.empty(); }, 20);
  // Each window time is taken relative to the start of its own move, so the walk from 5 to 6
  // cancels out and only the extra pause remains.
  EXPECT_NEAR((b.canvas->opened[0].time - tb) - (a.canvas->opened[0].time - ta), 1.0, 0.05);
}

TEST(Movement, ALastStepOnASkipPointSettlesOnTheSquareBefore) {
  BoardMatch m;
  // The move starts on the compulsory stop itself, which does not hold a token that is leaving.
  // Two steps count 7 and 8, and the skip flag on 8 brings the token back to 7.
  ASSERT_TRUE(m.MoveFrom(6, 2));
  EXPECT_EQ(m.Mover()->CurrentCellIndex(), 7);
  ASSERT_EQ(m.canvas->opened.size(), 1u);
  EXPECT_EQ(m.canvas->opened[0].type, CellType::Buy);
  EXPECT_TRUE(m.t->Log().Contains("No Cell Script Found!"));
  EXPECT_NEAR(WorldPosition(m.Current()->node()).x, WorldPosition(m.spine.board->Point(7)).x, 1e-4);
}

TEST(Movement, TheFinishSquareFinishesThePlayerBeforeItsWindowOpens) {
  BoardMatch m;
  ASSERT_TRUE(m.MoveFrom(9, 2));
  ASSERT_EQ(m.canvas->opened.size(), 1u);
  EXPECT_EQ(m.canvas->opened[0].type, CellType::Finish);
  EXPECT_TRUE(m.canvas->opened[0].finished);
  // MoneyConservation writes this text, so its presence shows that the indicator was worked out on
  // finishing.
  EXPECT_TRUE(m.t->Log().Contains("Money Conversion KPI(5)"));
}

TEST(Movement, AMoveWithAStepToSpareEndsOnTheFinishSquareWithoutLeavingTheBoard) {
  BoardMatch m;
  // 10 + 2 would be index 12, while the last point is 11. The spare step has to be dropped without
  // an error being logged.
  ASSERT_TRUE(m.MoveFrom(10, 2));
  EXPECT_EQ(m.Mover()->CurrentCellIndex(), 11);
  ASSERT_EQ(m.canvas->opened.size(), 1u);
  EXPECT_EQ(m.canvas->opened[0].type, CellType::Finish);
  EXPECT_EQ(m.t->Log().CountLevel(LogLevel::Error), 0);
}

TEST(Movement, ASquareWithNoEventEndsTheTurn) {
  BoardMatch m;
  // Square 10 has type None, so MoveFrom returns through its second condition, the end of the
  // turn.
  EXPECT_TRUE(m.MoveFrom(9, 1));
  EXPECT_TRUE(m.canvas->opened.empty());
  // Mover() follows the current player, so this must be read before the wait below hands the turn
  // to seat 1.
  EXPECT_EQ(m.Mover()->CurrentCellIndex(), 10);
  m.t->RunUntil([&] { return m.gm().CurrentPlayerNumber() == 1 && m.CurrentReady(); }, 10);
  EXPECT_EQ(m.gm().CurrentPlayerNumber(), 1);
}

TEST(Movement, BackwardMovesAndComputerPlayersLeaveNoProgressLog) {
  BoardMatch m;
  m.FinishTurn();  // seat 1, a computer player
  ASSERT_TRUE(m.MoveFrom(4, 2));
  ASSERT_TRUE(m.CurrentReady());
  // Without this the window opened by the forward move to square 6 would satisfy the wait at once,
  // before the token had walked back to 4.
  m.canvas->opened.clear();
  m.gm().MovePlayer(2, false);
  m.t->RunUntil([&] { return !m.canvas->opened.empty(); }, 20);
  EXPECT_EQ(m.Mover()->CurrentCellIndex(), 4);
  EXPECT_TRUE(m.logs.progress.empty());
}

}  // namespace
}  // namespace coinpath
