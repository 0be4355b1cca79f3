// Board pictures: sky, hills and drifting clouds, the meadow and its decorations, the road, the
// squares, the stop sign, and the seats' pins and standing characters. Everything here is looks:
// the rules of the board live in Board, Cell and PlayerMover and never read these nodes.
#include "match/BoardWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "avatar/BodyPartsContainer.h"
#include "avatar/CharacterSet.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/GameCamera.h"
#include "match/GameManager.h"
#include "match/MatchSpine.h"
#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "match/SceneryMove.h"
#include "platform/App.h"
#include "platform/Settings.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"
#include "platform/ui/Board.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace coinpath {

namespace {

// Drawing order of the board's layers (higher in front).
enum Order : int {
  kSky = -100,
  kSun = -98,
  kFarClouds = -96,
  kClouds = -94,
  kFarHills = -90,
  kNearHills = -88,
  kMeadow = -80,
  kWater = -70,
  kDecor = -50,
  kRoad = -40,
  kStone = -35,
  kRing = -32,
  kTile = -30,
  kBadge = -28,
  kSign = 90,
  kPin = 100,     // + 6 per seat
  kAvatar = 200,  // + 6 per seat
};

const Color kMeadowGreen = Color::FromHex("#9ED58B");
constexpr float kTileSize = 1.08f;
constexpr float kBigTileSize = 1.4f;
constexpr float kAvatarHeight = 1.15f;
constexpr float kHorizon = 3.05f;

// A picture `width` world units wide; its height follows the art.
// False in an App that never draws (the match simulator's, "app.pictures=false"): the board keeps
// its nodes and their order, without reading or painting any picture.
bool PicturesWanted() { return App::Current().GetSettings().GetBool("app.pictures", true); }

ui::SpriteRenderer* Picture(Node* parent, const std::string& name, const std::string& art, Vec2 at, float width,
                            int order, Vec2 pivot = {0.5f, 0.5f}) {
  Node* n = parent->AddChild(name);
  n->transform.SetLocalPosition({at.x, at.y, 0});
  auto* sr = n->AddComponent<ui::SpriteRenderer>();
  sr->sprite = Sprite{art, nullptr, pivot};
  const ui::LoadedSprite* loaded = PicturesWanted() ? ui::Sprites().Find(sr->sprite) : nullptr;
  sr->pixelsPerUnit = loaded && width > 0 ? static_cast<float>(loaded->image->width) / width : 100.0f;
  sr->sortingOrder = order;
  return sr;
}

ui::SpriteRenderer* Plain(Node* parent, const std::string& name, Vec2 centre, Vec2 size, Color colour, int order) {
  Node* n = parent->AddChild(name);
  n->transform.SetLocalPosition({centre.x, centre.y, 0});
  auto* sr = n->AddComponent<ui::SpriteRenderer>();
  sr->size = size;
  sr->color = colour;
  sr->sortingOrder = order;
  return sr;
}

std::string TileArt(const Cell& cell) {
  switch (cell.cellType) {
    case CellType::Buy: return "tile_buy";
    case CellType::Cell150: return "tile_cell150";
    case CellType::Cell200: return "tile_cell200";
    case CellType::Charity: return "tile_charity";
    case CellType::Challenge: return "tile_challenge";
    case CellType::Chance: return "tile_chance";
    case CellType::BillsProfits: return "tile_bills";
    case CellType::Bridge: return "tile_bridge";
    case CellType::Finish: return "tile_finish";
    case CellType::None: return cell.cellID == 0 ? "tile_start" : "tile_plain";
  }
  return "tile_plain";
}

// ---------------------------------------------------------------------------------------------
// Moving bits

// Shows the stop sign with a little pop and puts it away once the turn has passed on.
class StopSignMarker : public Component {
 public:
  Node* post = nullptr;

 protected:
  void OnEnable() override {
    auto* gm = GameManager::instance();
    turnOf_ = gm ? gm->CurrentPlayerScript() : nullptr;
    shown_ = 0;
  }
  void Update() override {
    shown_ += Time::deltaTime();
    float s = shown_ < 0.25f ? 0.6f + 0.4f * std::sin(shown_ / 0.25f * 1.5708f) * 1.1f : 1.0f;
    if (post) post->transform.SetLocalScale({s, s, 1});
    auto* gm = GameManager::instance();
    if (gm && gm->CurrentPlayerScript() != turnOf_) node()->SetActive(false);
  }

