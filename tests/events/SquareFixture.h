// What the tests of the squares' windows share: a short board with every square they need, opening a
// square's window on the match screen, and an online link that records what a deciding device
// sends (and can say whose turn it is).
#pragma once

#include <string>
#include <vector>

#include "../match/ScreenFixture.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "match/Board.h"
#include "match/GameCanvas.h"
#include "match/GameOfflineScreen.h"
#include "match/PlayerMover.h"
#include "localisation/LocalizationManager.h"
#include "platform/Audio.h"
#include "presentation/AudioManager.h"
#include "events/OnlineWindowLink.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace coinpath::test {

class RelayLink : public OnlineWindowLink {
 public:
  RelayLink() { OnlineWindowLink::Register(this); }
  ~RelayLink() override { OnlineWindowLink::Unregister(this); }
  bool IsMyTurn() const override { return myTurn; }
  void SetCurrentWindow(Window&) override {}
  void RelayAction(Window&, const std::string& call, const std::vector<RelayArg>& args) override {
    calls.push_back({call, args});
  }
  struct Call {
    std::string name;
    std::vector<RelayArg> args;
  };
  // The calls of that name, in order.
  std::vector<Call> Sent(const std::string& name) const {
    std::vector<Call> out;
    for (const auto& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
  bool myTurn = true;
  std::vector<Call> calls;
};

// The logs with what the plain recording leaves out: the direction of an action and the plans.
class SquareLogs : public RecordingLogs {
 public:
  void LogAction(int playerNum, std::string type, int amount, AccountType account, float decisionTime, int objID,
                 std::string category, std::string name, bool opportunity, std::string dir,
                 std::function<void(bool)> callback) override {
    dirs.push_back(dir);
    RecordingLogs::LogAction(playerNum, type, amount, account, decisionTime, objID, category, name, opportunity, dir,
                             std::move(callback));
  }
  void LogPurchasePlan(int playerNum, std::span<const PlanItemData> plan) override {
    plans.push_back({playerNum, std::vector<PlanItemData>(plan.begin(), plan.end())});
  }
  std::vector<std::string> dirs;  // one per action
  std::vector<std::pair<int, std::vector<PlanItemData>>> plans;
};

// 0 start; 1 +150; 2 +200; 3 Bridge; 4 Chance; 5 +200; 6 Challenge; 7 None; 8 Finish. Two squares
// from the bridge are +150 behind and +200 ahead.
inline const BoardPath& SquareBoard() {
  static const BoardPath board = RowBoard({CellType::None, CellType::Cell150, CellType::Cell200, CellType::Bridge,
                                           CellType::Chance, CellType::Cell200, CellType::Challenge, CellType::None,
                                           CellType::Finish});
  return board;
}

// A match screen on that board whose current player opens square windows directly.
struct SquareMatch : ScreenMatch {
  explicit SquareMatch(PlayMode mode = PlayMode::Family, std::array<bool, 4> seats = {true, true, false, false},
                       std::string language = "english", uint64_t seed = 11)
      : ScreenMatch(mode, seats, std::move(language), seed, SquareBoard()) {
    t->Clear<LogAPIs>(&logs);
    t->Set<LogAPIs>(&squareLogs);
  }
  ~SquareMatch() { t->Clear<LogAPIs>(&squareLogs); }

  // Opens the window of `type` for the current player and runs until it is on screen.
  template <class W>
  W* Open(CellType type) {
    canvas->ShowWindow(type);
    t->RunFor(0.8);
    return dynamic_cast<W*>(OpenWindow());
  }
  // Puts the current player's token on board square `square`.
  void StandOn(int square) { Current()->Mover()->TeleportToCell(square); }
  PlayerInventory* Inv() { return Current()->Inventory(); }
  void SetMoney(int cash, int savings) {
    Inv()->playerCash = cash;
    Inv()->playerSavings = savings;
  }
  static bool Visible(Node* n) { return n && n->ActiveInHierarchy(); }
  static std::string TextOf(Node* n) {
    auto* t = n ? n->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "";
  }
  // The logged actions of one station, in order.
  std::vector<LoggedAction> Logged(const std::string& station) const {
    std::vector<LoggedAction> out;
    for (const auto& a : squareLogs.actions)
      if (a.type == station) out.push_back(a);
    return out;
  }
  const std::vector<LoggedAction>& Actions() const { return squareLogs.actions; }

  SquareLogs squareLogs;
};

}  // namespace coinpath::test
