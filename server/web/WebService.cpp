// The route table, the envelope, the caller's rights, and the account routes.
#include "WebService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "RouteHelpers.h"
#include "protocol/UserRecords.h"

namespace coinpath::web {

namespace {

// Turns web requests into replies. Handle serves a few plain pages itself and sends the rest to
// Route, which finds the handler in a table; the handler's Answer is then wrapped by Envelope as
// JSON. Account handlers read the body, check its fields, check the caller's right with Authorised
// where a user id is named, and only then touch the store. Failed sign-ins are counted per e-mail
// in failures_, under its own mutex.
constexpr int kMaxSignInFailures = 10;
constexpr int64_t kSignInWindowSeconds = 15 * 60;

// One row of Route's table: the path without its prefix, the one method it accepts, and the member
// function that answers.
struct RouteEntry {
  const char* route;
  const char* method;
  Answer (WebService::*handler)(const WebService::Call&);
};

// "Errors" is empty on success and holds the message on failure. "Result" is left out when the
// answer has none, and is null when a failed answer carries one.
WebReply Envelope(const Answer& a) {
  Json j = Json::object();
  j["Status"] = a.status;
  j["code"] = a.code;
  j["Errors"] = a.status ? Json::array() : Json::array({a.message});
  j["Message"] = a.message;
  if (a.result) j["Result"] = a.status ? *a.result : Json(nullptr);
  WebReply reply;
  reply.status = a.http;
  // Invalid UTF-8 in a text is replaced instead of making dump throw, so a name or message with
  // broken bytes still gets a reply.
  reply.body = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  reply.headers = a.headers;
  return reply;
}

// Changes ASCII letters only and ignores the locale; bytes of other UTF-8 characters pass through
// unchanged.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return s;
}

// A plausible address: one "@" with text on both sides, a dot in the domain, no spaces.
bool CheckEmail(const std::string& email, std::string& why) {
  if (!CheckText(email, "email", 254, false, why)) return false;
  auto at = email.find('@');
  bool ok = at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos &&
            email.find('.', at + 2) != std::string::npos && email.back() != '.' &&
            email.find(' ') == std::string::npos;
  if (!ok) why = "email: '" + email + "' is not an e-mail address";
  return ok;
}

// Both limits count bytes: lengths of 6 and 128 pass, 5 and 129 do not.
bool CheckPassword(const std::string& password, std::string& why) {
  if (password.size() < 6) {
    why = "password: must have at least 6 characters";
    return false;
  }
  if (password.size() > 128) {
    why = "password: longer than 128 bytes";
    return false;
  }
  return true;
}

void LogLine(const char* level, const std::string& text) {
  std::fprintf(stderr, "coinpath-web level=%s %s\n", level, text.c_str());
}

}  // namespace

// mailQueued may be empty; ResetPassword tests it before the call.
WebService::WebService(Store& store, ServiceConfig config, GeoIp* geoIp, std::function<void()> mailQueued)
    : store_(store), config_(std::move(config)), geoIp_(geoIp), mailQueued_(std::move(mailQueued)) {}

// Every path through here yields a reply: a std::exception from a page or handler is logged with
// its text, while the client gets only a general 500 message.
WebReply WebService::Handle(const WebRequest& request) {
  // The steady clock is not moved by changes of the system time, so the measured duration cannot
  // turn negative.
  auto started = std::chrono::steady_clock::now();
  WebReply reply;
  // Declared outside the try block because the error and access log lines need it as well.
  std::string route = request.path;
  try {
    if (request.path == "/country") {
      reply = Country(request);
    } else if (request.path.rfind("/avatars/", 0) == 0) {
      reply = AvatarPicture(request);
    } else if (request.path == "/index.php/tamsa/home/reset_password") {
      reply = ResetPage(request);
    } else if (request.path == "/link/app/tamsa") {
      reply = SignInPage(request);
    } else if (request.path == "/health") {
      reply = {200, "text/plain; charset=utf-8", "ok\n", {}};
    } else {
      const std::string prefix = "/index.php/";
      // "/index.php/tamsa/home/login" becomes "tamsa/home/login". A path without the prefix is
      // kept whole, so "/login" keeps its slash, matches no row and is answered with 404.
      route = request.path.rfind(prefix, 0) == 0 ? request.path.substr(prefix.size()) : request.path;
      reply = Envelope(Route(Call{request, route, std::nullopt}));
    }
  } catch (const std::exception& e) {
    LogLine("error", "route=" + route + " error=\"" + e.what() + "\"");
    reply = Envelope(Refuse(500, 500, "the service could not complete the request"));
  }
  if (config_.accessLog) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", ms);
    LogLine("info", "method=" + request.method + " route=" + route + " status=" + std::to_string(reply.status) +
                        " ms=" + text);
  }
  return reply;
}

