// The in-match tutorial of Training matches.
#pragma once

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

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath
