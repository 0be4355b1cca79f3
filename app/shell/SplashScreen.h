// The screen cover: a full-screen picture that fades in before a screen is left and out after one
// starts, blocking touches while it covers anything.
#pragma once

#include "platform/Component.h"

namespace coinpath {

class SplashScreen : public Component {
 public:
  float duration = 1;  // seconds of a fade

  // Opacity 0 → 1, touches blocked from the start.
  void SplashIn();
  // Opacity 1 → 0; touches pass again at the end.
  void SplashOut();
  float Opacity() const;
  bool BlocksTouches() const;
  bool IsFading() const { return !fade_.IsDone(); }

 private:
  Routine Fade(bool in);
  void Apply(float opacity, bool block);
  RoutineHandle fade_;
};

}  // namespace coinpath