// The path is compared first, then the method, then the body size, so a known route with the wrong
// method gets 405 and not 404. Each path has a single row, which is why the first match can
// decide. A new route needs a row here and a handler with the same signature.
Answer WebService::Route(const Call& call) {
  static const RouteEntry kRoutes[] = {
      {"tamsa/home/create_user", "POST", &WebService::CreateUser},
      {"tamsa/home/login", "POST", &WebService::Login},
      {"tamsa/home/restpass", "POST", &WebService::ResetPassword},
      {"tamsa/home/getPlayerData", "POST", &WebService::UserData},
      {"tamsa/home/update_onesignal", "POST", &WebService::UpdateOneSignal},
      {"tamsa/home/deleteData", "POST", &WebService::DeleteData},
      {"tamsa/home/signin_code", "POST", &WebService::SignInCode},
      {"tamsa/home/start_session", "POST", &WebService::StartSession},
      {"tamsa/home/create_players", "POST", &WebService::CreatePlayers},
      {"tamsa/home/end_session", "POST", &WebService::EndSession},
      {"tamsa/home/log_progress", "POST", &WebService::LogProgress},
      {"tamsa/home/end_progress", "POST", &WebService::LogEndProgress},
      {"tamsa/home/log_action", "POST", &WebService::LogAction},
      {"tamsa/home/log_pl", "POST", &WebService::LogProfitLoss},
      {"tamsa/home/log_plan", "POST", &WebService::LogPurchasePlan},
      {"tamsa/home/log_confidance", "POST", &WebService::LogConfidence},
      {"tamsa/lang/list", "GET", &WebService::LangList},
      {"tamsa/lang/strings", "POST", &WebService::LangStrings},
      {"tamsa/Tournament/check", "POST", &WebService::TournamentCheck},
      {"tamsa/Tournament/get", "POST", &WebService::TournamentGet},
      {"tamsa/Tournament/previous", "POST", &WebService::TournamentPrevious},
      {"tamsa/Tournament/can_join", "POST", &WebService::TournamentCanJoin},
      {"tamsa/Tournament/join", "POST", &WebService::TournamentJoin},
      {"tamsa/Tournament/start_match", "POST", &WebService::TournamentStartMatch},
      {"tamsa/analytics/batch", "POST", &WebService::AnalyticsBatch},
  };
  for (const RouteEntry& e : kRoutes) {
    if (call.route != e.route) continue;
    if (call.request.method != e.method)
      return Refuse(405, 405, call.route + ": use " + e.method + ", not " + call.request.method);
    // Tested before the handler runs, so no handler tries to parse a body over the limit.
    if (call.request.bodyTooLarge)
      return Refuse(413, 413, call.route + ": the body is larger than " + std::to_string(config_.maxBodyBytes) + " bytes");
    return (this->*e.handler)(call);
  }
  return Refuse(404, 404, "no route '" + call.route + "'");
}

// --- the caller --------------------------------------------------------------------------------

int64_t WebService::TokenUser(const Call& call) {
  // The answer is remembered in the call, 0 included, so the store is asked at most once per
  // request.
  if (call.tokenUser) return *call.tokenUser;
  std::string header = call.request.Header("authorization");
  const std::string scheme = "Bearer ";
  int64_t user = 0;
  // The scheme must match exactly, with its capital and its space. A header with nothing after
  // "Bearer " gives 0 without asking the store.
  if (header.size() > scheme.size() && header.compare(0, scheme.size(), scheme) == 0)
    user = store_.UserForToken(header.substr(scheme.size()));
  call.tokenUser = user;
  return user;
}

