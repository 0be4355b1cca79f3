// The driver of a computer player: presses the controls a person would press.
#pragma once

#include "platform/Component.h"

namespace coinpath {

class BotScript : public Component {
 public:
  // Spins the wheel for the bot after a second.
  void SpinWheel();
};

}  // namespace coinpath
