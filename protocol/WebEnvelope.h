// The reply envelope every web-service route answers with, and the empty result of routes whose
// answer carries nothing. Each route names its reply after itself (`LoginResponse`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/JsonRecord.h"

namespace coinpath {

struct EmptyResult {
  static constexpr auto Fields() { return std::tuple{}; }
};

// "Status" true when the service did what was asked; "code", "Errors" and "Message" are the
// service's own and the game never acts on them; "Result" is the route's payload.
template <class R>
struct WebResponse {
  bool Status = false;
  int64_t code = 0;
  std::vector<std::string> Errors;
  std::string Message;
  R Result{};
  static constexpr auto Fields() {
    return std::tuple{Field("Status", &WebResponse::Status), Field("code", &WebResponse::code),
                      Field("Errors", &WebResponse::Errors), Field("Message", &WebResponse::Message),
                      Field("Result", &WebResponse::Result)};
  }
};

// The envelope without "Result" (the delete-data answer).
struct WebStatus {
  bool Status = false;
  int64_t code = 0;
  std::vector<std::string> Errors;
  std::string Message;
  static constexpr auto Fields() {
    return std::tuple{Field("Status", &WebStatus::Status), Field("code", &WebStatus::code),
                      Field("Errors", &WebStatus::Errors), Field("Message", &WebStatus::Message)};
  }
};

// The web service's route prefixes, below its base address ("…/index.php/").
namespace routes {
inline constexpr const char* kHome = "tamsa/home/";
inline constexpr const char* kLang = "tamsa/lang/";
inline constexpr const char* kTournament = "tamsa/Tournament/";
inline constexpr const char* kAnalytics = "tamsa/analytics/";
// The header that carries a new session token on sign-in and sign-up answers.
inline constexpr const char* kSessionTokenHeader = "Session-Token";
}  // namespace routes

}  // namespace coinpath
