// The session and turn-log routes: a session started by a device, its players registered by the
// devices that play them, and the logs of each player's turns, accepted only from that device.
#include <cmath>

#include "RouteHelpers.h"
#include "Crypto.h"

namespace coinpath::web {

namespace {

// Turns session and turn-log requests into store calls. Each route reads its body into a typed
// record, requires a Device header and checks the values before the store is touched; the first
// failure becomes the reply. Starting a session and creating players also ask Authorised about the
// user ids given. Most logs share StoreLog, which picks the record's Checked overload and calls a
// given Store method, while LogProgress has its own path because it returns an id. Refusals from
// the store itself go back through Refuse.
constexpr size_t kMaxAvatarBytes = 2u * 1024u * 1024u;

// Fills refusal only on failure. Header returns an empty string for a missing header, so a missing
// one and an empty one are refused alike.
bool CheckDevice(const WebService::Call& call, Answer& refusal) {
  std::string why;
  if (!CheckText(call.request.Header("device"), "the Device header", 128, false, why)) {
    refusal = BadRequest(call.route, why);
    return false;
  }
  return true;
}

bool IsPng(const std::string& bytes) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // compare is given the length 8 so that exactly the signature's bytes count, without the
  // literal's closing zero. A file holding nothing but the signature is refused. Only the start is
  // examined, not the picture data.
  return bytes.size() > 8 && bytes.compare(0, 8, kSignature, 8) == 0;
}

}  // namespace

Answer WebService::StartSession(const Call& call) {
  StartSessionRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal) || !CheckDevice(call, refusal)) return refusal;
  std::string why;
  if (!CheckOneOf(r.type, "type", {"Training", "Family", "Online"}, why) ||
      !CheckText(r.room_id, "room_id", 64, true, why) || !CheckText(r.version, "version", 32, true, why))
    return BadRequest(call.route, why);
  if (!Authorised(call, r.user_id, refusal)) return refusal;
  return Ok(ToJson(StartSessionResult{static_cast<int32_t>(store_.StartSession(r, CallerOf(call)))}));
}

Answer WebService::CreatePlayers(const Call& call) {
  CreatePlayersRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal) || !CheckDevice(call, refusal)) return refusal;
  if (r.players.empty() || r.players.size() > 4) return BadRequest(call.route, "players: one to four players");
  // Runs parallel to r.players: a player without a picture adds an empty string, so that the
  // indexes stay matched.
  std::vector<std::string> images;
  for (size_t i = 0; i < r.players.size(); ++i) {
    const SessionPlayer& p = r.players[i];
    const std::string at = "players[" + std::to_string(i) + "].";
    std::string why;
    if (!CheckRange(p.player_no, "player_no", 0, 3, why) || !CheckText(p.name, "name", 100, true, why) ||
        !CheckText(p.version, "version", 32, true, why))
      return BadRequest(call.route, at + why);
    // Checked for each player, since one request may name several users. Nothing has been stored
    // yet, so a refusal for a later player leaves no earlier one behind.
    if (!Authorised(call, p.user_id, refusal)) return refusal;
    std::string png;
    if (!p.image.empty()) {
      // The text length is tested first, so an oversized picture is never decoded. The limit is
      // 2097152 * 4 / 3 + 4 = 2796206 characters, and exactly 2 MiB takes 2796204 with padding.
      // The few spare characters are why the decoded size is tested again.
      auto decoded = p.image.size() <= kMaxAvatarBytes * 4 / 3 + 4 ? DecodeBase64(p.image) : std::nullopt;
      if (!decoded || decoded->size() > kMaxAvatarBytes || !IsPng(*decoded))
        return BadRequest(call.route, at + "image: must be a PNG picture of at most 2 MiB in Base64");
      png = std::move(*decoded);
    }
    images.push_back(std::move(png));
  }
  Refusal why;
  auto players = store_.CreatePlayers(r, images, config_.publicUrl + "avatars/", CallerOf(call), why);
  if (!players) return Refuse(why);
  return Ok(ToJson(CreatePlayersResult{std::move(*players)}));
}

// --- the logs: each record's own checks, then one way from the body to the store -------------

