// Token mover.
#include "match/PlayerMover.h"

#include "platform/Log.h"

namespace coinpath {

void PlayerMover::Move(int steps, bool forward) {
  Debug::Log("Move " + std::to_string(steps) + (forward ? " forward" : " backward") + " requested");
}

}  // namespace coinpath