 private:
  PlayerScript* turnOf_ = nullptr;
  float shown_ = 0;
};

// The standing character hops along while its token walks and breathes gently while it waits.
class AvatarMotion : public Component {
 public:
  PlayerMover* mover = nullptr;

 protected:
  void Update() override {
    t_ += Time::deltaTime();
    bool walking = mover && mover->moving;
    float y = walking ? std::fabs(std::sin(t_ * 3.14159f * 2.2f)) * 0.16f : (std::sin(t_ * 2.4f) + 1) * 0.012f;
    node()->transform.SetLocalPosition(node()->transform.LocalPosition().WithY(y));
  }

 private:
  float t_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Scenery

void BuildSky(Node* world) {
  Node* sky = world->AddChild("Sky");
  // Bands from the horizon upwards, lighter near the hills.
  const char* bands[] = {"#D6F0FC", "#C6E9FB", "#B5E1F8", "#A3D8F4", "#92CEF0"};
  float y = kHorizon + 0.2f;  // the lowest band starts behind the hills
  float heights[] = {0.9f, 1.0f, 1.2f, 1.6f, 8.0f};
  for (int i = 0; i < 5; ++i) {
    Plain(sky, "Band" + std::to_string(i), {0, y + heights[i] / 2}, {64, heights[i] + 0.02f}, Color::FromHex(bands[i]), kSky);
    y += heights[i];
  }
  Picture(sky, "Sun", "sun", {-7.6f, 5.3f}, 2.2f, kSun);

  // Two rows of clouds drifting right: the far one slower, smaller and paler.
  struct Row {
    const char* name;
    float y, speed, scale;
    int order;
  };
  const Row rows[] = {{"FarClouds", 6.6f, 0.18f, 0.75f, kFarClouds}, {"Clouds", 4.55f, 0.32f, 1.0f, kClouds}};
  for (const Row& r : rows) {
    Node* row = sky->AddChild(r.name);
    // Six pieces of 7.68 units: a wrapping piece leaves and comes back well outside any view.
    for (int i = 0; i < 6; ++i) {
      Node* piece = row->AddChild("Piece" + std::to_string(i));
      piece->transform.SetLocalPosition({-19.2f + 7.68f * static_cast<float>(i), r.y, 0});
      int a = i % 3, b = (i + 1) % 3;
      Picture(piece, "CloudA", "cloud_" + std::to_string(a), {-1.9f, 0.15f * static_cast<float>(i % 2)}, 2.6f * r.scale, r.order);
      Picture(piece, "CloudB", "cloud_" + std::to_string(b), {1.8f, 0.55f - 0.3f * static_cast<float>(i % 3)}, 2.1f * r.scale, r.order);
    }
    auto* move = row->AddComponent<SceneryMove>();
    move->speed = r.speed;
    move->endX = 23.04f;
    move->goback = 46.08f;
    move->cloudTileDistance = 7.68f;
  }

  Node* hills = world->AddChild("Hills");
  // Strips of hills edge to edge; the near strip's foot is the meadow's colour.
  for (int i = 0; i < 12; ++i) {
    float x = -22.0f + 4.0f * static_cast<float>(i);
    Picture(hills, "Far" + std::to_string(i), "hills_0", {x, kHorizon + 0.15f}, 4.02f, kFarHills, {0.5f, 0});
  }
  for (int i = 0; i < 14; ++i) {
    float x = -21.0f + 3.4f * static_cast<float>(i);
    Picture(hills, "Near" + std::to_string(i), "hills_1", {x, kHorizon - 0.35f}, 3.42f, kNearHills, {0.5f, 0});
  }
}

struct Keepout {
  std::vector<Vec2> road;   // the road's curve
  std::vector<Vec2> tiles;  // square and stone centres
  float Road(Vec2 p) const {
    float best = 1e9f;
    for (Vec2 r : road) best = std::min(best, (p - r).Length());
    return best;
  }
  // Distance to the nearest square, counting the pins that stand above it.
  float Tiles(Vec2 p) const {
    float best = 1e9f;
    for (Vec2 t : tiles) {
      Vec2 d = p - t;
      if (d.y > 0) d.y = std::max(0.0f, d.y - 0.6f);
      best = std::min(best, d.Length());
    }
    return best;
  }
};

struct Placed {
  std::string art;
  Vec2 at;
  float width;
  int order;
};

// What the meadow holds around a board: grass patches, then set pieces and plants, lower ones in
// front. It depends only on the board's road and squares (the scenery draws from a seed of its
// own), so it is worked out once per process for each board and every match places the same.
struct MeadowPlan {
  std::vector<Placed> patches, items;
};

MeadowPlan PlanMeadow(const Keepout& keep, Vec2 boardMin, Vec2 boardMax) {
  MeadowPlan plan;
  // Soft patches of lighter and darker grass.
  std::mt19937 rng(20261223u);  // its own draws: the scenery never changes the game's random numbers
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  for (int i = 0; i < 34; ++i) {
    Vec2 at{uniform(-20, 20), uniform(-12, kHorizon - 1.0f)};
    plan.patches.push_back({i % 2 ? "meadow_light" : "meadow_dark", at, uniform(2.0f, 4.5f), kMeadow});
  }

  std::vector<Placed>& items = plan.items;
  // Set pieces around the board, seen when the view follows a player near the edge.
  items.push_back({"bank", {8.85f, 2.75f}, 1.7f, kDecor});
  items.push_back({"pond", {-11.2f, -2.3f}, 3.4f, kWater});
  items.push_back({"house_red", {-11.4f, 1.2f}, 1.5f, kDecor});
  items.push_back({"house_blue", {11.6f, -3.4f}, 1.5f, kDecor});
  items.push_back({"windmill", {11.4f, 0.6f}, 1.5f, kDecor});
  items.push_back({"fence", {-10.2f, -5.6f}, 1.6f, kDecor});
  items.push_back({"fence", {-8.6f, -5.6f}, 1.6f, kDecor});
  items.push_back({"pond", {10.8f, -7.2f}, 2.6f, kWater});
  items.push_back({"house_blue", {-12.8f, -7.0f}, 1.4f, kDecor});

  auto clearOfPieces = [&](Vec2 p, float r) {
    for (const Placed& it : items)
      if ((it.at - p).Length() < r + it.width * 0.5f) return false;
    return true;
  };
  const char* small[] = {"flower_pink", "flower_white", "flower_blue", "grass_tuft", "grass_tuft", "mushroom", "rock"};
  const char* big[] = {"tree_round", "tree_pine", "bush", "tree_round", "bush", "flower_pink", "grass_tuft", "rock"};
  for (float y = -12.5f; y < kHorizon - 0.3f; y += 0.9f)
    for (float x = -21.0f; x < 21.0f; x += 0.9f) {
      Vec2 p{x + uniform(-0.4f, 0.4f), y + uniform(-0.4f, 0.4f)};
      bool onBoard = p.x > boardMin.x - 0.6f && p.x < boardMax.x + 0.6f && p.y > boardMin.y - 0.6f && p.y < boardMax.y + 0.6f;
      float chance = uniform(0, 1);
      if (onBoard) {
        // Between the rows only small things, clear of the road and of the squares and pins.
        if (chance > 0.5f || keep.Road(p) < 0.55f || keep.Tiles(p) < 0.78f) continue;
        const char* art = small[static_cast<int>(uniform(0, 6.99f))];
        float w = std::string(art) == "rock" ? 0.42f : std::string(art) == "grass_tuft" ? 0.34f : 0.3f;
        items.push_back({art, p, w, kDecor});
      } else {
        if (chance > 0.42f || keep.Road(p) < 1.0f || !clearOfPieces(p, 0.6f)) continue;
        const char* art = big[static_cast<int>(uniform(0, 7.99f))];
        std::string a = art;
        float w = a == "tree_round" ? uniform(1.0f, 1.3f) : a == "tree_pine" ? uniform(0.8f, 1.05f)
                 : a == "bush" ? uniform(0.8f, 1.0f) : a == "rock" ? 0.5f : 0.34f;
        if (p.y > kHorizon - 1.2f && (a == "tree_round" || a == "tree_pine")) continue;  // nothing tall on the horizon
        items.push_back({art, p, w, kDecor});
      }
    }
  // Lower things stand in front of higher ones.
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.at.y > b.at.y; });
  return plan;
}

