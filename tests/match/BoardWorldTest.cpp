// The board's pictures around a match: the board content's rules, the drifting clouds, the camera's
// view and drags, the seats' pins and standing characters, the stop sign and a picture of it all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "MatchFixture.h"
#include "avatar/BodyPartsContainer.h"
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "match/Board.h"
#include "match/BoardWorld.h"
#include "match/Cell.h"
#include "match/GameCamera.h"
#include "match/GameCanvas.h"
#include "match/PlayerMover.h"
#include "match/SceneryMove.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/ui/Board.h"
#include "platform/ui/Build.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Selectable.h"

namespace coinpath {
namespace {

using test::MatchFixture;

// Opens no windows, so a test decides when a turn ends.
class QuietCanvas : public GameCanvas {
 public:
  // Recording the type instead of opening a window leaves the turn standing where the walk ended.
  // Tests poll opened to learn that a walk is over.
  void ShowWindow(CellType type) override { opened.push_back(type); }
  std::vector<CellType> opened;
};

// The base class builds the match with a QuietCanvas, and only then can the board world be built
// on its spine. Tests reach the camera and the canvas through the pointers taken afterwards.
struct WorldMatch : MatchFixture {
  WorldMatch() : MatchFixture(PlayMode::Family, {true, true, true, true}, "english", 11, Options()) {
    BuildBoardWorld(spine);
    // The cast is valid only because Options makes the spine create a QuietCanvas. With another
    // canvas type it would be undefined behaviour.
    canvas = static_cast<QuietCanvas*>(spine.canvas);
    camera = spine.camera;
  }
  // It is static because its result is an argument of the base constructor, which runs before this
  // object's own members exist.
  static MatchSpineOptions Options() {
    MatchSpineOptions o;
    o.makeCanvas = [](Node* n) -> GameCanvas* { return n->AddComponent<QuietCanvas>(); };
    return o;
  }
  // Each square keeps one spot per seat, indexed by the seat's number and given in world
  // coordinates. The square must have a cell.
  Vec3 Parking(int square, int seat) { return spine.board->CellAt(square)->parkingSpots[static_cast<size_t>(seat)]; }
  QuietCanvas* canvas = nullptr;
  GameCamera* camera = nullptr;
};

float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// Alpha is left out of the comparison, and the small tolerance absorbs float rounding.
bool SameRgb(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// --- the board's content -------------------------------------------------------------------------

TEST(BoardContent, ThePathKeepsWhatTheRulesAndTheComputerPlayersNeed) {
  test::TestApp t;
  auto scope = t.Enter();
  const BoardPath& path = BoardPath::Get();
  const auto& p = path.points;
  // The lower bound stops the test before the fixed indices 7 and 18 below could run past the end
  // of a shorter path.
  ASSERT_GE(p.size(), 40u);
  ASSERT_LE(p.size(), 60u);
  EXPECT_FALSE(p[0].skip);
  EXPECT_EQ(p[0].cellType, CellType::None);
  EXPECT_FALSE(p[7].skip);   // the square that forces one step
  EXPECT_FALSE(p[18].skip);  // a square the computer players plan for
  EXPECT_EQ(p.back().cellType, CellType::Finish);
  std::set<CellType> kinds;
  int compulsory = 0, skips = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    kinds.insert(p[i].cellType);
    // Adding a bool counts 1 for true, so these two lines count the compulsory stops and the
    // skipped points.
    compulsory += p[i].compulsoryStop;
    skips += p[i].skip;
    if (p[i].cellType == CellType::Bridge) {
      EXPECT_GE(i, 2u) << "a bridge steps back two points";
    }
    // Together with the check on the last point, this makes Finish occur exactly once, at the very
    // end.
    if (i + 1 < p.size()) {
      EXPECT_NE(p[i].cellType, CellType::Finish);
    }
  }
  EXPECT_GE(compulsory, 2);
  EXPECT_LE(compulsory, 3);
  EXPECT_GT(skips, 0);
  for (CellType k : {CellType::Buy, CellType::Cell150, CellType::Cell200, CellType::Charity, CellType::Challenge,
                     CellType::Chance, CellType::BillsProfits, CellType::Bridge})
    EXPECT_TRUE(kinds.count(k)) << static_cast<int>(k);
  // The squares' tiles never overlap, and a stone always leaves room for its neighbours.
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j) {
      // Distances run from centre to centre, and j starts after i so that each pair is measured
      // once. Two ordinary squares need 1.1 units, but 0.78 is enough as soon as one of the pair
      // is a skipped point.
      float d = Vec2{p[i].x - p[j].x, p[i].y - p[j].y}.Length();
      float need = p[i].skip || p[j].skip ? 0.78f : 1.1f;
      EXPECT_GE(d, need) << i << " and " << j;
    }
}

// --- clouds ----------------------------------------------------------------------------------

TEST(Clouds, APieceReachingTheEndJumpsBackAndTheOthersFollowItInTurn) {
  test::TestApp t;
  auto scope = t.Enter();
  struct Case {
    std::vector<Vec3> start;
    float dt;
    std::vector<float> expected;
  };
  const Case cases[] = {
      // Defaults: two pieces; the second reaches 9 after 1.32 s and goes back to 9 - 15.36.
      {{{0, 1, 0}, {7.68f, 2, 5}}, 1.32f, {-6.36f + 7.68f, -6.36f}},
      // Nobody at the end yet: everything moves right.
      {{{0, 1, 0}, {7.68f, 2, 5}}, 1.0f, {1.0f, 8.68f}},
      // The middle one wraps; going round the list, the third and then the first follow it.
      {{{-4, 0, 0}, {8.5f, 0, 2}, {1, 0, 0}}, 0.5f, {-6.36f + 2 * 7.68f, -6.36f, -6.36f + 7.68f}},
      // Two pieces at the end in the same frame: the later one in the list wraps.
      {{{8.9f, 0, 0}, {8.95f, 0, 0}}, 0.1f, {9.05f - 15.36f - (9 - 9.05f) + 7.68f, 9.05f - 15.36f - (9 - 9.05f)}},
  };
  for (const Case& c : cases) {
    Node* row = t->SceneRoot()->AddChild("Row");
    // The children are added before the component, and the check below expects it to have picked
    // them all up at once, before a frame has run.
    for (size_t i = 0; i < c.start.size(); ++i) row->AddChild("Piece" + std::to_string(i))->transform.SetLocalPosition(c.start[i]);
    auto* move = row->AddComponent<SceneryMove>();
    ASSERT_EQ(move->Pieces().size(), c.start.size());
    // Move is called directly, with no frame in between, so the pieces drift by exactly this
    // case's time.
    move->Move(c.dt);
    for (size_t i = 0; i < c.start.size(); ++i) {
      const Vec3& at = row->Child(i)->transform.LocalPosition();
      EXPECT_NEAR(at.x, c.expected[i], 1e-3) << "piece " << i;
      EXPECT_EQ(at.y, c.start[i].y) << "a piece keeps its height";
    }
    // Destroy takes effect at the end of a frame, so a step is needed to clear the row away before
    // the next case builds its own.
    Destroy(row);
    t->Step();
  }
  // A follower takes the wrapped piece's depth.
  Node* row = t->SceneRoot()->AddChild("Row");
  row->AddChild("A")->transform.SetLocalPosition({0, 0, 1});
  row->AddChild("B")->transform.SetLocalPosition({8.99f, 0, 3});
  // B goes from 8.99 to 9.01, passes the end and wraps, which makes A its follower. A's depth
  // changes from 1 to B's 3.
  row->AddComponent<SceneryMove>()->Move(0.02f);
  EXPECT_EQ(row->Child(0)->transform.LocalPosition().z, 3);
}

TEST(Clouds, APieceThatIsDestroyedLeavesTheRowAndTheOthersDriftOn) {
  test::TestApp t;
  auto scope = t.Enter();
  Node* row = t->SceneRoot()->AddChild("Row");
  // The pieces stay well short of the end, so no wrap puts them in new places and the sums below
  // are plain drift.
  for (float x : {0.0f, 2.0f, 4.0f}) row->AddChild("Piece")->transform.SetLocalPosition({x, 0, 0});
  auto* move = row->AddComponent<SceneryMove>();
  move->Move(1);
  Destroy(row->Child(1));
  // A step of zero seconds frees the node without letting the row drift, so only the two Move
  // calls count.
  t->Step(0);  // freed at the end of the frame
  ASSERT_EQ(row->ChildCount(), 2u);
  // The list keeps the slot of a destroyed piece, and the slot reads as null. Code that walks
  // Pieces() must therefore skip empty entries.
  EXPECT_EQ(move->Pieces()[1].get(), nullptr);
  move->Move(1);
  EXPECT_EQ(row->Child(0)->transform.LocalPosition().x, 2);
  // Child 1 is now the piece that started at 4, and two moves of one second bring it to 6.
  EXPECT_EQ(row->Child(1)->transform.LocalPosition().x, 6);
}

TEST(Clouds, TheBoardsCloudRowsDriftEveryFrameAndNeverRunOut) {
  WorldMatch m;
  auto rows = m.spine.root->GetComponentsInChildren<SceneryMove>();
  ASSERT_EQ(rows.size(), 2u);
  float before = rows[1]->Pieces()[0]->transform.LocalPosition().x;
  m.t->RunFor(1.0);
  // The piece must not wrap during this second, or the difference would be a jump back instead of
  // the speed.
  EXPECT_NEAR(rows[1]->Pieces()[0]->transform.LocalPosition().x - before, rows[1]->speed, 0.05);
  // Over a long time every piece stays within the row's span and the spacing holds.
  for (SceneryMove* r : rows)
    for (int frame = 0; frame < 30000; ++frame) r->Move(1 / 60.0f);
  for (SceneryMove* r : rows) {
    std::vector<float> xs;
    for (auto& piece : r->Pieces()) xs.push_back(piece->transform.LocalPosition().x);
    // Wrapping changes which piece is leftmost, so neighbours on the screen are found by sorting
    // and not by their order in the list.
    std::sort(xs.begin(), xs.end());
    for (float x : xs) {
      // A piece may stand slightly past the end, because the wrap happens only after a frame's
      // drift has carried it there.
      EXPECT_LT(x, r->endX + 0.1f);
    }
    for (size_t i = 1; i < xs.size(); ++i) {
      EXPECT_NEAR(xs[i] - xs[i - 1], r->cloudTileDistance, 0.05);
    }
  }
}

// --- camera ----------------------------------------------------------------------------------

TEST(BoardCamera, ADragMovesTheViewByItsLengthOverTwoHundredAndStopsAtTheLimits) {
  WorldMatch m;
  GameCamera& cam = *m.camera;
  // This is a reference to the live position, so each later check sees the latest move without
  // reading it again.
  const Vec3& pos = cam.node()->transform.LocalPosition();
  cam.node()->transform.SetLocalPosition({0, 0, -9});
  cam.FirstTouch({100, 100});
  cam.TouchMoved({300, 100});
  // The view moves against the finger: 200 pixels to the right over 200 gives -1 unit.
  EXPECT_NEAR(pos.x, -1, 1e-5);
  EXPECT_NEAR(pos.y, 0, 1e-5);
  cam.TouchMoved({300, 0});
  // A falling y raises the view here, so these touch positions count y upwards. The event system's
  // pointer positions in the next test count it downwards.
  EXPECT_NEAR(pos.y, 0.5f, 1e-5);
  // Each drag is worth 5 units an axis, so twenty of them would go far beyond the limits. The
  // exact comparisons below hold because the position is clamped to the limit itself.
  for (int i = 0; i < 20; ++i) {
    cam.FirstTouch({1000, 1000});
    cam.TouchMoved({0, 0});
  }
  EXPECT_EQ(pos.x, 7);
  EXPECT_EQ(pos.y, 4.5f);
  for (int i = 0; i < 20; ++i) {
    cam.FirstTouch({0, 0});
    cam.TouchMoved({1000, 1000});
  }
  EXPECT_EQ(pos.x, -7);
  EXPECT_EQ(pos.y, -4.5f);
  EXPECT_EQ(pos.z, -9);
}

TEST(BoardCamera, OneFingerOnTheBoardDragsTheViewTwoFingersAFollowingViewOrAWidgetDoNot) {
  WorldMatch m;
  GameCamera& cam = *m.camera;
  const Vec3& pos = cam.node()->transform.LocalPosition();
  auto& input = ui::EventSystem::Get();
  // All conditions for a drag are restored together, so each part below breaks just the one it is
  // about.
  auto reset = [&] {
    cam.node()->transform.SetLocalPosition({0, 0, -9});
    cam.isFollowing = false;
    cam.interactable = true;
    cam.SetCanMove(true);
  };
  reset();
  // The finger moves 200 pixels left and 100 up, which gives 1 and -0.5 units. The drag is split
  // into steps, and their sum must equal the whole length.
  input.Drag({900, 500}, {700, 400}, 8);  // finger left and up: the view goes right and down
  EXPECT_NEAR(pos.x, 1, 1e-4);
  EXPECT_NEAR(pos.y, -0.5f, 1e-4);

  reset();
  input.PointerDown({900, 500}, 0);
  // The second finger goes down before either one moves, so no part of the gesture counts as a
  // one-finger drag.
  input.PointerDown({1100, 500}, 1);
  input.PointerMove({700, 500}, 0);
  input.PointerMove({800, 300}, 1);
  input.PointerUp({700, 500}, 0);
  input.PointerUp({800, 300}, 1);
  EXPECT_EQ(pos, (Vec3{0, 0, -9}));

  // Each of the three switches must block a drag alone, while the other two still allow it.
  for (int blocked = 0; blocked < 3; ++blocked) {
    reset();
    if (blocked == 0) cam.isFollowing = true;
    if (blocked == 1) cam.interactable = false;
    if (blocked == 2) cam.SetCanMove(false);
    input.Drag({900, 500}, {700, 500}, 8);
    EXPECT_EQ(pos.x, 0) << blocked;
  }

  // The interface is in front of the board: a drag that starts on a widget leaves the view.
  reset();
  Node* hud = ui::MakeCanvas(m.t->SceneRoot(), "Hud", 5);
  ui::MakeImage(hud, "Panel", "", {600, 600});
  // With nothing in front, these 200 pixels would have moved the view by 1. The drag starts on the
  // panel, so the event system gives it to the interface.
  input.Drag({960, 540}, {760, 540}, 8);
  EXPECT_EQ(pos.x, 0);
}

TEST(BoardCamera, TheRestDepthShowsTheWholeBoardAndThePlayerViewsAreCloser) {
  WorldMatch m;
  GameCamera& cam = *m.camera;
  auto* view = cam.node()->GetComponent<ui::Camera>();
  ASSERT_NE(view, nullptr);
  // The screens range from 4:3 to more than 2:1. The narrow ones test the width of the view, the
  // wide ones its height.
  for (ui::ScreenInfo screen : {ui::ScreenInfo{1920, 1080}, ui::ScreenInfo{2340, 1080}, ui::ScreenInfo{2048, 1536}}) {
    ui::Screen() = screen;
    cam.node()->transform.SetLocalPosition(cam.camRestPos);
    // The view's size follows from the camera's depth and the screen's shape, and a frame has to
    // run before the new values show in it.
    m.t->Step();
    float rest = view->orthographicSize;
    for (int i = 0; i < m.spine.board->Count(); ++i) {
      Vec3 at = WorldPosition(m.spine.board->Point(i));
      // These are opposite corners of a box around the square, with more room above than below, so
      // that more than the square's centre has to be on the screen.
      for (Vec3 edge : {at + Vec3{-0.7f, -0.6f, 0}, at + Vec3{0.7f, 1.0f, 0}}) {
        Vec2 s = view->WorldToScreenPoint(edge);
        EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(screen.width) && s.y <= static_cast<float>(screen.height))
            << screen.width << "x" << screen.height << " square " << i;
      }
    }
    for (float depth : {-4.0f, -5.0f}) {
      cam.node()->transform.SetLocalPosition(cam.node()->transform.LocalPosition().WithZ(depth));
      m.t->Step();
      // The size grows in proportion to the depth, and the rest depth is 9. At -4 the view shows
      // 4/9 of the rest size, at -5 it shows 5/9.
      EXPECT_NEAR(view->orthographicSize, rest * -depth / 9, 1e-4);
    }
  }
  // The screen's size is shared by the whole process, so it is put back for the tests that run
  // later.
  ui::Screen() = {1920, 1080};
}

