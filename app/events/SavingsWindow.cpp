// The challenge's savings panel.
#include "events/EventWindowKit.h"
#include "events/SavingsWindow.h"

#include <algorithm>

#include "events/ChallengeWindow.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameManager.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath {

using eventkit::At;
using eventkit::Now;
using eventkit::PlaySFX;

namespace {


}  // namespace

// Lets the player choose how much of a prize goes to savings and hands the figure to the challenge
// window above it. SetWindow supplies the prize, which caps the choice, and Show records whose
// turn it is and starts the clock. A button press clamps the amount, redraws text and preview,
// then relays it; a relayed amount takes the same path without the sound or another relay.
// Confirming and cancelling both end in SaveAmount.
void SavingsWindow::AfterAwake() {
  Node* n = node();
  pointsText = At<ui::Text>(n, "Panel/PointsText");
  savingPointsText = At<ui::Text>(n, "Panel/SavingPointsText");
  const std::pair<const char*, void (SavingsWindow::*)()> controls[] = {{"Panel/Increase", &SavingsWindow::IncreasePoints},
                                                                        {"Panel/Decrease", &SavingsWindow::DecreasePoints},
                                                                        {"Panel/AddToSavings", &SavingsWindow::AddToSavings},
                                                                        {"Panel/Cancel", &SavingsWindow::Cancel}};
  for (auto [path, action] : controls)
    if (auto* b = At<ui::Button>(n, path)) b->onClick.AddListener([this, action] { (this->*action)(); });
  increaseButton_ = At<ui::Button>(n, "Panel/Increase");
  addToSavingsButton_ = At<ui::Button>(n, "Panel/AddToSavings");
}

void SavingsWindow::OnReuse() {
  Window::OnReuse();
  totalPoints = savingPoints = 0;
  decisionTime = 0;
}

void SavingsWindow::Show() {
  // The nearest ancestor with the component wins, and the pointer is kept, so later shows skip the
  // climb.
  if (!challengeWindow)
    for (Node* up = node()->Parent(); up && !challengeWindow; up = up->Parent())
      challengeWindow = up->GetComponent<ChallengeWindow>();
  if (auto* gm = GameManager::instance()) {
    isOnline = gm->playMode == PlayMode::Online;
    auto* link = OnlineWindowLink::instance();
    isMyTurn = link ? link->IsMyTurn() : gm->IsMyTurn();
  }
  Window::Show();
  // Holds the start time until AddToSavings turns it into elapsed time: shown at 12, confirmed at
  // 15, it becomes 3.
  decisionTime = Now();
}

void SavingsWindow::SetWindow(int totPoints) {
  totalPoints = totPoints;
  savingPoints = 0;
  if (pointsText)
    pointsText->text = Tr("points") + "  <color=#FDE582>" + LocalizeNumbers::LocalizeNumber(totalPoints) + "</color>";
  if (savingPointsText) savingPointsText->text = LocalizeNumbers::LocalizeNumber(0);
}

void SavingsWindow::Step(int by) {
  PlaySFX(SFXType::ClickExtra);
  // With a prize of 25, three increases give 10, 20 and 25, and one decrease then gives 15. The
  // clamp needs a prize of at least 0.
  savingPoints = std::clamp(savingPoints + by, 0, totalPoints);
  UpdatePointsText(savingPoints);
  RelayAction("RPC_ChangeSavingsAmount", {int32_t{savingPoints}});
}

void SavingsWindow::IncreasePoints() { Step(10); }
void SavingsWindow::DecreasePoints() { Step(-10); }

void SavingsWindow::UpdatePointsText(int amount) {
  if (savingPointsText) savingPointsText->text = LocalizeNumbers::LocalizeNumber(amount);
  if (challengeWindow) challengeWindow->UpdateProfile(amount);
}

void SavingsWindow::RPC_ChangeSavingsAmount(int amount) {
  // The bound is this device's own totalPoints, so SetWindow must have run here too; before that,
  // any amount becomes 0.
  savingPoints = std::clamp(amount, 0, totalPoints);
  UpdatePointsText(savingPoints);
}

void SavingsWindow::AddToSavings() {
  if (isMyTurn && savingPoints > 0) decisionTime = Now() - decisionTime;
  if (challengeWindow) challengeWindow->SaveAmount(savingPoints);
}

// Clears the text and the preview, then passes an explicit 0, so the amount still held in
// savingPoints plays no part.
void SavingsWindow::Cancel() {
  UpdatePointsText(0);
  if (challengeWindow) challengeWindow->SaveAmount(0);
}

}  // namespace coinpath
