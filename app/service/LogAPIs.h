// Progress and action logs of a human player's turns, sent to the web service.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "match/Enums.h"

namespace coinpath {

class LogAPIs {
 public:
  virtual ~LogAPIs() = default;
  // The current App's log client; null when the app runs without one (a match opened directly).
  static LogAPIs* instance();

  virtual void LogAction(int playerNum, std::string stationType, int amount, AccountType accountType,
                         float decisionTime, int objID, std::string objCategory, std::string objName,
                         bool isOppurtunity = false, std::string dir = "",
                         std::function<void(bool)> callback = {});
  virtual void LogEndProgress(std::array<int, 5> scores);
  virtual void LogProgress(int steps, int cellID, std::string cellName, int playerNum);
};

}  // namespace coinpath