// --- seats -----------------------------------------------------------------------------------

TEST(SeatDisplays, EverySeatShowsItsCharacterAsAPinOnItsParkingSpotAndAsAStandingFigure) {
  WorldMatch m;
  const auto& colours = BodyPartsContainer::GetColors();
  for (PlayerScript* seat : m.spine.seats) {
    ASSERT_NE(seat, nullptr);
    Node* pin = seat->pinCS.get();
    Node* avatar = seat->avatarCS.get();
    ASSERT_TRUE(pin && avatar);
    EXPECT_TRUE(pin->ActiveSelf());
    EXPECT_FALSE(avatar->ActiveSelf());
    EXPECT_TRUE(seat->Mover()->pin == pin);
    // All seats start on square 0, each on a spot of its own.
    EXPECT_LT(Distance(WorldPosition(pin), m.Parking(0, seat->PlayerID())), 1e-4);
    for (Node* display : {pin, avatar}) {
      // The standing figure is still inactive at this point, so the lookup is told to search
      // hidden nodes too.
      auto* character = display->GetComponentInChildren<CharacterSet>(true);
      ASSERT_NE(character, nullptr);
      // The same index selects a kind of part in the character's parts, in the container's sprites
      // and in the seat's own choice, so the three orders must agree.
      for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(character->Parts()[static_cast<size_t>(kind)]->sr->sprite.name,
                  BodyPartsContainer::instance()->GetSprite(kind, seat->myParts[static_cast<size_t>(kind)]).name);
      EXPECT_TRUE(SameRgb(character->body->sr->color, colours[static_cast<size_t>(seat->myColor)]));
    }
  }
  // An online seat takes another look: both displays follow.
  PlayerScript* seat = m.spine.seats[3];
  // The first number selects the body and the third the mouth, hence body_01 and mouth_03. The
  // colour is an index into the list of colours.
  seat->SetAvatar({1, 2, 3}, 2);
  for (Node* display : {seat->pinCS.get(), seat->avatarCS.get()}) {
    auto* character = display->GetComponentInChildren<CharacterSet>(true);
    EXPECT_EQ(character->body->sr->sprite.name, "body_01");
    EXPECT_EQ(character->mouth->sr->sprite.name, "mouth_03");
    EXPECT_TRUE(SameRgb(character->body->sr->color, colours[2]));
  }
}

