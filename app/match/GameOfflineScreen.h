// The "GameOffline" screen: a Training or Family match on one device, with the board's pictures
// and the match screen's interface over them. BuildMatchCanvas lays the interface out on the match
// spine's screen node; the online screen builds the same interface.
#pragma once

#include "match/MatchSpine.h"

namespace coinpath {

class GameCanvas;
class Node;

// Lays the match interface out on `screen` (HUD with the players' rings, wheel, money panel,
// popups, badge window, settings button and cover) and adds the GameCanvas that drives it.
GameCanvas* BuildMatchCanvas(Node* screen);

// The spine options of a match with its interface (`board` as in MatchSpineOptions).
MatchSpineOptions MatchScreenOptions(const BoardPath* board = nullptr);

// Builds the whole match screen under `parent`: spine, board pictures and interface.
MatchSpine BuildGameOffline(Node* parent, const BoardPath* board = nullptr);

}  // namespace coinpath
