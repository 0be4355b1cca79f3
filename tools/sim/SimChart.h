// The simulator's chart: a hand-written SVG of money over the turns and of the badges at the
// finish, one colour per strength of computer player.
#pragma once

#include <string>

#include "sim/SimReport.h"

namespace coinpath::sim {

std::string MoneyAndBadgesChart(const Report& report);

}  // namespace coinpath::sim
