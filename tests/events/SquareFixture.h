// What the tests of the squares' windows share: opening a square's window on the match screen and
// an online link that records what a deciding device sends (and can say whose turn it is).
#pragma once

#include <string>
#include <vector>

#include "../match/ScreenFixture.h"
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

// A match screen whose current player opens square windows directly.
struct SquareMatch : ScreenMatch {
  using ScreenMatch::ScreenMatch;

  // Opens the window of `type` for the current player and runs until it is on screen.
  template <class W>
  W* Open(CellType type) {
    canvas->ShowWindow(type);
    t->RunFor(0.8);
    return dynamic_cast<W*>(OpenWindow());
  }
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
    for (const auto& a : logs.actions)
      if (a.type == station) out.push_back(a);
    return out;
  }
};

}  // namespace coinpath::test