namespace {

// "" when the values are acceptable, else the reason.
std::string Checked(const EndSessionRequest&) { return ""; }
// Has no value checks of its own, but StoreLog needs an overload for every record type it is used
// with.
std::string Checked(const LogEndProgressRequest&) { return ""; }
std::string Checked(const LogProfitLossRequest&) { return ""; }

std::string Checked(const LogActionRequest& r) {
  std::string why;
  if (!CheckText(r.type, "type", 64, false, why) || !CheckText(r.obj_name, "obj_name", 200, true, why) ||
      !CheckText(r.obj_category, "obj_category", 100, true, why) ||
      !CheckOneOf(r.transaction_account, "transaction_account", {"Wallet", "Saving", "Null", "Mix"}, why) ||
      !CheckOneOf(r.direction, "direction", {"", "Forward", "Backward"}, why))
    return why;
  // isfinite is needed because NaN compares false with everything and would pass both range tests.
  // 86400 seconds is one day.
  if (!std::isfinite(r.time) || r.time < 0 || r.time > 86400) return "time: must be a number of seconds between 0 and 86400";
  return "";
}

std::string Checked(const LogPurchasePlanRequest& r) {
  if (r.items.empty() || r.items.size() > 10) return "items: one to ten plan slots";
  for (size_t i = 0; i < r.items.size(); ++i) {
    std::string why;
    // The inner check names the field and the index goes in front, as in "items[2].item_name:
    // longer than 200 bytes".
    if (!CheckText(r.items[i].item_name, "item_name", 200, true, why) ||
        !CheckText(r.items[i].item_category, "item_category", 100, true, why))
      return "items[" + std::to_string(i) + "]." + why;
  }
  return "";
}

std::string Checked(const LogConfidenceRequest& r) {
  std::string why;
  // The result can be ignored: why stays empty on a match and holds the reason otherwise, which is
  // just what Checked returns.
  CheckOneOf(r.confidance, "confidance", {"No", "NotSure", "SoFar", "Yes", "Sure"}, why);
  return why;
}

}  // namespace

// R is deduced from the Store method passed in, so that one argument settles the record to parse,
// the Checked overload and the call. A new log route needs a Checked overload and a one-line
// method like those below.
template <class R>
Answer WebService::StoreLog(const Call& call, bool (Store::*log)(const R&, const Caller&, Refusal&)) {
  R r;
  Answer refusal;
  if (!ReadBody(call, r, refusal) || !CheckDevice(call, refusal)) return refusal;
  if (std::string bad = Checked(r); !bad.empty()) return BadRequest(call.route, bad);
  Refusal why;
  if (!(store_.*log)(r, CallerOf(call), why)) return Refuse(why);
  return Ok();
}

Answer WebService::EndSession(const Call& call) { return StoreLog(call, &Store::EndSession); }
Answer WebService::LogEndProgress(const Call& call) { return StoreLog(call, &Store::LogEndProgress); }
Answer WebService::LogAction(const Call& call) { return StoreLog(call, &Store::LogAction); }
Answer WebService::LogProfitLoss(const Call& call) { return StoreLog(call, &Store::LogProfitLoss); }
Answer WebService::LogPurchasePlan(const Call& call) { return StoreLog(call, &Store::LogPurchasePlan); }
Answer WebService::LogConfidence(const Call& call) { return StoreLog(call, &Store::LogConfidence); }

Answer WebService::LogProgress(const Call& call) {
  LogProgressRequest r;
  Answer refusal;
  if (!ReadBody(call, r, refusal) || !CheckDevice(call, refusal)) return refusal;
  std::string text;
  // The checks stop at the first failure, so text describes one field. last_toss may be negative,
  // unlike the other two.
  if (!CheckRange(r.station_id, "station_id", 0, 10000, text) || !CheckRange(r.last_toss, "last_toss", -100, 100, text) ||
      !CheckRange(r.score, "score", 0, 1000000, text))
    return BadRequest(call.route, text);
  Refusal why;
  auto id = store_.LogProgress(r, CallerOf(call), why);
  if (!id) return Refuse(why);
  // The store's id is narrowed to the 32 bits of the reply's field.
  return Ok(ToJson(LogProgressResult{static_cast<int32_t>(*id)}));
}

}  // namespace coinpath::web
