// A row of cloud pieces drifting right behind the board. A piece that reaches endX jumps back by
// goback and the others line up after it at cloudTileDistance, so the row never runs out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace coinpath {

class App;
class Node;

class SceneryMove : public Component {
 public:
  float speed = 1;                  // units per second to the right
  float endX = 9;                   // where a piece wraps
  float goback = 15.36f;            // how far a wrapping piece jumps back
  float cloudTileDistance = 7.68f;  // spacing of the pieces after a wrap

  // The pieces, in their order under the row; collected when the row comes alive.
  const std::vector<Weak<Node>>& Pieces() const { return pieces_; }
  // Moves the row by one frame of `deltaTime` seconds.
  void Move(float deltaTime);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // The pieces as plain pointers, null for one that is gone. A piece goes only with a change of the
  // App's tree structure, so they are looked up again only then (and always outside an App).
  void LookUpPieces(const App* app);
  std::vector<Weak<Node>> pieces_;
  std::vector<Node*> piecesNow_;
  uint64_t piecesVersion_ = 0;
};

}  // namespace coinpath
