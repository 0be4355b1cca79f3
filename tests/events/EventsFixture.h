// A Family match with its interface for the board events' windows: a log stand-in that keeps every
// field of an action (opportunity flag and completion callback included), a stand-in for the
// online screen's link, helpers to open a square's window and set the current player's money, and
// a window's look node by node, to compare a kept window taken back with a new one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../match/ScreenFixture.h"
#include "events/OnlineWindowLink.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace coinpath::test {

struct FullAction {
  int playerNum;
  std::string type;
  int amount;
  AccountType account;
  int objID;
  std::string category;
  std::string name;
  bool opportunity;
};

class FullLogs : public RecordingLogs {
 public:
  void LogAction(int playerNum, std::string type, int amount, AccountType account, float decisionTime, int objID,
                 std::string category, std::string name, bool opportunity, std::string dir,
                 std::function<void(bool)> callback) override {
    full.push_back({playerNum, type, amount, account, objID, category, name, opportunity});
    RecordingLogs::LogAction(playerNum, type, amount, account, decisionTime, objID, category, name, opportunity, dir, {});
    if (callback) callback(acceptActions);
  }
  void LogProfitLoss(int house, int car, int mobile, int business, int charity, int books, int total) override {
    profitLoss.push_back({house, car, mobile, business, charity, books, total});
  }
  void LogConfidence(int playerNum, ConfidenceLevel level) override { confidence.push_back({playerNum, level}); }
  // The action types in order, for comparing whole sequences.
  std::vector<std::string> Types() const {
    std::vector<std::string> out;
    for (const auto& a : full) out.push_back(a.type);
    return out;
  }
  const FullAction* Last(const std::string& type) const {
    for (auto it = full.rbegin(); it != full.rend(); ++it)
      if (it->type == type) return &*it;
    return nullptr;
  }
  std::vector<FullAction> full;
  std::vector<std::array<int, 7>> profitLoss;
  std::vector<std::pair<int, ConfidenceLevel>> confidence;
  bool acceptActions = true;
};

// Stands in for the online screen: who decides, the current window, and what was relayed.
class StandInLink : public OnlineWindowLink {
 public:
  bool IsMyTurn() const override { return myTurn; }
  void SetCurrentWindow(Window& w) override { current.push_back(&w); }
  void RelayAction(Window&, const std::string& call, const std::vector<RelayArg>& args) override {
    relayed.push_back({call, args});
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& r : relayed) out.push_back(r.first);
    return out;
  }
  bool myTurn = true;
  std::vector<Window*> current;
  std::vector<std::pair<std::string, std::vector<RelayArg>>> relayed;
};

// A window as a player sees it, one line a node in tree order: its activity, and each widget's
// picture, tint, text, switch, touchability and surface (animated poses left out); what a hidden
// surface holds is filled before it shows, so it is left out too.
inline std::vector<std::string> Look(const Node* n, const std::string& path = "") {
  const std::string here = path + "/" + n->Name();
  std::ostringstream line;
  line << here << (n->ActiveSelf() ? " on" : " off");
  auto tint = [&](const Color& c) { line << " (" << c.r << "," << c.g << "," << c.b << "," << c.a << ")"; };
  for (const auto& c : n->Components()) {
    if (auto* image = ComponentAs<ui::Image>(c.get())) line << " image " << image->sprite.name, tint(image->color);
    if (auto* text = ComponentAs<ui::Text>(c.get())) line << " text '" << text->text << "'", tint(text->color);
    if (auto* toggle = ComponentAs<ui::Toggle>(c.get())) line << (toggle->isOn ? " toggle on" : " toggle off");
    if (auto* control = ComponentAs<ui::Selectable>(c.get())) line << (control->interactable ? " touchable" : " locked");
    if (auto* canvas = ComponentAs<ui::Canvas>(c.get())) line << (canvas->enabled() ? " drawn" : " hidden");
    if (auto* group = ComponentAs<ui::CanvasGroup>(c.get())) line << " alpha " << group->alpha;
    if (auto* window = ComponentAs<Window>(c.get())) line << (window->startedShowing ? " showing" : " not showing");
  }
  std::vector<std::string> look{line.str()};
  if (auto* surface = n->GetComponent<ui::Canvas>(); surface && !surface->enabled()) return look;
  for (const auto& child : n->Children()) {
    auto below = Look(child.get(), here);
    look.insert(look.end(), below.begin(), below.end());
  }
  return look;
}

// A kept window taken back looks, node by node, as `fresh` (a new one for the same player) does.
inline void ExpectSameLook(const Node* kept, const Node* fresh) {
  const auto keptLook = Look(kept), freshLook = Look(fresh);
  ASSERT_EQ(keptLook.size(), freshLook.size());
  for (size_t i = 0; i < keptLook.size(); ++i) EXPECT_EQ(keptLook[i], freshLook[i]);
}

struct EventMatch : ScreenMatch {
  explicit EventMatch(std::string language = "english", std::array<bool, 4> seats = {true, true, false, false})
      : ScreenMatch(PlayMode::Family, seats, std::move(language)) {
    t->Clear<LogAPIs>(&logs);
    t->Set<LogAPIs>(&full);
    BeginTurns();
  }
  ~EventMatch() {
    if (linked) OnlineWindowLink::Unregister(&link);
    t->Clear<LogAPIs>(&full);
  }
  // Plays the match as an online one on this device: `deciding` says whether it has the turn.
  void GoOnline(bool deciding) {
    gm().playMode = PlayMode::Online;
    link.myTurn = deciding;
    if (!linked) OnlineWindowLink::Register(&link);
    linked = true;
  }
  PlayerInventory* Inv() { return Current()->Inventory(); }
  void SetMoney(int cash, int savings) {
    Inv()->playerCash = cash;
    Inv()->playerSavings = savings;
  }
  // Opens a square's window through the screen and runs until it is on screen.
  template <class W>
  W* Open(CellType type, double seconds = 1.0) {
    canvas->ShowWindow(type);
    t->RunFor(seconds);
    return dynamic_cast<W*>(OpenWindow());
  }
  bool TurnPassed(PlayerScript* seat) {
    return t->RunUntil([&] { return CurrentReady() && Current() != seat; }, 6);
  }

  FullLogs full;
  StandInLink link;
  bool linked = false;
};

}  // namespace coinpath::test
