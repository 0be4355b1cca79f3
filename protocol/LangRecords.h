// Language records of the web service: the languages it offers and the items of a string table.
#pragma once

#include <string>
#include <vector>

#include "protocol/WebEnvelope.h"

namespace coinpath {

struct Lang {
  std::string id;
  std::string language;
  std::string key;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &Lang::id), Field("language", &Lang::language), Field("key", &Lang::key)};
  }
};

struct LocalizationItem {
  std::string key;
  std::string value;
  static constexpr auto Fields() {
    return std::tuple{Field("key", &LocalizationItem::key), Field("value", &LocalizationItem::value)};
  }
};

using GetLangResponse = WebResponse<std::vector<Lang>>;

struct GetLangStringsRequest {
  std::string lang;
  static constexpr auto Fields() { return std::tuple{Field("lang", &GetLangStringsRequest::lang)}; }
};
using GetLangStringsResponse = WebResponse<std::vector<LocalizationItem>>;

}  // namespace coinpath