// The plan for this board, from the boards planned so far in the process.
const MeadowPlan& MeadowFor(const Keepout& keep, Vec2 boardMin, Vec2 boardMax) {
  struct Planned {
    std::vector<Vec2> road, tiles;
    Vec2 boardMin, boardMax;
    std::unique_ptr<const MeadowPlan> plan;
  };
  static std::mutex mutex;
  static std::vector<Planned> planned;
  std::lock_guard lock(mutex);
  for (const Planned& b : planned)
    if (b.road == keep.road && b.tiles == keep.tiles && b.boardMin == boardMin && b.boardMax == boardMax)
      return *b.plan;
  planned.push_back({keep.road, keep.tiles, boardMin, boardMax,
                     std::make_unique<const MeadowPlan>(PlanMeadow(keep, boardMin, boardMax))});
  return *planned.back().plan;
}

void BuildMeadow(Node* world, const Keepout& keep, Vec2 boardMin, Vec2 boardMax) {
  Node* meadow = world->AddChild("Meadow");
  const MeadowPlan& plan = MeadowFor(keep, boardMin, boardMax);
  for (size_t i = 0; i < plan.patches.size(); ++i) {
    const Placed& it = plan.patches[i];
    Picture(meadow, "Patch" + std::to_string(i), it.art, it.at, it.width, it.order);
  }
  int k = 0;
  for (const Placed& it : plan.items) Picture(meadow, it.art + std::to_string(k++), it.art, it.at, it.width, it.order, {0.5f, 0.1f});
}

