// How a computer player crosses a bridge, the same at every strength: after 1 s it goes back the
// first time (the backward move is allowed once per match, and crossing is free after it) and
// forward every later time.
#pragma once

#include "bots/BotLogic.h"

namespace coinpath {

class BridgeWindow;

class BotBridgeLogic : public BotLogic {
 public:
  Routine PlayEase(Window* window) override;
  Routine PlayMedium(Window* window) override;
  Routine PlayHard(Window* window) override;

 private:
  Routine Cross(BridgeWindow* window);
};

}  // namespace coinpath
