// What the computer players' tests share: a Training match screen on a long board (cells up to 25,
// so the buying rules' cells 7, 18 and 19 exist) whose current seat plays as a computer player,
// the strength by the saved Training counter, and seeding the App's random source so that its next
// draw comes out as a case needs.
#pragma once

#include <string>
#include <vector>

#include "../events/SquareFixture.h"
#include "events/OnboardingInGameWindow.h"
#include "match/ProductsManager.h"
#include "platform/App.h"
#include "platform/Random.h"
#include "service/SaveLoad.h"

namespace coinpath::test {

// 0 start; 1 to 24 squares without an event; 25 Finish.
inline const BoardPath& LongBoard() {
  static const BoardPath board = [] {
    std::vector<CellType> kinds(26, CellType::None);
    kinds.back() = CellType::Finish;
    return RowBoard(kinds);
  }();
  return board;
}

// A seed whose first draw of Range(minInclusive, maxExclusive) is `wanted`.
inline uint64_t SeedDrawing(int minInclusive, int maxExclusive, int wanted) {
  for (uint64_t seed = 1;; ++seed) {
    RandomSource probe(seed);
    if (probe.Range(minInclusive, maxExclusive) == wanted) return seed;
  }
}

// Seat 0 has the first turn and plays as a computer player; the tutorial is off, so nothing covers
// the windows.
struct BotMatch : ScreenMatch {
  explicit BotMatch(int winningScore = 0, std::array<bool, 4> seats = {true, true, false, false})
      : ScreenMatch(PlayMode::Training, seats, "english", 11, LongBoard()) {
    SaveLoad::gameData().winningScore = winningScore;
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->hideOnboarding = true;
    BeginTurns();
    seat = Current();
    seat->isBot = true;
    t->Log().Clear();
  }

  // Opens the window of `type` and runs until it is on screen (0.8 s after the square was reached).
  template <class W>
  W* Open(CellType type) {
    canvas->ShowWindow(type);
    t->RunFor(0.8);
    return dynamic_cast<W*>(OpenWindow());
  }
  // The next draw of Range(minInclusive, maxExclusive) gives `wanted`.
  void NextDraw(int minInclusive, int maxExclusive, int wanted) {
    t->Rng().Seed(SeedDrawing(minInclusive, maxExclusive, wanted));
  }
  void StandOn(int cell) { seat->Mover()->TeleportToCell(cell); }
  PlayerInventory* Inv() { return seat->Inventory(); }
  void SetMoney(int cash, int savings) {
    Inv()->playerCash = cash;
    Inv()->playerSavings = savings;
  }
  void Own(ProductType type, int productNumber = 1) { Inv()->PurchasedProduct(CategoryIndex(type), productNumber, 0); }
  // Another player has bought product `index` of `type`.
  static void Taken(ProductType type, int index) {
    ProductsManager::instance()->GetCategory(type)[static_cast<size_t>(index)] = 1;
  }
  bool Logged(const std::string& line) { return t->Log().Contains(line); }
  // The lines of the log that begin with `prefix`, in order.
  std::vector<std::string> LinesStarting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : t->Log().Lines())
      if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
    return out;
  }

  PlayerScript* seat = nullptr;
};

}  // namespace coinpath::test