// ---------------------------------------------------------------------------------------------
// Road and squares

void BuildRoad(Node* world, const std::vector<Vec2>& points) {
  Node* road = world->AddChild("Road");
  if (!PicturesWanted()) return;  // the road is only its painted pieces
  constexpr float kPpu = 128;
  int k = 0;
  for (PathPiece& piece : PaintPath(points, kPpu)) {
    Node* n = road->AddChild("Piece" + std::to_string(k++));
    n->transform.SetLocalPosition({piece.centre.x, piece.centre.y, 0});
    auto* sr = n->AddComponent<ui::SpriteRenderer>();
    sr->sprite = Sprite{"", std::make_shared<const Image>(std::move(piece.image))};
    sr->pixelsPerUnit = kPpu;
    sr->sortingOrder = kRoad;
  }
}

void BuildSquares(Board& board) {
  for (int i = 0; i < board.Count(); ++i) {
    Node* point = board.Point(i);
    if (Cell* cell = board.CellAt(i)) {
      bool big = cell->cellID == 0 || cell->cellType == CellType::Finish;
      float size = big ? kBigTileSize : kTileSize;
      if (cell->compulsoryStop) {
        Picture(point, "StopRing", "tile_stop_ring", {0, 0}, size * 1.02f, kRing);
        Picture(point, "StopBadge", "stop_badge", {size * 0.36f, size * 0.3f}, 0.42f, kBadge);
      }
      Picture(point, "Tile", TileArt(*cell), {0, 0}, size, kTile);
    } else {
      Picture(point, "Stone", "path_stone", {0, 0}, 0.5f, kStone);
    }
  }
}

void BuildStopSign(Node* sign) {
  // Beside the square, so the standing character stays in view.
  Node* post = sign->AddChild("Post");
  post->transform.SetLocalPosition({0.62f, -0.05f, 0});
  Picture(post, "Sign", "stop_sign", {0, 0}, 0.5f, kSign, {0.5f, 12.0f / 248});
  sign->AddComponent<StopSignMarker>()->post = post;
}

// ---------------------------------------------------------------------------------------------
// Seats

