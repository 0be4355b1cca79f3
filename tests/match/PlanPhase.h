// Gets a match screen past its purchase plans: every player's plan is left empty with Done, as a
// player in a hurry would, until the first turn begins.
#pragma once

#include "events/PurchasePlanWindow.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {

// Returns whether seat 0's first turn began (within `seconds` of game time per plan).
inline bool FinishPlanPhase(App& app, double seconds = 6) {
  auto turnsBegan = [] {
    auto* gm = GameManager::instance();
    return gm && gm->CurrentPlayerScript() && gm->CurrentPlayerScript()->IsMyTurn() &&
           !gm->CurrentPlayerScript()->IsFlipping();
  };
  for (int plans = 0; plans < 5; ++plans) {
    PurchasePlanWindow* plan = nullptr;
    auto planOnScreen = [&] {
      auto* canvas = GameCanvas::instance();
      Node* n = canvas ? canvas->node()->FindOrNull("PurchasePlanWindow") : nullptr;
      plan = n ? n->GetComponent<PurchasePlanWindow>() : nullptr;
      return plan && plan->Ready() && plan->IsCanvasEnabled() && !plan->Done();
    };
    if (!app.RunUntil([&] { return turnsBegan() || planOnScreen(); }, seconds)) return false;
    if (turnsBegan()) return true;
    app.RunFor(0.6);
    if (!plan->DoneButton() || !plan->DoneButton()->Press()) return false;
    app.RunFor(0.8);
  }
  return app.RunUntil(turnsBegan, seconds);
}

}  // namespace coinpath::test
