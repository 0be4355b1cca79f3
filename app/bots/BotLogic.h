// Base of the computer players' decision logics: one logic object per decision, three strengths
// (easy, medium, hard), and the choice of strength from the user's record of Training results.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Routine.h"

namespace coinpath {

class PlayerInventory;
class PlayerScript;
class Window;

enum class BotLevel { Easy = 0, Medium = 1, Hard = 2 };

std::string_view ToString(BotLevel level);
// "easy", "medium" or "hard"; nothing for any other text.
std::optional<BotLevel> ParseBotLevel(std::string_view text);

class BotLogic {
 public:
  virtual ~BotLogic() = default;

  // Each returns the routine that drives `window` at that strength. The routine runs on the
  // window (it ends when the window is closed) and must not outlive this logic object.
  virtual Routine PlayEase(Window* window) = 0;
  virtual Routine PlayMedium(Window* window) = 0;
  virtual Routine PlayHard(Window* window) = 0;

  // Takes the current player's inventory and returns the routine of the strength the current
  // player plays at now (read afresh at every decision).
  Routine Play(Window* window);
  // The routine of `level`, with the current player's inventory taken as Play does; for a decision
  // made for a seat that is not the current player (the computer players' purchase plans).
  Routine Play(Window* window, BotLevel level);

  // The strength the saved Training counter gives: below 10 easy, 10 to 29 medium, 30 or more hard.
  static BotLevel LevelFor(int winningScore);
  // The strength of the current player: its own fixed strength when it has one (a seat played by
  // a computer player on the user's behalf), else the one the saved counter gives.
  static BotLevel CurrentLevel();
  // The strength `seat` plays at: its own fixed strength, else the saved counter's.
  static BotLevel LevelOf(const PlayerScript* seat);

  PlayerInventory* myInventory = nullptr;
};

}  // namespace coinpath
