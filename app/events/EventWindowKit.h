// Small helpers the board events' windows share: a sound effect, an optional child's component
// (the runtime's At), a text written only when it changes (which keeps its picture), hiding a
// panel that is showing, and an amount with its coin.
#pragma once

#include <string>

#include "events/Window.h"
#include "localisation/LocalizationManager.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath::eventkit {

using coinpath::PlaySFX;

using coinpath::At;

inline void Write(ui::Text* t, const std::string& value) {
  if (t && t->text != value) t->text = value;
}

inline void HideIfShown(Window* w) {
  if (w && (w->startedShowing || w->IsCanvasEnabled())) w->Hide();
}

// The game time in seconds, as the windows time a player's decision.
inline float Now() { return static_cast<float>(Time::time()); }

inline std::string Coins(int amount) { return "<sprite=0> " + LocalizeNumbers::LocalizeNumber(amount); }

}  // namespace coinpath::eventkit