// Decides whether the caller may act as userId, and fills `refusal` only when the result is false.
// With a token of user 7, userId 7 passes and userId 8 gets 403; without a valid token either one
// gets 401.
bool WebService::Authorised(const Call& call, int64_t userId, Answer& refusal) {
  // An id of 0 means no user is named, so there is nothing to prove. Handlers that need a real
  // user, such as UserData and DeleteData, must refuse 0 before they call this.
  if (userId == 0) return true;
  if (userId < 0) {
    refusal = BadRequest(call.route, "user_id: must not be negative");
    return false;
  }
  int64_t tokenUser = TokenUser(call);
  if (tokenUser == 0) {
    refusal = Refuse(401, 401, call.route + ": user " + std::to_string(userId) + " must sign in (no valid session token)");
    return false;
  }
  if (tokenUser != userId) {
    refusal = Refuse(403, 403, call.route + ": the session token is not user " + std::to_string(userId) + "'s");
    return false;
  }
  return true;
}

// Collects what the store's MayLogFor and EndSession judge by. A token that is not valid does not
// refuse the request here; it only yields user 0.
Caller WebService::CallerOf(const Call& call) {
  Caller c;
  c.device = call.request.Header("device");
  if (!call.request.Header("authorization").empty()) c.tokenUser = TokenUser(call);
  return c;
}

// --- sign-in throttle --------------------------------------------------------------------------

bool WebService::SignInBlocked(const std::string& emailKey) {
  std::lock_guard lock(failuresMutex_);
  auto it = failures_.find(emailKey);
  if (it == failures_.end()) return false;
  if (NowSeconds() - it->second.since > kSignInWindowSeconds) {
    failures_.erase(it);
    return false;
  }
  return it->second.count >= kMaxSignInFailures;
}

// The window runs from the first failure and is not extended by later ones. Login does not call
// this for a blocked attempt, so trying on during the block does not lengthen it.
void WebService::SignInFailed(const std::string& emailKey) {
  std::lock_guard lock(failuresMutex_);
  if (failures_.size() > 100000) failures_.clear();  // a flood of made-up addresses must not grow it without end
  Failures& f = failures_[emailKey];
  // A new entry starts with count 0, which is how it is told from a running one. An expired entry
  // starts over in the same way.
  if (f.count == 0 || NowSeconds() - f.since > kSignInWindowSeconds) f = {0, NowSeconds()};
  ++f.count;
}

void WebService::SignInSucceeded(const std::string& emailKey) {
  std::lock_guard lock(failuresMutex_);
  failures_.erase(emailKey);
}

// --- account routes ----------------------------------------------------------------------------

Answer WebService::CreateUser(const Call& call) {
  CreateUserRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string why;
  if (!CheckEmail(r.email, why) || !CheckPassword(r.password, why) || !CheckText(r.name, "name", 100, true, why) ||
      !CheckText(r.playfab_id, "playfab_id", 128, true, why) || !CheckText(r.language, "language", 32, true, why) ||
      !CheckText(r.version, "version", 32, true, why))
    return BadRequest(call.route, why);
  // Hashed before the store is called, so the store never receives the password itself. No hash
  // means the request is turned away with 503 and no account is made.
  auto hash = HashPassword(r.password, config_.passwordCost);
  if (!hash) return Refuse(503, 503, call.route + ": the service is too busy to create accounts; try again");
  Refusal stored;
  auto id = store_.CreateUser({r.email, r.name, *hash, r.playfab_id, r.language, r.version}, stored);
  if (!id) return Refuse(stored);
  Answer a = Ok(ToJson(CreateUserResult{static_cast<int32_t>(*id)}));
  a.headers.emplace_back(routes::kSessionTokenHeader, store_.IssueToken(*id, config_.tokenLifetimeSeconds));
  return a;
}

// An unknown e-mail and a wrong password get the same reply, and both count as failures.
Answer WebService::Login(const Call& call) {
  LoginRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string why;
  if (!CheckText(r.email, "email", 254, false, why) || !CheckText(r.password, "password", 128, false, why))
    return BadRequest(call.route, why);
  const std::string key = Lower(r.email);
  // Checked before the password is verified, so a blocked e-mail costs no hashing, and even the
  // right password is refused until the window ends.
  if (SignInBlocked(key))
    return Refuse(429, 429, call.route + ": too many failed sign-ins for this e-mail; try again in a few minutes");
  auto login = store_.FindLogin(r.email);
  bool good = login && VerifyPassword(login->passwordHash, r.password);
  // An unknown e-mail has no hash to verify against; this call takes the place of that work at the
  // configured cost.
  if (!login) VerifyNothing(r.password, config_.passwordCost);
  if (!good) {
    SignInFailed(key);
    return Refuse(200, 401, "wrong e-mail or password");
  }
  // A good sign-in clears the count, so earlier mistakes do not add up over time.
  SignInSucceeded(key);
  Answer a = Ok(ToJson(LoginResult{static_cast<int32_t>(login->userId), login->name}));
  a.headers.emplace_back(routes::kSessionTokenHeader, store_.IssueToken(login->userId, config_.tokenLifetimeSeconds));
  return a;
}

