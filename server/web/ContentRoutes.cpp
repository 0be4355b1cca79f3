// The language, tournament and analytics routes, and the plain pages: the country lookup, the
// avatar pictures and the password-reset page.
#include <cctype>

#include "GeoIp.h"
#include "RouteHelpers.h"

namespace coinpath::web {

namespace {

// Answers the language, tournament and analytics calls and builds the plain HTTP pages. A JSON
// handler that takes input reads the body into a request record, validates it, checks that the
// caller may act for the user, asks store_ and serialises a result record; the first step that
// fails returns its refusal, so nothing later runs. The country, avatar and password-reset
// handlers do without the JSON envelope and return a WebReply built by Text. Time-dependent store
// calls are given NowSeconds() by the handler.
WebReply Text(int status, std::string body, std::string type = "text/plain; charset=utf-8") {
  WebReply r;
  r.status = status;
  r.contentType = std::move(type);
  r.body = std::move(body);
  return r;
}

bool CheckRoom(const std::string& roomId, std::string& why) { return CheckText(roomId, "room_id", 64, false, why); }

// Accepts the shape NewToken produces: 32 bytes are ten groups of three (40 characters) plus two
// bytes (3 characters), 43 without padding. The allowed characters have no meaning in HTML, which
// ResetForm relies on.
bool IsTokenText(std::string_view token) {
  if (token.size() != 43) return false;
  // The cast is needed because isalnum is undefined for negative values, and bytes above 127 are
  // negative where char is signed.
  for (char c : token)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// Escapes the title in both places but inserts content as raw HTML, so callers must escape any
// outside text they put into it.
std::string Page(const std::string& title, const std::string& content) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width, initial-scale=1\"><title>" +
         HtmlEscape(title) +
         "</title><style>body{font-family:sans-serif;max-width:28em;margin:3em auto;padding:0 1em;color:#233}"
         "h1{color:#4C915A}input{display:block;width:100%;margin:.4em 0 1em;padding:.5em;font-size:1em}"
         "button{background:#4C915A;color:#fff;border:0;padding:.7em 1.4em;font-size:1em;border-radius:.4em}"
         ".error{color:#E96434}</style></head><body><h1>" +
         HtmlEscape(title) + "</h1>" + content + "</body></html>";
}

// An empty error gives the form without a message. The token goes into the attribute unescaped, so
// it must have passed IsTokenText first, as it has in both calls from ResetPage.
std::string ResetForm(const std::string& token, const std::string& error) {
  std::string content;
  if (!error.empty()) content += "<p class=\"error\">" + HtmlEscape(error) + "</p>";
  content +=
      "<form method=\"post\" action=\"reset_password\"><input type=\"hidden\" name=\"token\" value=\"" + token +
      "\"><label>New password<input type=\"password\" name=\"password\" minlength=\"6\" maxlength=\"128\" "
      "required></label><label>The same again<input type=\"password\" name=\"confirm\" minlength=\"6\" "
      "maxlength=\"128\" required></label><button type=\"submit\">Set the new password</button></form>";
  return content;
}

}  // namespace

// --- languages ---------------------------------------------------------------------------------

Answer WebService::LangList(const Call&) { return Ok(ToJson(store_.Languages())); }

Answer WebService::LangStrings(const Call& call) {
  GetLangStringsRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  if (!IsLanguageCode(r.lang)) return BadRequest(call.route, "lang: '" + r.lang + "' is not a language code");
  auto items = store_.Strings(r.lang);
  // Only a null result is refused; a language with an empty item list still answers Ok.
  if (!items) return Refuse(200, 404, "no language has the code '" + r.lang + "'");
  return Ok(ToJson(*items));
}

// --- tournaments -------------------------------------------------------------------------------

Answer WebService::TournamentCheck(const Call& call) {
  IsTournamentPlayerRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  // The user_id is whatever the body claims, so this check has to come before the store is read
  // for that user.
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  IsTournamentPlayerResult result;
  // Ids of zero or below skip the lookup and get the same answer as a user without a tournament:
  // false and two empty strings.
  if (auto t = r.user_id > 0 ? store_.CurrentTournament(r.user_id, NowSeconds()) : std::nullopt) {
    result.has_tournament = true;
    result.tournament_name = t->name;
    result.tournament_url = t->url;
  }
  return Ok(ToJson(result));
}

Answer WebService::TournamentGet(const Call& call) {
  CheckTournamentRoomRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  auto round = r.user_id > 0 ? store_.CurrentRound(r.user_id, NowSeconds()) : std::nullopt;
  if (!round) return Refuse(200, 404, "the user has no round to play");
  return Ok(ToJson(CheckTournamentRoomResult{round->playerStatus, round->room}));
}

Answer WebService::TournamentPrevious(const Call& call) {
  PreviousTournamentRoundsRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  PreviousTournamentRoundsResult result;
  if (r.user_id > 0) result.matches = store_.PreviousRounds(r.user_id, NowSeconds());
  return Ok(ToJson(result));
}

Answer WebService::TournamentCanJoin(const Call& call) {
  TournamentCanJoinRoundRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string why;
  if (!CheckRoom(r.room_id, why)) return BadRequest(call.route, why);
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  // The && keeps the store from being asked about ids of zero or below, which simply get false.
  bool canJoin = r.user_id > 0 && store_.CanJoinRound(r.room_id, r.user_id, NowSeconds());
  return Ok(ToJson(TournamentCanJoinRoundResult{canJoin}));
}

Answer WebService::TournamentJoin(const Call& call) {
  TournamentJoinRoundRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string text;
  if (!CheckRoom(r.room_id, text)) return BadRequest(call.route, text);
  // Joining changes stored data, so a missing or zero id is an error here, where the read-only
  // routes answer that nothing was found.
  if (r.user_id <= 0) return BadRequest(call.route, "user_id: must be a user's id");
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  Refusal why;
  // JoinRound gives its own verdict, so no CanJoinRound call precedes it; on failure the reason in
  // why becomes the answer.
  if (!store_.JoinRound(r.room_id, r.user_id, NowSeconds(), why)) return Refuse(why);
  return Ok(ToJson(TournamentJoinRoundResult{}));
}

Answer WebService::TournamentStartMatch(const Call& call) {
  TournamentStartRoundRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string text;
  if (!CheckRoom(r.room_id, text)) return BadRequest(call.route, text);
  // Only a signed-in player of the round may say that its match has started.
  int64_t user = TokenUser(call);
  if (user == 0) return Refuse(401, 401, call.route + ": sign in first (no valid session token)");
  // Tests the token's user, since the request names none. StartRound below is not told who asks,
  // so this is the place where other users are turned away.
  if (!store_.CanJoinRound(r.room_id, user, NowSeconds()))
    return Refuse(403, 403, call.route + ": the user is not a player of an open round '" + r.room_id + "'");
  Refusal why;
  if (!store_.StartRound(r.room_id, NowSeconds(), why)) return Refuse(why);
  return Ok(ToJson(TournamentStartRoundResult{}));
}

// --- analytics ---------------------------------------------------------------------------------

Answer WebService::AnalyticsBatch(const Call& call) {
  AnalyticsBatchRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal)) return refusal;
  std::string why;
  // The device name comes from a header but is stored with the batch, so it is checked like the
  // text of the body.
  if (!CheckText(call.request.Header("device"), "the Device header", 128, false, why) ||
      !CheckText(r.version, "version", 32, true, why))
    return BadRequest(call.route, why);
  // The upper bound also limits the loop below and keeps the later cast of the count to int32_t
  // lossless.
  if (r.entries.empty() || r.entries.size() > 500) return BadRequest(call.route, "entries: one to 500 entries");
  // Every entry is checked before anything is stored, so one bad entry rejects the whole batch. A
  // fault in the second entry is reported with the prefix "entries[1].", counted from zero.
  for (size_t i = 0; i < r.entries.size(); ++i) {
    const AnalyticsEntry& e = r.entries[i];
    if (!CheckOneOf(e.kind, "kind", {"event", "crash", "user"}, why) || !CheckText(e.name, "name", 100, false, why) ||
        !CheckText(e.text, "text", 16384, true, why, true))
      return BadRequest(call.route, "entries[" + std::to_string(i) + "]." + why);
  }
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  store_.AddAnalytics(r, call.request.Header("device"));
  return Ok(ToJson(AnalyticsBatchResult{static_cast<int32_t>(r.entries.size())}));
}

