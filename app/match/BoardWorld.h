// The pictures of a match's board: the squares and the path between them, the scenery and its
// clouds, the stop sign, and each seat's character as a pin and as a standing avatar. Built over
// the logical board and seats of a match spine.
#pragma once

namespace coinpath {

struct MatchSpine;

// Adds the board's pictures to `spine` (its board, seats and camera must exist).
void BuildBoardWorld(MatchSpine& spine);

}  // namespace coinpath
