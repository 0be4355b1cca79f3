// Chance-card answers of the three strengths.
#include "bots/BotChanceLogic.h"

#include "bots/BotScript.h"
#include "events/ChanceWindow.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Selectable.h"

namespace coinpath {

namespace {

// Answers a chance card by reading which of the window's buttons are on screen, so the card itself
// decides what can be chosen. The public methods cast the window and start a routine; any other
// kind of window gives a null pointer, and the routine ends at once. Easy has its own loop, while
// medium and hard share PlayStrong and differ only in a flag. Each routine waits first and then
// presses at most one button.
bool Shown(ui::Button* button) { return button && button->node() && button->node()->ActiveInHierarchy(); }

bool HoldingMoney() {
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  return seat && seat->holdingMoney;
}

}  // namespace

Routine BotChanceLogic::PlayEase(Window* w) {
  auto* window = dynamic_cast<ChanceWindow*>(w);
  if (!window) co_return;
  co_await Wait(2.0);
  for (ui::Button* button : {window->OkButton(), window->WalletButton(), window->SavingsButton()})
    if (Shown(button)) {
      BotScript::Press(button);
      co_return;
    }
}

Routine BotChanceLogic::PlayMedium(Window* window) { return PlayStrong(dynamic_cast<ChanceWindow*>(window), true); }

Routine BotChanceLogic::PlayHard(Window* window) { return PlayStrong(dynamic_cast<ChanceWindow*>(window), false); }

// With `drawForHold` the draw gives 0 to 99 and holding needs 26 or more, so 74 draws out of 100
// hold. Without the flag no number is drawn.
Routine BotChanceLogic::PlayStrong(ChanceWindow* window, bool drawForHold) {
  if (!window) co_return;
  co_await Wait(1.0);
  if (Shown(window->OkButton())) {
    BotScript::Press(window->OkButton());
  } else if (Shown(window->WalletButton())) {
    // The draw comes last, so it is made only when holding is possible at all.
    const bool hold = !HoldingMoney() && Shown(window->HoldButton()) && (!drawForHold || Random::Range(0, 100) > 25);
    BotScript::Press(hold ? window->HoldButton() : window->WalletButton());
  } else if (Shown(window->SavingsButton())) {
    BotScript::Press(window->SavingsButton());
  }
}

}  // namespace coinpath
