// The language part of the web-service client: the offered languages and one language's string
// table, each delivered from the device's cache first and then from the network.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "protocol/LangRecords.h"

namespace coinpath {

class LangAPIs {
 public:
  virtual ~LangAPIs() = default;
  // The current App's language client; null when the app runs without the web service.
  static LangAPIs* instance();

  virtual void GetLangs(std::function<void(std::vector<Lang>)> callback);
  virtual void GetStrings(std::string lang, std::function<void(std::map<std::string, std::string>)> callback);
};

}  // namespace coinpath