TEST(SeatDisplays, TheFlipNarrowsThePinAndSwapsItForTheFigureAtHalfwayThenThePinParksWhereTheTokenStops) {
  WorldMatch m;
  m.t->RunFor(1.1);
  PlayerScript* seat = m.spine.seats[0];
  Node* pin = seat->pinCS.get();
  Node* avatar = seat->avatarCS.get();
  m.gm().FinishedPurchasePlan();
  // The turn runs at about 360° a second: 0.15 s gives 54°, and the swap at 90° falls at 0.25 s.
  // The next check, at 0.35 s, is safely behind it.
  m.t->RunFor(0.15);  // about 54°
  EXPECT_TRUE(pin->ActiveSelf());
  EXPECT_GT(pin->transform.localEulerAngles.y, 30);
  EXPECT_LT(pin->transform.localEulerAngles.y, 90);
  m.t->RunFor(0.2);  // past 90°: the figure finishes the turn
  EXPECT_FALSE(pin->ActiveSelf());
  EXPECT_TRUE(avatar->ActiveSelf());
  // The figure takes over on the far side of the turn, so its angle starts negative and rises to
  // 0. Carrying on from 90° upwards would show it mirrored.
  EXPECT_LT(avatar->transform.localEulerAngles.y, 0);
  ASSERT_TRUE(m.t->RunUntil([&] { return m.CurrentReady(); }, 2));
  EXPECT_EQ(avatar->transform.localEulerAngles.y, 0);

  m.gm().MovePlayer(2, true);
  bool hopped = false;
  Node* figure = avatar->Find("Motion");
  ASSERT_TRUE(m.t->RunUntil([&] {
    // The result is latched, because the figure is back on the ground between hops and at the end
    // of the walk. A single look could miss every hop.
    hopped |= figure->transform.LocalPosition().y > 0.05f;
    return !m.canvas->opened.empty();
  }, 10));
  EXPECT_TRUE(hopped) << "the figure hops along as it walks";
  int square = seat->Mover()->CurrentCellIndex();
  EXPECT_EQ(square, 2);
  // The pin and the token end in different places: the pin on the seat's own spot, the token on
  // the square's point.
  EXPECT_LT(Distance(WorldPosition(pin), m.Parking(square, 0)), 1e-4);
  EXPECT_LT(Distance(WorldPosition(seat->node()), WorldPosition(m.spine.board->Point(square))), 1e-4);

  // A token placed on a square by a match state takes its pin along to that square's own spot.
  Cell* far = m.spine.board->CellAt(23);
  // The spot is moved to a known offset first. The pin can only match it if the teleport reads
  // this cell's current spot for seat 0.
  far->parkingSpots[0] = WorldPosition(far->node()) + Vec3{0.1f, -0.35f, 0};
  seat->Mover()->TeleportToCell(23);
  EXPECT_LT(Distance(WorldPosition(pin), m.Parking(23, 0)), 1e-4);
}

