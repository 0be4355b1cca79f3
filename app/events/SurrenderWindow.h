// The give-up question of the match screen (persistent): keep watching, or leave the match.
#pragma once

#include "events/Window.h"

namespace coinpath {

class SurrenderWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/SurrenderWindow";

  void AfterAwake() override;
  void WatchTheGame();
  // The player leaves the match for the main menu.
  void BackToMainMenu();
};

}  // namespace coinpath
