// Walks a seat's token along the board path.
#pragma once

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class PlayerMover : public Component {
 public:
  void Move(int steps, bool forward);
  // Board index of the square the token stands on, and that square's kind.
  int CurrentCellIndex() const { return currentCellIndex; }
  CellType CurrentCellType() const { return currentCellType; }

  int currentCellIndex = 0;
  CellType currentCellType = CellType::None;
};

}  // namespace coinpath
