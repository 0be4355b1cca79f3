// The platform sign-in's return trip: the web service's sign-in page gives the app a one-time
// code in the link it opens, and the app trades that code for the user's session token. A link
// that only names a user id signs nobody in.
#pragma once

#include <string>

#include "protocol/UserRecords.h"
#include "protocol/WebEnvelope.h"

namespace coinpath {

namespace routes {
// The sign-in page, outside "index.php/" like the other plain pages; the game's setting
// "platform.signInUrl" names it.
inline constexpr const char* kSignInPage = "link/app/tamsa";
inline constexpr const char* kSignInCode = "tamsa/home/signin_code";
}  // namespace routes

// The link the sign-in page opens: kAppLink + "?user_id=" + id + "&code=" + code.
inline constexpr const char* kAppLink = "coinpath://signin";

// A code is 43 characters of the URL-safe base64 alphabet (32 random bytes).
inline bool IsSignInCodeText(const std::string& code) {
  if (code.size() != 43) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

struct SignInCodeRequest {
  int32_t user_id = 0;
  std::string code;
  static constexpr auto Fields() {
    return std::tuple{Field("user_id", &SignInCodeRequest::user_id), Field("code", &SignInCodeRequest::code)};
  }
};
// Accepted: the session token comes in the Session-Token header, as after a sign-in.
using SignInCodeResult = LoginResult;
using SignInCodeResponse = WebResponse<SignInCodeResult>;

}  // namespace coinpath
