// The pictures of a match's board: the squares and the path between them, the scenery and its
// clouds, the stop sign, and each seat's character as a pin and as a standing avatar. Built over
// the logical board and seats of a match spine; the rules never read any of it.
#pragma once

#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"

namespace coinpath {

struct MatchSpine;

// Adds the board's pictures to `spine` (its board, seats and camera must exist): the camera's
// view, the dragging surface behind the interface, the scenery, the path and squares, the stop
// sign and the seats' pin and avatar displays. A second call does nothing.
void BuildBoardWorld(MatchSpine& spine);

// The road between the board points as pictures: a smooth curve through `points` painted at
// `pixelsPerUnit`, cut into pieces of at most 512 pixels a side (empty pieces left out).
struct PathPiece {
  Image image;
  Vec2 centre;  // world position of the piece's centre
};
std::vector<PathPiece> PaintPath(const std::vector<Vec2>& points, float pixelsPerUnit);

// The points of the smooth curve the road follows, `perUnit` samples per world unit.
std::vector<Vec2> SmoothPath(const std::vector<Vec2>& points, float perUnit);

}  // namespace coinpath
