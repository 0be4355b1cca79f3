// Play sessions on the web service: start, players, end with the ranking.
#pragma once

#include <vector>

#include "match/Enums.h"

namespace coinpath {

class SessionAPIs {
 public:
  virtual ~SessionAPIs() = default;
  static SessionAPIs* instance();
  virtual void EndSession(std::vector<int> ranksList, PlayMode playMode, bool forceEnd);
};

}  // namespace coinpath