// The link is made by joining texts, so publicUrl has to end with a slash. The mail callback runs
// only if the store made a reset.
Answer WebService::ResetPassword(const Call& call) {
  ResetPasswordRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string why;
  if (!CheckEmail(r.email, why)) return BadRequest(call.route, why);
  // The answer is the same whether an account has the address or not, so it tells nobody which
  // addresses have accounts.
  if (store_.CreatePasswordReset(r.email, config_.publicUrl + "index.php/tamsa/home/reset_password?token=",
                                 config_.resetLifetimeSeconds) &&
      mailQueued_)
    mailQueued_();
  Answer a = Ok(ToJson(ResetPasswordResult{}));
  a.message = "if an account has this e-mail, a reset link was sent to it";
  return a;
}

// The stored name is one text and is split at its first space: "Ann Lee Smith" gives "Ann" and
// "Lee Smith". A name without a space becomes the first name, and the last name stays empty.
Answer WebService::UserData(const Call& call) {
  UserDataRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  if (r.user_id <= 0) return BadRequest(call.route, "user_id: must be a user's id");
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  auto profile = store_.Profile(r.user_id);
  if (!profile) return Refuse(200, 404, "no user has the id " + std::to_string(r.user_id));
  UserDataResult result;
  auto space = profile->name.find(' ');
  result.first_name = profile->name.substr(0, space);
  result.last_name = space == std::string::npos ? "" : profile->name.substr(space + 1);
  result.image = profile->imageUrl;
  return Ok(ToJson(result));
}

Answer WebService::UpdateOneSignal(const Call& call) {
  UpdateOneSignalIDRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string why;
  if (r.user_id <= 0) return BadRequest(call.route, "user_id: must be a user's id");
  if (!CheckText(r.onesignal_user, "onesignal_user", 128, false, why)) return BadRequest(call.route, why);
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  store_.SetOneSignal(r.user_id, r.onesignal_user);
  return Ok(ToJson(UpdateOneSignalIDResult{}));
}

// The right is checked before the deletion, and a 404 follows if the store finds no such user.
Answer WebService::DeleteData(const Call& call) {
  DeleteDataRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  if (r.user_id <= 0) return BadRequest(call.route, "user_id: must be a user's id");
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  if (!store_.DeleteUser(r.user_id)) return Refuse(200, 404, "no user has the id " + std::to_string(r.user_id));
  Answer a;
  a.message = "the account and its data were removed";
  // Without a result, Envelope leaves "Result" out of the reply.
  a.result.reset();
  return a;
}

// --- small text helpers ------------------------------------------------------------------------

std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Each input character is replaced once, in a single pass, so the "&" of an added entity is
    // not escaped again. Both kinds of quote are covered, so the text also fits inside a quoted
    // attribute.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// The decoded value of `key` in a form or query text ("a=1&b=x%20y"); "" when absent.
std::string FormValue(std::string_view form, std::string_view key) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  size_t pos = 0;
  // A form ending in "&" leaves pos equal to the size, which gives one last empty pair; the next
  // step goes past the size and ends the loop.
  while (pos <= form.size()) {
    size_t end = form.find('&', pos);
    if (end == std::string_view::npos) end = form.size();
    std::string_view pair = form.substr(pos, end - pos);
    size_t eq = pair.find('=');
    // Keys are compared as they stand, without decoding, and the first match wins. A pair without
    // "=" counts as a key with an empty value.
    if (pair.substr(0, eq) == key) {
      std::string value;
      std::string_view raw = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
      // "+" becomes a space and "%20" becomes 2 * 16 + 0 = 32, also a space. A "%" without two hex
      // digits after it is kept as it is, so "5%" stays "5%".
      for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '+') value += ' ';
        else if (raw[i] == '%' && i + 2 < raw.size() && hex(raw[i + 1]) >= 0 && hex(raw[i + 2]) >= 0) {
          value += static_cast<char>(hex(raw[i + 1]) * 16 + hex(raw[i + 2]));
          i += 2;
        } else value += raw[i];
      }
      return value;
    }
    pos = end + 1;
  }
  return "";
}

}  // namespace coinpath::web
