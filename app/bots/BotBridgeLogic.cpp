// Bridge crossing of the computer players.
#include "bots/BotBridgeLogic.h"

#include "bots/BotScript.h"
#include "events/BridgeWindow.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/Log.h"

namespace coinpath {

// Every strength runs the same routine, Cross, which ends at once when the cast finds another kind
// of window and otherwise presses one of the two buttons after a pause.
Routine BotBridgeLogic::PlayEase(Window* window) { return Cross(dynamic_cast<BridgeWindow*>(window)); }
Routine BotBridgeLogic::PlayMedium(Window* window) { return Cross(dynamic_cast<BridgeWindow*>(window)); }
Routine BotBridgeLogic::PlayHard(Window* window) { return Cross(dynamic_cast<BridgeWindow*>(window)); }

Routine BotBridgeLogic::Cross(BridgeWindow* window) {
  if (!window) co_return;
  Debug::Log("Bridge");
  co_await Wait(1.0);
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  // Without a game manager or a current seat this is false, so the bot goes back.
  const bool forward = seat && seat->UsedStepBackward;
  BotScript::Press(forward ? window->ForwardButton() : window->BackwardButton());
}

}  // namespace coinpath