TEST(StopSign, TheSignStandsOnTheCompulsoryStopUntilTheTurnPassesOn) {
  WorldMatch m;
  m.BeginTurns();
  Node* sign = m.gm().stopSign.get();
  ASSERT_NE(sign->FindOrNull("Post/Sign"), nullptr);
  // Starting two squares short lets a move of 3 run into the stop, so the walk ends on 18 with one
  // step left over.
  m.Current()->Mover()->TeleportToCell(16);
  m.t->Step();
  m.gm().MovePlayer(3, true);  // 17, then 18 stops the walk
  ASSERT_TRUE(m.t->RunUntil([&] { return !m.canvas->opened.empty(); }, 10));
  EXPECT_EQ(m.Current()->Mover()->CurrentCellIndex(), 18);
  EXPECT_TRUE(sign->ActiveSelf());
  EXPECT_LT(Distance(WorldPosition(sign), WorldPosition(m.spine.board->Point(18))), 1e-4);
  // Time alone must not remove the sign. Only the change to seat 1 below hides it.
  m.t->RunFor(0.5);
  EXPECT_TRUE(sign->ActiveSelf());
  EXPECT_EQ(m.FinishTurn(), 1);
  EXPECT_FALSE(sign->ActiveSelf());
}

// --- pictures --------------------------------------------------------------------------------

