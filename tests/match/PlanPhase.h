// Gets a match screen past its purchase plans: every player's plan is left empty with Done, as a
// player in a hurry would, until the first turn begins.
#pragma once

#include "events/OnboardingInGameWindow.h"
#include "events/PurchasePlanWindow.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {

// Taps the mentor's bubble away (Training matches open with it, and it comes back over the plan),
// as a player would: one tap at the centre of the screen per step on show.
inline void TapTutorialAway(App& app) {
  for (int taps = 0; taps < 6; ++taps) {
    auto* tutorial = OnboardingInGameWindow::instance();
    if (!tutorial || !tutorial->IsShown()) return;
    ui::EventSystem::Get().Tap({ui::Screen().width * 0.5f, ui::Screen().height * 0.5f});
    app.RunFor(0.5);
  }
}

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
    auto tutorialOnScreen = [] {
      auto* tutorial = OnboardingInGameWindow::instance();
      return tutorial && tutorial->IsShown();
    };
    if (!app.RunUntil([&] { return turnsBegan() || planOnScreen() || tutorialOnScreen(); }, seconds))
      return false;
    TapTutorialAway(app);
    if (!app.RunUntil([&] { return turnsBegan() || planOnScreen(); }, seconds)) return false;
    if (turnsBegan()) return true;
    app.RunFor(0.6);
    TapTutorialAway(app);
    if (!plan->DoneButton() || !plan->DoneButton()->Press()) return false;
    app.RunFor(0.8);
  }
  return app.RunUntil(turnsBegan, seconds);
}

}  // namespace coinpath::test
