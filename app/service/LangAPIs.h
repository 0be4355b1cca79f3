// The language part of the web-service client: the offered languages and one language's string
// table, each delivered from the device's cache first ("/GetLangs.json", "/<lang>_LangStrings.json")
// and then from the network, whose accepted answer replaces the cache.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "protocol/LangRecords.h"

namespace coinpath {

class API_Handler;

class LangAPIs {
 public:
  using LangsCallback = std::function<void(std::vector<Lang>)>;
  using StringsCallback = std::function<void(std::map<std::string, std::string>)>;

  LangAPIs() = default;
  explicit LangAPIs(API_Handler* handler) : handler_(handler) {}
  virtual ~LangAPIs() = default;
  // The current App's language client; null when the app runs without the web service.
  static LangAPIs* instance();

  virtual void GetLangs(LangsCallback callback);
  virtual void GetStrings(std::string lang, StringsCallback callback);

  static constexpr const char* kLangsCacheFile = "/GetLangs.json";
  // "/" + lang + "_LangStrings.json"; "" for a code that cannot name a file.
  static std::string StringsCacheFile(const std::string& lang);

  std::string url = "tamsa/lang/";
  LangsCallback getLangCallback;
  StringsCallback getLangStringsCallback;
  std::string lang;

 private:
  API_Handler* handler_ = nullptr;
};

}  // namespace coinpath