TEST(BoardPicture, TheRoadIsASmoothSandyBandWithAShadowBelowIt) {
  test::TestApp t;
  auto scope = t.Enter();
  // The middle point lies off the straight line, so the road has to bend. The last argument is the
  // scale, 64 pixels to a unit, which sample must use as well.
  auto pieces = PaintPath({{0, 0}, {2, 0.2f}, {4, 0}}, 64);
  ASSERT_FALSE(pieces.empty());
  // It looks for the first piece that covers the point and returns its colour and alpha. World y
  // points up and image rows run down, so y is subtracted the other way round. A point on no piece
  // counts as fully clear.
  auto sample = [&](Vec2 world) -> std::array<int, 4> {
    for (const PathPiece& p : pieces) {
      float x = (world.x - p.centre.x) * 64 + static_cast<float>(p.image.width) / 2;
      float y = (p.centre.y - world.y) * 64 + static_cast<float>(p.image.height) / 2;
      // The range is checked while the values are still signed floats, since a negative one could
      // not be converted to an index.
      if (x < 0 || y < 0 || x >= static_cast<float>(p.image.width) || y >= static_cast<float>(p.image.height)) continue;
      const uint8_t* px = &p.image.rgba[(static_cast<size_t>(y) * p.image.width + static_cast<size_t>(x)) * 4];
      return {px[0], px[1], px[2], px[3]};
    }
    return {0, 0, 0, 0};
  };
  // Straight from the first point to the second, the road would be at 0.12 here. The curve is
  // slightly higher, so 0.13 is close to its middle.
  auto middle = sample({1.2f, 0.13f});
  EXPECT_EQ(middle[3], 255);
  EXPECT_GT(middle[0], 230);  // sand or a white dot
  auto rim = sample({1.2f, 0.13f + 0.27f});
  EXPECT_EQ(rim[3], 255);
  EXPECT_LT(rim[2], middle[2]);  // the rim is darker
  EXPECT_EQ(sample({1.2f, 0.13f + 0.5f})[3], 0);  // clear beyond the rim
  // The sample is taken 0.34 below the middle, just outside the band. Its alpha must be above zero
  // but less than half.
  auto shadow = sample({1.2f, 0.13f - 0.34f});
  EXPECT_GT(shadow[3], 0);
  EXPECT_LT(shadow[3], 128);  // a soft shadow falls below
}

