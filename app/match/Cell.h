// One square of the board: its event, whether it stops every token that passes, and the seats
// whose tokens stand on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class PlayerScript;

class Cell : public Component {
 public:
  CellType cellType = CellType::None;
  int cellID = 0;
  bool compulsoryStop = false;
  std::string cellName;
  std::vector<PlayerScript*> playerScripts;
  std::array<Vec3, 4> parkingSpots{};  // world positions, by playerID

  // Flips every seat already here to its pin, then adds the seat.
  void AddPlayer(PlayerScript* player);
  void RemovePlayer(PlayerScript* player);
  int NumberOfPlayersIn() const { return static_cast<int>(playerScripts.size()); }
};

}  // namespace coinpath
