// Match screen. The hold-money reward is paid when its popup is prepared.
#include "match/GameCanvas.h"

#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"

namespace coinpath {

GameCanvas* GameCanvas::instance() { return InstanceOf<GameCanvas>(); }

void GameCanvas::Awake() { App::Current().Set(this); }
void GameCanvas::OnDestroy() { App::Current().Clear(this); }

void GameCanvas::ShowWheel(bool) {}
void GameCanvas::ShowPurchasePlan() {}
void GameCanvas::NextPlayer() {}
float GameCanvas::RecalculateScore() { return 0; }
void GameCanvas::ResetTimer(int) {}
void GameCanvas::HoldMoneyTurn(int, int) {}
void GameCanvas::ShowHoldMoney(int, int) {}
void GameCanvas::HideHoldMoney(int) {}
void GameCanvas::UpdatePlayerMoney(int, int) {}
void GameCanvas::UpdateMoneyWindow() {}

void GameCanvas::ShowWindow(CellType) {}

void GameCanvas::ShowPopup(const std::string& name) {
  if (name != "HoldMoneyReward") return;
  auto* gm = GameManager::instance();
  if (gm && gm->CurrentPlayerScript()) gm->CurrentPlayerScript()->HoldMoneyFinished();
}

}  // namespace coinpath