void BuildSeatDisplays(PlayerScript* seat) {
  Node* token = seat->node();
  const int id = std::clamp(seat->PlayerID(), 0, 3);
  const Color colour = BodyPartsContainer::ColorOf(seat->myColor);

  // The pin: a drop in the seat's colour with a little portrait of the character.
  Node* pin = token->AddChild("Pin");
  const int pinOrder = kPin + 6 * id;
  constexpr float kPinWidth = 0.58f;
  Picture(pin, "Shadow", "shadow", {0, 0}, 0.42f, pinOrder);
  Picture(pin, "Outline", "pin_outline", {0, 0}, kPinWidth, pinOrder, {0.5f, 4.0f / 244});
  // The art's tip is 8 pixels above its bottom and the round window's centre 142 above the tip.
  auto* base = Picture(pin, "Base", "pin_base", {0, 0}, kPinWidth, pinOrder + 1, {0.5f, 8.0f / 244});
  base->color = colour;
  const float faceY = 142.0f / 160.0f * kPinWidth;
  Picture(pin, "Face", "pin_face", {0, faceY}, kPinWidth * 0.71f, pinOrder + 2);
  const float portrait = kPinWidth * 0.72f;
  Node* character = MakeBoardCharacter(pin, "Character", portrait, pinOrder + 3)->node();
  character->transform.SetLocalPosition({0, faceY + CharacterLayout::kFeet * portrait / CharacterLayout::kBodySize.y, 0});

  // The standing character, shown while the seat has the turn.
  Node* avatar = token->AddChild("Avatar");
  const int avatarOrder = kAvatar + 6 * id;
  Picture(avatar, "TurnRing", "turn_ring", {0, 0}, 0.95f, avatarOrder);
  Picture(avatar, "Shadow", "shadow", {0, 0}, 0.8f, avatarOrder + 1);
  Node* standing = avatar->AddChild("Motion");
  standing->AddComponent<AvatarMotion>()->mover = seat->Mover();
  MakeBoardCharacter(standing, "Character", kAvatarHeight, avatarOrder + 2);

  seat->pinCS = pin;
  seat->avatarCS = avatar;
  pin->SetActive(seat->isPin);
  avatar->SetActive(!seat->isPin);
  if (PlayerMover* mover = seat->Mover()) {
    mover->pin = pin;
    if (Cell* cell = mover->CurrentCell()) SetWorldPosition(pin, cell->parkingSpots[static_cast<size_t>(id)]);
  }
  seat->RedrawDisplays();
}

// ---------------------------------------------------------------------------------------------
// Camera and touch

void BuildView(MatchSpine& spine, Vec2 halfExtent) {
  GameCamera* camera = spine.camera;
  Node* node = camera->node();
  auto* view = node->GetComponent<ui::Camera>();
  if (!view) view = node->AddComponent<ui::Camera>();
  view->backgroundColor = kMeadowGreen;
  camera->boardHalfExtent = halfExtent;
  node->transform.SetLocalPosition(camera->camRestPos);
  view->orthographicSize = camera->ViewSizeForDepth(camera->camRestPos.z);

  // A clear surface behind every interface canvas: drags that reach it move the view.
  Node* touch = ui::MakeCanvas(spine.root, "BoardTouch", -1000);
  auto* surface = touch->AddComponent<ui::Image>();
  surface->color = {1, 1, 1, 0};
  camera->ConnectDrag(touch->AddComponent<ui::PointerListener>());
}

}  // namespace

void BuildBoardWorld(MatchSpine& spine) {
  if (!spine.root || !spine.board || !spine.camera || spine.root->FindOrNull("BoardWorld")) return;
  BodyPartsContainer::Ensure();
  Board& board = *spine.board;
  Node* world = spine.root->AddChild("BoardWorld");

  std::vector<Vec2> points;
  Keepout keep;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 0; i < board.Count(); ++i) {
    Vec2 p = WorldPosition(board.Point(i)).xy();
    points.push_back(p);
    keep.tiles.push_back(p);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  keep.road = SmoothPath(points, 6);

  BuildSky(world);
  BuildMeadow(world, keep, lo, hi);
  BuildRoad(world, points);
  BuildSquares(board);
  if (Node* sign = spine.manager ? spine.manager->stopSign.get() : nullptr) BuildStopSign(sign);
  for (PlayerScript* seat : spine.seats)
    if (seat) BuildSeatDisplays(seat);
  // The whole board with its big squares and the pins above the top row, around the origin.
  Vec2 half{std::max(std::fabs(lo.x), std::fabs(hi.x)) + kBigTileSize * 0.5f + 0.3f,
            std::max(std::fabs(lo.y) + kTileSize * 0.5f + 0.25f, std::fabs(hi.y) + 1.0f)};
  BuildView(spine, points.empty() ? Vec2{8, 4.5f} : half);
}

}  // namespace coinpath
