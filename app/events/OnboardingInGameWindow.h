// The in-match tutorial of Training matches.
#pragma once

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class OnboardingInGameWindow : public Component {
 public:
  static OnboardingInGameWindow* instance();
  // The introduction; closing it opens the purchase-plan phase.
  void ShowIntroduction();
  void ShowWheelHint();
  // Clears what the tutorial remembers of the current turn.
  void ResetTurn();
  // The hint of a square's window, shown once per match.
  void CheckOnboarding(CellType type);
  // Takes a hint off the screen when one is showing (its window closed).
  void HideIfShown();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath
