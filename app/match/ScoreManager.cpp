// Score manager.
#include "match/ScoreManager.h"

#include "match/GameManager.h"
#include "platform/App.h"
#include "platform/Log.h"

namespace coinpath {

// Keeps the match-wide scoring state. Start enters each seat with a badge count of 0, UpdateBadges
// stores the five holders and recounts, and PlayerBadges answers from the stored holders. Book
// purchases run on a separate counter.
ScoreManager* ScoreManager::instance() { return InstanceOf<ScoreManager>(); }
void ScoreManager::Awake() { App::Current().Set(this); }
void ScoreManager::OnDestroy() { App::Current().Clear(this); }

void ScoreManager::Start() {
  if (auto* gm = GameManager::instance())
    for (auto& [id, seat] : gm->AllPlayerScript()) playersTotalBadges[id] = 0;
}

int ScoreManager::PlayerboughtBook() {
  static constexpr int kByOrder[3] = {100, 60, 30};
  // IncreaseOrder moves the same counter, so a first purchase after one such call gives 60, not
  // 100.
  int value = bookPurchaseOrder < 3 ? kByOrder[bookPurchaseOrder] : 0;
  ++bookPurchaseOrder;
  return value;
}

void ScoreManager::UpdateBadges(const std::array<int, 5>& holders) {
  badges = holders;
  // Counts restart from 0, or repeated updates would add up. Holders without an entry from Start,
  // such as the initial -1, are skipped.
  for (auto& [id, count] : playersTotalBadges) count = 0;
  for (int holder : holders)
    if (auto it = playersTotalBadges.find(holder); it != playersTotalBadges.end()) ++it->second;
  std::string text = "********* PlayersTotalBadges: ";
  text.reserve(text.size() + 12 * playersTotalBadges.size());
  for (auto& [id, count] : playersTotalBadges) text.append("[").append(std::to_string(id)).append(", ").append(std::to_string(count)).append("] ");
  Debug::Log(text);
}

std::array<int, 5> ScoreManager::PlayerBadges(int playerID) const {
  std::array<int, 5> out{};
  // With holders {2, 0, -1, 2, 1}, player 2 gets {1, 0, 0, 1, 0}.
  for (size_t k = 0; k < 5; ++k) out[k] = badges[k] == playerID ? 1 : 0;
  return out;
}

}  // namespace coinpath
