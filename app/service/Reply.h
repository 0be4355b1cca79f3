// Reading a web-service answer by the acceptance rule: a reply counts only when its text is not
// empty, parses as the route's reply record and says "Status": true.
#pragma once

#include <optional>
#include <string_view>

#include "protocol/JsonRecord.h"

namespace coinpath {

template <class Response>
std::optional<Response> ReadAccepted(std::string_view text, JsonError* error = nullptr) {
  if (text.empty()) return std::nullopt;
  Response r;
  if (!FromJsonText(text, r, error) || !r.Status) return std::nullopt;
  return r;
}

}  // namespace coinpath
