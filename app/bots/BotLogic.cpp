// Strength selection of the computer players.
#include "bots/BotLogic.h"

#include "bots/BotScript.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "service/SaveLoad.h"

namespace coinpath {

// Turns a strength into the routine that plays a window. Play without a level asks CurrentLevel,
// which goes through LevelOf to the seat's fixed strength or the saved counter. Play with a level
// then records the current player's inventory and calls the matching virtual method of the derived
// logic.
std::string_view ToString(BotLevel level) {
  switch (level) {
    case BotLevel::Easy: return "easy";
    case BotLevel::Medium: return "medium";
    case BotLevel::Hard: return "hard";
  }
  return "easy";
}

std::optional<BotLevel> ParseBotLevel(std::string_view text) {
  if (text == "easy") return BotLevel::Easy;
  if (text == "medium") return BotLevel::Medium;
  if (text == "hard") return BotLevel::Hard;
  return std::nullopt;
}

BotLevel BotLogic::LevelFor(int winningScore) {
  if (winningScore < 10) return BotLevel::Easy;
  if (winningScore < 30) return BotLevel::Medium;
  return BotLevel::Hard;
}

BotLevel BotLogic::CurrentLevel() {
  auto* gm = GameManager::instance();
  return LevelOf(gm ? gm->CurrentPlayerScript() : nullptr);
}

BotLevel BotLogic::LevelOf(const PlayerScript* seat) {
  // A missing seat or driver falls through to the saved counter, so callers may pass null.
  if (seat && seat->botScript && seat->botScript->fixedLevel) return *seat->botScript->fixedLevel;
  return LevelFor(SaveLoad::gameData().winningScore);
}

Routine BotLogic::Play(Window* window) { return Play(window, CurrentLevel()); }

Routine BotLogic::Play(Window* window, BotLevel level) {
  auto* gm = GameManager::instance();
  // Set before the strength method is called, because a derived routine may read it; it is null
  // without a match.
  myInventory = gm ? gm->CurrentPlayerInventory() : nullptr;
  switch (level) {
    case BotLevel::Easy: return PlayEase(window);
    case BotLevel::Medium: return PlayMedium(window);
    case BotLevel::Hard: return PlayHard(window);
  }
  return PlayEase(window);
}

}  // namespace coinpath
