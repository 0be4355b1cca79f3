// The score manager's debug display, drawn only with the debug switch on (the run setting "debug",
// `--set debug=true`): three buttons "None", "Auto" and "All" choose what it shows. "Auto" lists
// the indicators and badge scores of the player whose score is shown (its turn), changed
// indicators in green, or red when they dropped; "All" compares every player's badge scores and
// totals. It has no effect on the game.
#pragma once

#include <string>

#include "platform/Component.h"

namespace coinpath {

class PlayerScore;
class ScoreManager;
namespace ui {
class Text;
}

class ScoreDebugDisplay : public Component {
 public:
  // Whether the debug switch is on in the current App.
  static bool DebugSwitchOn();
  // The "Auto" listing of one player.
  static std::string AutomaticText(const std::string& playerName, const PlayerScore& score);
  // The "All" table of the taking-part players.
  static std::string ComparisonText();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Build();
  ScoreManager* scores_ = nullptr;
  ui::Text* text_ = nullptr;
  Node* panel_ = nullptr;
};

}  // namespace coinpath
