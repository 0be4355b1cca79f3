// What the route handlers share: the call being answered, reading a request record from its body,
// and the checks of the values in it. Each check names the field and the reason.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "WebService.h"

namespace coinpath::web {

struct WebService::Call {
  const WebRequest& request;
  std::string route;  // "tamsa/home/login"
  mutable std::optional<int64_t> tokenUser;
};

using Answer = WebService::Answer;

inline Answer Refuse(int http, int64_t code, std::string message) {
  Answer a;
  a.http = http;
  a.status = false;
  a.code = code;
  a.message = std::move(message);
  return a;
}
inline Answer Refuse(const Refusal& why) { return Refuse(why.http, why.code, why.message); }
inline Answer BadRequest(const std::string& route, const std::string& why) { return Refuse(400, 400, route + ": " + why); }

inline Answer Ok(Json result = Json::object()) {
  Answer a;
  a.result = std::move(result);
  return a;
}

// Reads the body as the route's request record: a JSON object that has every key the record
// declares, each of the right type.
template <class R>
bool ReadBody(const WebService::Call& call, R& out, Answer& refusal) {
  Json j = Json::parse(call.request.body, nullptr, false);
  if (j.is_discarded()) {
    refusal = BadRequest(call.route, "the body is not valid JSON");
    return false;
  }
  if (!j.is_object()) {
    refusal = BadRequest(call.route, "the body must be a JSON object");
    return false;
  }
  std::string missing = FirstMissingKey<R>(j);
  if (!missing.empty()) {
    refusal = BadRequest(call.route, "missing key '" + missing + "'");
    return false;
  }
  JsonError error;
  if (!FromJson(j, out, error)) {
    refusal = BadRequest(call.route, error.Describe());
    return false;
  }
  return true;
}

// A text of at most `maxBytes` without control characters (line breaks only where allowed).
inline bool CheckText(const std::string& value, const char* field, size_t maxBytes, bool allowEmpty,
                      std::string& why, bool allowLineBreaks = false) {
  if (!allowEmpty && value.empty()) {
    why = std::string(field) + ": must not be empty";
    return false;
  }
  if (value.size() > maxBytes) {
    why = std::string(field) + ": longer than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  for (unsigned char c : value)
    if ((c < 0x20 && !(allowLineBreaks && (c == '\n' || c == '\r' || c == '\t'))) || c == 0x7f) {
      why = std::string(field) + ": contains a control character";
      return false;
    }
  return true;
}

inline bool CheckRange(int64_t value, const char* field, int64_t low, int64_t high, std::string& why) {
  if (value < low || value > high) {
    why = std::string(field) + ": must be between " + std::to_string(low) + " and " + std::to_string(high);
    return false;
  }
  return true;
}

inline bool CheckOneOf(const std::string& value, const char* field, std::initializer_list<const char*> allowed,
                       std::string& why) {
  for (const char* a : allowed)
    if (value == a) return true;
  why = std::string(field) + ": '" + value + "' is not one of";
  for (const char* a : allowed) why += std::string(" '") + a + "'";
  return false;
}

// A language code, used in file names and keys: lower-case letters, digits, '_' and '-'.
inline bool IsLanguageCode(std::string_view code) {
  if (code.empty() || code.size() > 32) return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

std::string HtmlEscape(std::string_view text);
std::string FormValue(std::string_view form, std::string_view key);

}  // namespace coinpath::web
