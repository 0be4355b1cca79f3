// In-match tutorial.
#include "events/OnboardingInGameWindow.h"

#include "match/GameCanvas.h"
#include "platform/App.h"

namespace coinpath {

OnboardingInGameWindow* OnboardingInGameWindow::instance() { return InstanceOf<OnboardingInGameWindow>(); }
void OnboardingInGameWindow::Awake() { App::Current().Set(this); }
void OnboardingInGameWindow::OnDestroy() { App::Current().Clear(this); }

void OnboardingInGameWindow::ShowIntroduction() {
  if (auto* canvas = GameCanvas::instance()) canvas->ShowPurchasePlan();
}
void OnboardingInGameWindow::ShowWheelHint() {}
void OnboardingInGameWindow::ResetTurn() {}
void OnboardingInGameWindow::CheckOnboarding(CellType) {}
void OnboardingInGameWindow::HideIfShown() {}

}  // namespace coinpath
