// The web-service client: owns the API parts and runs their requests. The station names used in
// logs and analytics live here too.
#pragma once

#include <string>

#include "match/Enums.h"

namespace coinpath {

class API_Handler {
 public:
  // "Buy", "+150", "+200", "Charity Work", "Challenge", "Luck", "Bills and Profits", "Switch",
  // "Finish"; "" for a square of no kind.
  static std::string CellName(CellType cellType);
};

}  // namespace coinpath
