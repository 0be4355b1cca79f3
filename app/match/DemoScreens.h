// The demo screens: one registered screen per scenario, each the off-line match screen with a
// DemoController, two family seats and the options window "DemoOptions" (see DemoScreens.cpp for
// the squares each one starts from and reaches).
#pragma once

#include <array>

#include "match/DemoController.h"

namespace coinpath {

class Node;

struct DemoScreen {
  const char* screen;     // the registered screen name ("DemoBuy", ...)
  Scenario scenario;
  int startSquare;        // where the seats' tokens begin
  const char* titleKey;   // the demo's name on the options window's list
};

// Every demo, in the order of the options window's list.
const std::array<DemoScreen, 5>& DemoScreens();

// Builds `demo`'s screen under `root` and returns its controller. The screen borrows the match
// settings (Family, seats 0 and 1) and the controller gives them back when the screen closes.
DemoController* BuildDemoScreen(Node* root, const DemoScreen& demo);

}  // namespace coinpath