TEST(BoardPicture, TheBoardWorldDrawsSkyMeadowRoadSquaresAndTheStandingPlayer) {
  auto runtime = test::MakeTempFolder("xdg");
  // The variable must be set before the renderer is installed, as the video system reads it when
  // it starts.
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  WorldMatch m;
  RendererOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  Renderer* renderer = Renderer::Install(m.t.app(), o);
  if (!renderer) GTEST_SKIP() << "no offscreen video";
  m.t->RunFor(1.1);
  // The seat is turned to its standing figure, and 0.8 s is longer than the half-second flip, so
  // the picture doesn't catch it edge-on.
  m.spine.seats[0]->MyTurn(true);
  m.t->RunFor(0.8);
  // The camera is placed after the run, so that nothing moving it in the meantime counts. The step
  // then brings the view to the rest depth's size, which the screen positions below rely on.
  m.camera->node()->transform.SetLocalPosition(m.camera->camRestPos);
  m.t->Step();
  auto img = renderer->Capture();
  ASSERT_TRUE(img);
  // The position is clamped to the picture, so a point just outside reads the nearest edge pixel
  // instead of memory beyond the image.
  auto px = [&](Vec2 s) {
    int x = std::clamp(static_cast<int>(s.x), 0, img->width - 1), y = std::clamp(static_cast<int>(s.y), 0, img->height - 1);
    const uint8_t* p = &img->rgba[(static_cast<size_t>(y) * img->width + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // A picture full of things: many colours.
  std::set<uint32_t> colours;
  for (int y = 0; y < img->height; y += 3)
    for (int x = 0; x < img->width; x += 3) {
      auto c = px({static_cast<float>(x), static_cast<float>(y)});
      // Dividing by 8 leaves 32 levels a channel, packed into 15 bits. Shades that differ only
      // slightly fall together, so the count needs real variety and not just a smooth gradient.
      colours.insert(static_cast<uint32_t>(c[0] / 8 << 10 | c[1] / 8 << 5 | c[2] / 8));
    }
  EXPECT_GT(colours.size(), 300u);
  auto sky = px({640, 4});
  EXPECT_GT(sky[2], sky[0]);  // blue above
  auto* view = m.camera->node()->GetComponent<ui::Camera>();
  // Every square has its tile: a cream face in the middle of a coloured ring, not the meadow.
  for (int i = 1; i < m.spine.board->Count(); ++i) {
    // Some points on the path have no cell and so no tile to look for. The start square is left
    // out by beginning at 1.
    if (!m.spine.board->CellAt(i)) continue;
    Vec3 at = WorldPosition(m.spine.board->Point(i));
    // The sample is taken 0.4 to the left of the centre, on the ring and clear of the cream face.
    auto ring = px(view->WorldToScreenPoint(at + Vec3{-0.4f, 0.05f, 0}));
    // A pixel counts as meadow only if all three channels are near its green. A ring that shares
    // one or two of them still passes.
    bool meadow = std::abs(ring[0] - 0x9E) < 12 && std::abs(ring[1] - 0xD5) < 12 && std::abs(ring[2] - 0x8B) < 12;
    EXPECT_FALSE(meadow) << "square " << i;
  }
  // Seat 0 stands on the start square in its colour.
  Color body = BodyPartsContainer::GetColors()[static_cast<size_t>(m.spine.seats[0]->myColor)];
  // The point is to the right of and above the token's own position, on the figure's body and not
  // at its feet.
  Vec2 chest = view->WorldToScreenPoint(WorldPosition(m.spine.seats[0]->node()) + Vec3{0.3f, 0.45f, 0});
  auto c = px(chest);
  // The drawn body is a little darker than the plain colour, hence the factor. The wide tolerance
  // allows for shading but still tells clearly different colours apart.
  EXPECT_NEAR(c[0], body.r * 255 * 0.91f, 40) << "at " << chest.x << "," << chest.y;
  EXPECT_NEAR(c[1], body.g * 255 * 0.91f, 40);
  EXPECT_NEAR(c[2], body.b * 255 * 0.91f, 40);
  std::error_code ec;
  // The error code form does not throw, so a folder that can't be removed doesn't fail the test.
  std::filesystem::remove_all(runtime, ec);
}

}  // namespace
}  // namespace coinpath
