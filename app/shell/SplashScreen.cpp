// The cover's fades.
#include "shell/SplashScreen.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"

namespace coinpath {

// Runs each fade as a routine that moves the opacity a little every frame and writes it to the
// canvas parts through Apply. Both directions share one handle, and the running fade is stopped
// first, or two routines would write opposite values. A new fade starts from its own end value,
// not from the current opacity.
void SplashScreen::SplashIn() {
  fade_.Stop();
  fade_ = StartRoutine(Fade(true));
}

void SplashScreen::SplashOut() {
  fade_.Stop();
  fade_ = StartRoutine(Fade(false));
}

float SplashScreen::Opacity() const {
  auto* group = GetComponent<ui::CanvasGroup>();
  return group ? group->alpha : 0;
}

bool SplashScreen::BlocksTouches() const {
  auto* raycaster = GetComponent<ui::GraphicRaycaster>();
  auto* group = GetComponent<ui::CanvasGroup>();
  return raycaster && raycaster->enabled() && group && group->blocksRaycasts;
}

void SplashScreen::Apply(float opacity, bool block) {
  if (auto* group = GetComponent<ui::CanvasGroup>()) {
    group->alpha = opacity;
    group->blocksRaycasts = block;
  }
  if (auto* canvas = GetComponent<ui::Canvas>()) canvas->SetEnabled(opacity > 0 || block);
  if (auto* raycaster = GetComponent<ui::GraphicRaycaster>()) raycaster->SetEnabled(block);
}

Routine SplashScreen::Fade(bool in) {
  float opacity = in ? 0.0f : 1.0f;
  Apply(opacity, true);
  // Opacity change per second. A duration of 0 gives a huge step, so the first frame with time
  // passed ends the fade.
  const float step = duration > 0 ? 1.0f / duration : 1e9f;
  while (in ? opacity < 1 : opacity > 0) {
    co_await NextFrame();
    opacity = std::clamp(opacity + (in ? 1 : -1) * Time::deltaTime() * step, 0.0f, 1.0f);
    Apply(opacity, true);
  }
  // A finished fade-in goes on blocking touches; a finished fade-out switches canvas and raycaster
  // off.
  Apply(in ? 1.0f : 0.0f, in);
}

}  // namespace coinpath
