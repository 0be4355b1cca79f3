// Board path and squares.
#include "match/Board.h"

#include <algorithm>

#include "match/Cell.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Content.h"
#include "platform/Node.h"
#include "platform/Physics2D.h"

namespace coinpath {

// Builds one child node per path point when the board wakes, then answers lookups by board index
// and records which players stand on a square. Lookups read the list that Awake fills, so before
// it runs Count is 0 and Point gives null.
const BoardPath& BoardPath::Get() {
  const auto& path = LoadContent<BoardPath>("board.json");
  if (path.points.empty()) Debug::LogError("board.json has no points");
  return path;
}

Board* Board::instance() { return InstanceOf<Board>(); }

void Board::Awake() {
  App::Current().Set(this);
  for (size_t i = 0; i < path_.points.size(); ++i) {
    const BoardPointData& d = path_.points[i];
    int index = static_cast<int>(i);
    Node* point = node()->AddChild(d.skip ? "Skip" + std::to_string(index) : "Cell" + std::to_string(index));
    point->transform.SetLocalPosition({d.x, d.y, 0});
    point->AddComponent<BoardPoint>(index, d.skip);
    point->AddComponent<CircleCollider2D>(kPointRadius);
    if (!d.skip) {
      Cell* cell = point->AddComponent<Cell>();
      cell->cellType = d.cellType;
      cell->cellID = index;
      cell->compulsoryStop = d.compulsoryStop;
      cell->cellName = d.cellName;
      // Parking spots are stored in world space, so the point must already have its position.
      Vec3 at = WorldPosition(point);
      for (size_t k = 0; k < 4; ++k) {
        // With two offsets listed, seats 0 and 1 use them and seats 2 and 3 take the defaults.
        auto offset = k < d.parking.size() ? d.parking[k] : path_.defaultParking[k];
        cell->parkingSpots[k] = at + Vec3{offset[0], offset[1], 0};
      }
    }
    points_.push_back(point);
  }
}

void Board::OnDestroy() { App::Current().Clear(this); }

Node* Board::Point(int index) const {
  return index >= 0 && index < Count() ? points_[static_cast<size_t>(index)] : nullptr;
}

// Null means either an index off the path or a skip point.
Cell* Board::CellAt(int index) const {
  Node* p = Point(index);
  return p ? p->GetComponent<Cell>() : nullptr;
}

void Cell::AddPlayer(PlayerScript* player) {
  // Runs before the push, so the newcomer keeps its display.
  for (PlayerScript* other : playerScripts)
    if (other) other->SwitchToPin();
  playerScripts.push_back(player);
}

void Cell::RemovePlayer(PlayerScript* player) { std::erase(playerScripts, player); }

}  // namespace coinpath
