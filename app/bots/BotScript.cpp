// Bot driver.
#include "bots/BotScript.h"

namespace coinpath {

void BotScript::SpinWheel() {}

}  // namespace coinpath