// --- plain pages -------------------------------------------------------------------------------

WebReply WebService::Country(const WebRequest& request) {
  if (request.method != "GET") return Text(405, "use GET\n");
  // An empty configured token closes the route. That test must come first, because
  // ConstantTimeEquals calls two empty strings equal and an empty token in the query would match.
  if (config_.countryToken.empty() || !ConstantTimeEquals(FormValue(request.query, "token"), config_.countryToken))
    return Text(403, "wrong or missing token\n");
  // The default stays in place when there is no GeoIP data or the peer's address is not found in
  // it.
  std::string code = config_.countryDefault;
  if (geoIp_)
    if (auto found = geoIp_->CountryOf(request.peer)) code = *found;
  return Text(200, code + "\n");
}

WebReply WebService::AvatarPicture(const WebRequest& request) {
  if (request.method != "GET") return Text(405, "use GET\n");
  // Relies on the path starting with "/avatars/": the prefix is cut by length alone, and substr
  // throws when the path is shorter.
  std::string name = request.path.substr(std::string("/avatars/").size());
  const std::string suffix = ".png";
  // At least one character must precede ".png", and at most 18: the largest 18-digit number is
  // below the int64 limit of about 9.2e18, so stoll cannot overflow. "42.png" passes and yields
  // 42.
  bool ok = name.size() > suffix.size() && name.size() <= 18 + suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  std::string digits = ok ? name.substr(0, name.size() - suffix.size()) : "";
  // stoll would also take a sign or leading spaces, so anything but digits is ruled out here;
  // "-5.png" gets 404.
  for (char c : digits) ok = ok && c >= '0' && c <= '9';
  if (!ok || digits.empty()) return Text(404, "no such picture\n");
  auto png = store_.AvatarPng(std::stoll(digits));
  if (!png) return Text(404, "no such picture\n");
  return Text(200, std::move(*png), "image/png");
}

