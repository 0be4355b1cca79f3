// Board pictures.
#include "match/BoardWorld.h"

#include "match/MatchSpine.h"

namespace coinpath {

void BuildBoardWorld(MatchSpine&) {}

}  // namespace coinpath
