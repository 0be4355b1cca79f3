// The platform sign-in: a page where a player signs in with e-mail and password and gets a link
// back into the game carrying a one-time code, and the route where the game trades that code for
// the user's session token. The code, not the user id in the link, is what signs a player in.
#include "RouteHelpers.h"
#include "protocol/SignInCodeRecords.h"

namespace coinpath::web {

namespace {

// Every page of the sign-in goes through here, the refusals included, so none can miss the headers
// set below.
WebReply Html(int status, std::string body) {
  WebReply r;
  r.status = status;
  r.contentType = "text/html; charset=utf-8";
  r.body = std::move(body);
  // The answer may carry a code: never kept by a cache, never sent on as a referrer.
  r.headers = {{"Cache-Control", "no-store"}, {"Referrer-Policy", "no-referrer"}};
  return r;
}

// The title is escaped here, in both places it appears, so callers pass it as plain text; a user's
// name may be part of it. The content and head go in as they are, so whoever builds them must
// escape every value from outside first.
std::string SignInPageHtml(const std::string& title, const std::string& content, const std::string& head = "") {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width, initial-scale=1\">" +
         head + "<title>" + HtmlEscape(title) +
         "</title><style>body{font-family:sans-serif;max-width:28em;margin:3em auto;padding:0 1em;color:#233}"
         "h1{color:#4C915A}input{display:block;width:100%;margin:.4em 0 1em;padding:.5em;font-size:1em}"
         "button,a.open{display:inline-block;background:#4C915A;color:#fff;border:0;padding:.7em 1.4em;"
         "font-size:1em;border-radius:.4em;text-decoration:none}.error{color:#E96434}"
         "code{word-break:break-all}</style></head><body><h1>" +
         HtmlEscape(title) + "</h1>" + content + "</body></html>";
}

// An empty error leaves the paragraph out. The e-mail is filled in again after a failed attempt,
// escaped because it sits inside an attribute; the password is never sent back. The lengths 254
// and 128 match the checks in SignInPage, which still has to make them because a client can ignore
// maxlength.
std::string SignInForm(const std::string& email, const std::string& error) {
  std::string content;
  if (!error.empty()) content += "<p class=\"error\">" + HtmlEscape(error) + "</p>";
  content +=
      "<form method=\"post\" action=\"tamsa\"><label>E-mail<input type=\"email\" name=\"email\" maxlength=\"254\" "
      "required value=\"" +
      HtmlEscape(email) +
      "\"></label><label>Password<input type=\"password\" name=\"password\" maxlength=\"128\" required></label>"
      "<button type=\"submit\">Sign in and return to the game</button></form>";
  return content;
}

}  // namespace

WebReply WebService::SignInPage(const WebRequest& request) {
  const std::string title = "Sign in to Coinpath";
  if (request.method == "GET") return Html(200, SignInPageHtml(title, SignInForm("", "")));
  if (request.method != "POST") return Html(405, SignInPageHtml(title, "<p>Use the form.</p>"));
  // This must come before the fields are read, since a body over the limit is not a form to be
  // parsed.
  if (request.bodyTooLarge) return Html(413, SignInPageHtml(title, "<p>The form is too large.</p>"));
  const std::string email = FormValue(request.body, "email");
  const std::string password = FormValue(request.body, "password");
  std::string why;
  // Both lengths are bounded before the values reach the failure count, the database or the
  // password hash. The reason in why is not shown; the page gives one fixed sentence.
  if (!CheckText(email, "email", 254, false, why) || !CheckText(password, "password", 128, false, why))
    return Html(400, SignInPageHtml(title, SignInForm("", "Type your e-mail and your password.")));
  std::string key = email;
  for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // A blocked address is turned away before the lookup and the costly password check, even if the
  // password is right.
  if (SignInBlocked(key))
    return Html(429, SignInPageHtml(title, SignInForm(email, "Too many failed sign-ins. Try again in a few minutes.")));
  auto login = store_.FindLogin(email);
  // The && keeps login from being read when no account was found.
  bool good = login && VerifyPassword(login->passwordHash, password);
  // An unknown address costs a password computation too; without it the quicker answer would tell
  // which addresses have accounts. The message below is the same for both cases for that reason.
  if (!login) VerifyNothing(password, config_.passwordCost);
  if (!good) {
    SignInFailed(key);
    return Html(401, SignInPageHtml(title, SignInForm(email, "Wrong e-mail or password.")));
  }
  SignInSucceeded(key);
  // The code is issued only after the password has been accepted, and its lifetime is in seconds.
  const std::string code = store_.IssueSignInCode(login->userId, config_.signInCodeLifetimeSeconds);
  const std::string link = config_.appLink + "?user_id=" + std::to_string(login->userId) + "&code=" + code;
  const std::string shown = HtmlEscape(link);
  // The escaped link is used three times: in the button, in the command to type and in the
  // refresh, which opens the game at once. In the command the single quotes keep a shell from
  // cutting the link at its &. Minutes are rounded down, so 600 seconds show as 10 and 90 as 1.
  return Html(200, SignInPageHtml("Welcome back, " + login->name,
                                  "<p>You are signed in. Open the game to carry on.</p><p><a class=\"open\" href=\"" +
                                      shown +
                                      "\">Open Coinpath</a></p><p>If the game does not open by itself, run:<br>"
                                      "<code>coinpath --deeplink '" +
                                      shown + "'</code></p><p>The link works once, within " +
                                      std::to_string(config_.signInCodeLifetimeSeconds / 60) + " minutes.</p>",
                                  "<meta http-equiv=\"refresh\" content=\"0;url=" + shown + "\">"));
}

Answer WebService::SignInCode(const Call& call) {
  SignInCodeRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  // The form of the id and the code is checked before the store is asked, because redeeming spends
  // a code even when it fails; a malformed request leaves it unspent.
  if (r.user_id <= 0) return BadRequest(call.route, "user_id: must be a user's id");
  if (!IsSignInCodeText(r.code)) return BadRequest(call.route, "code: not a sign-in code");
  // The refusal travels with HTTP status 200 and carries 401 inside the answer. One message covers
  // every cause, so the caller does not learn which applied.
  if (!store_.RedeemSignInCode(r.code, r.user_id))
    return Refuse(200, 401, "the sign-in code is not valid (unknown, used, expired or another user's)");
  auto profile = store_.Profile(r.user_id);
  if (!profile) return Refuse(200, 404, "no user has the id " + std::to_string(r.user_id));
  Answer a = Ok(ToJson(SignInCodeResult{r.user_id, profile->name}));
  // The session token goes out in a header, not in the JSON body, and is issued last, once nothing
  // can refuse the request any more.
  a.headers.emplace_back(routes::kSessionTokenHeader, store_.IssueToken(r.user_id, config_.tokenLifetimeSeconds));
  return a;
}

}  // namespace coinpath::web
