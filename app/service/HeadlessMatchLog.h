// Records a headless match (the launcher's --spine) on the web service the way the screens of a
// real match do: the services come up, the session starts and registers its players, each
// person's turn sends its progress entry and one action, and the match ends with the ranking.
// A match goes on whatever the service answers; each wait is bounded.
#pragma once

#include <vector>

#include "match/Enums.h"

namespace coinpath {

class App;
class PlayerScript;

namespace HeadlessMatchLog {
void Connect(App& app, PlayMode mode);
// The turn of a seat (nothing for a computer player), with the money it moved.
void LogTurn(App& app, PlayerScript& seat, int amount);
void Finish(App& app, PlayMode mode, std::vector<int> ranks);
}  // namespace HeadlessMatchLog

}  // namespace coinpath
