// The board path: an ordered list of points (the board index is the position in the list); most
// are squares, some are plain "Skip" path points. Built from content/data/board.json.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class Cell;
class Node;

struct BoardPointData {
  float x = 0, y = 0;
  bool skip = false;
  CellType cellType = CellType::None;
  bool compulsoryStop = false;
  std::string cellName;
  std::vector<std::array<float, 2>> parking;  // offsets of the four seats' parking spots
  static constexpr auto Fields() {
    return std::tuple{Field("x", &BoardPointData::x), Field("y", &BoardPointData::y), Field("skip", &BoardPointData::skip),
                      Field("cellType", &BoardPointData::cellType),
                      Field("compulsoryStop", &BoardPointData::compulsoryStop),
                      Field("cellName", &BoardPointData::cellName), Field("parking", &BoardPointData::parking)};
  }
};

struct BoardPath {
  std::vector<BoardPointData> points;
  std::array<std::array<float, 2>, 4> defaultParking{{{-0.22f, 0.22f}, {0.22f, 0.22f}, {-0.22f, -0.22f}, {0.22f, -0.22f}}};
  static constexpr auto Fields() {
    return std::tuple{Field("points", &BoardPath::points), Field("defaultParking", &BoardPath::defaultParking)};
  }
  static const BoardPath& Get();  // content/data/board.json
};

// Every point of the path carries one: its index and whether it is a plain path point.
class BoardPoint : public Component {
 public:
  BoardPoint(int i, bool s) : index(i), skip(s) {}
  int index;
  bool skip;
};

class Board : public Component {
 public:
  static Board* instance();
  explicit Board(BoardPath path = BoardPath::Get()) : path_(std::move(path)) {}

  int Count() const { return static_cast<int>(points_.size()); }
  Node* Point(int index) const;
  Cell* CellAt(int index) const;
  const BoardPath& Path() const { return path_; }

  static constexpr float kPointRadius = 0.2f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  BoardPath path_;
  std::vector<Node*> points_;
};

}  // namespace coinpath