WebReply WebService::ResetPage(const WebRequest& request) {
  const char* html = "text/html; charset=utf-8";
  const std::string invalid = Page("Link expired", "<p>This link is not valid any more. Ask the game for a new one.</p>");
  if (request.method == "GET") {
    std::string token = FormValue(request.query, "token");
    // The token has to survive this lookup, because the POST that follows looks it up again.
    if (!IsTokenText(token) || store_.ResetTokenUser(token) == 0) return Text(410, invalid, html);
    return Text(200, Page("Choose a new password", ResetForm(token, "")), html);
  }
  if (request.method != "POST") return Text(405, "use GET or POST\n");
  // Tested before any form value is read, so no fields are taken from a body flagged as oversized.
  if (request.bodyTooLarge) return Text(413, "the form is too large\n");
  std::string token = FormValue(request.body, "token");
  std::string password = FormValue(request.body, "password");
  // Repeated because the POST is a separate request: the token may have lapsed since the form was
  // shown, or the form may never have been fetched.
  if (!IsTokenText(token) || store_.ResetTokenUser(token) == 0) return Text(410, invalid, html);
  std::string why;
  // The first failing rule supplies the message. Lengths count bytes, so three two-byte UTF-8
  // letters already make 6.
  if (password != FormValue(request.body, "confirm")) why = "The two passwords differ.";
  else if (password.size() < 6) why = "The password needs at least 6 characters.";
  else if (password.size() > 128) why = "The password is too long.";
  // The token goes back into the form, so the user can try again with the same link.
  if (!why.empty()) return Text(400, Page("Choose a new password", ResetForm(token, why)), html);
  // Hashing is costly in time and memory by design, so it waits until every cheaper check has
  // passed.
  auto hash = HashPassword(password, config_.passwordCost);
  // The token is handed over once more so that the store can still reject it at the moment of the
  // change, after the slow hash.
  if (!hash || !store_.CompletePasswordReset(token, *hash)) return Text(410, invalid, html);
  return Text(200, Page("Password changed", "<p>Your new password is set. Sign in with it in the game.</p>"), html);
}

}  // namespace coinpath::web
