// Storage of play sessions, their players and every log of a player's turns. A log is accepted
// only from the device that registered the player, and for a signed-in player only with that
// user's token.
#include <array>

#include "Store.h"

namespace coinpath::web {

namespace {
// More players than a session can seat are refused: four seats, and room for players who come back
// to an online room from a new start of the app.
constexpr int64_t kMaxPlayersPerSession = 16;
}  // namespace

// The facts a player's log is judged by. MayLogFor compares device with the caller's device, and
// userId with the user of the caller's token. A userId of 0 stands for a player stored without a
// user.
struct Store::PlayerOwner {
  int64_t sessionId = 0;
  std::string device;
  int64_t userId = 0;
};

// Takes no lock of its own: the public Log methods lock mutex_ before they get here through
// MayLogFor. A NULL user_id is read as 0, so callers need only test for a value above 0.
std::optional<Store::PlayerOwner> Store::FindPlayer(int64_t playerId) {
  auto q = db_->Prepared("SELECT session_id, device, IFNULL(user_id, 0) FROM session_players WHERE id = ?");
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return PlayerOwner{q->Int(0), q->Text(1), q->Int(2)};
}

// Both tests must pass, and the device comes first. For a player registered on device A by user 7,
// a call from device B is refused even with user 7's token, and a call from A without that token
// is refused as well. `why` is written only when the result is false.
bool Store::MayLogFor(int64_t playerId, const Caller& caller, Refusal& why) {
  auto owner = FindPlayer(playerId);
  if (!owner) {
    why = {200, 404, "no player has the id " + std::to_string(playerId)};
    return false;
  }
  if (owner->device != caller.device) {
    why = {403, 403, "player " + std::to_string(playerId) + " was registered by another device"};
    return false;
  }
  if (owner->userId > 0 && caller.tokenUser != owner->userId) {
    why = {401, 401, "player " + std::to_string(playerId) + " belongs to a signed-in user: send that user's token"};
    return false;
  }
  return true;
}

// Finds the player behind a progress entry and leaves the decision to MayLogFor, so an entry can
// be added to only by those who may log for its player. Needs mutex_ held, like MayLogFor.
bool Store::MayLogForProgress(int64_t progressId, const Caller& caller, int64_t* playerId, Refusal& why) {
  int64_t player = 0;
  {
    // The inner block ends this query before MayLogFor prepares its own.
    auto q = db_->Prepared("SELECT player_id FROM progress_logs WHERE id = ?");
    q.Bind(1, progressId);
    if (!q.Step()) {
      why = {200, 404, "no progress entry has the id " + std::to_string(progressId)};
      return false;
    }
    player = q->Int(0);
  }
  // Written before the right is checked, so the caller may hold a player id even when the result
  // is false. Callers that do not need the player pass nullptr.
  if (playerId) *playerId = player;
  return MayLogFor(player, caller, why);
}

// Returns the new session's id, which CreatePlayers and EndSession expect as session_id. The
// device stored here is one of the two things that later entitle a caller to end the session.
int64_t Store::StartSession(const StartSessionRequest& r, const Caller& caller) {
  std::lock_guard lock(mutex_);
  auto q = db_->Prepared(
      "INSERT INTO play_sessions (user_id, device, room_id, type, version, started_at) VALUES (?, ?, ?, ?, ?, ?)");
  // A session without a user is stored with NULL, not 0; EndSession turns it back into 0 when it
  // reads the row.
  if (r.user_id > 0) q.Bind(1, static_cast<int64_t>(r.user_id));
  else q->BindNull(1);
  q->Bind(2, caller.device).Bind(3, r.room_id).Bind(4, r.type).Bind(5, r.version).Bind(6, NowMs());
  q.Run();
  // Read while mutex_ is still held, so no other method here can insert a row in between and
  // change the answer.
  return db_->LastInsertId();
}

// Stores all players of the request or refuses the request as a whole: a refusal returns before
// Commit is reached. An empty list gives an empty vector, which is not the same as the nullopt of
// a refusal. Results come back in the order of r.players.
std::optional<std::vector<SessionPlayerResult>> Store::CreatePlayers(const CreatePlayersRequest& r,
                                                                    const std::vector<std::string>& images,
                                                                    const std::string& imageBase, const Caller& caller,
                                                                    Refusal& why) {
  std::lock_guard lock(mutex_);
  Database::Transaction t(*db_);
  std::vector<SessionPlayerResult> out;
  int64_t now = NowMs();
  for (size_t i = 0; i < r.players.size(); ++i) {
    const SessionPlayer& p = r.players[i];
    {
      // Asked again for each player, because every player names its own session and the count must
      // include those inserted earlier in this loop. With 15 players stored and two more in the
      // request, the first sees 15 and is inserted; the second sees 16 and the request is refused.
      auto s = db_->Prepared(
          "SELECT ended_at IS NOT NULL, (SELECT COUNT(*) FROM session_players WHERE session_id = play_sessions.id) "
          "FROM play_sessions WHERE id = ?");
      s.Bind(1, static_cast<int64_t>(p.session_id));
      if (!s.Step()) {
        why = {200, 404, "players[" + std::to_string(i) + "]: no session has the id " + std::to_string(p.session_id)};
        return std::nullopt;
      }
      if (s->Int(0)) {
        why = {200, 409, "players[" + std::to_string(i) + "]: session " + std::to_string(p.session_id) + " has ended"};
        return std::nullopt;
      }
      if (s->Int(1) >= kMaxPlayersPerSession) {
        why = {200, 409, "session " + std::to_string(p.session_id) + " has no room for more players"};
        return std::nullopt;
      }
    }
    auto ins = db_->Prepared(
        "INSERT INTO session_players (session_id, user_id, device, player_no, name, version, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    ins.Bind(1, static_cast<int64_t>(p.session_id));
    if (p.user_id > 0) ins.Bind(2, static_cast<int64_t>(p.user_id));
    else ins->BindNull(2);
    // The device comes from the caller, not from the request body; it is the value MayLogFor later
    // compares. One `now` is shared by all players of the request.
    ins->Bind(3, caller.device).Bind(4, p.player_no).Bind(5, p.name).Bind(6, p.version).Bind(7, now);
    ins.Run();
    int64_t id = db_->LastInsertId();
    std::string image;
    // Pictures are matched to players by position. The list may be shorter than r.players, and an
    // empty entry means that player has no picture; in both cases the result's image stays empty.
    if (i < images.size() && !images[i].empty()) {
      db_->Prepared("INSERT INTO avatars (player_id, png) VALUES (?, ?)").Bind(1, id).BindBlob(2, images[i]).Run();
      // The picture's address is built from the new player's id: id 42 gives imageBase followed by
      // "42.png". That id is also the key AvatarPng looks up.
      image = imageBase + std::to_string(id) + ".png";
    }
    out.push_back({p.session_id, p.player_no, p.name, image, static_cast<int32_t>(id)});
  }
  t.Commit();
  return out;
}

// Closes a session once and records its final ranking. Every check runs before the update, and the
// update and the tournament step share one transaction.
bool Store::EndSession(const EndSessionRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  Database::Transaction t(*db_);
  std::string roomId;
  {
    auto s = db_->Prepared("SELECT device, IFNULL(user_id, 0), ended_at IS NOT NULL, room_id FROM play_sessions WHERE id = ?");
    s.Bind(1, static_cast<int64_t>(r.session_id));
    if (!s.Step()) {
      why = {200, 404, "no session has the id " + std::to_string(r.session_id)};
      return false;
    }
    // Either the starting device or the session's signed-in user is enough here, whereas MayLogFor
    // asks for both. The test for a value above 0 keeps a session without a user from matching a
    // caller whose tokenUser is 0.
    bool owner = s->Text(0) == caller.device || (s->Int(1) > 0 && s->Int(1) == caller.tokenUser);
    if (!owner) {
      why = {403, 403, "session " + std::to_string(r.session_id) + " was started by another device"};
      return false;
    }
    // A second call for the same session stops here, so the first ranking and end time are kept
    // and the tournament round is not finished twice.
    if (s->Int(2)) {
      why = {200, 409, "session " + std::to_string(r.session_id) + " has already ended"};
      return false;
    }
    // Copied out because the query ends with this block, while the room is needed after the
    // update.
    roomId = s->Text(3);
  }
  // Listed from first to last place, in the same order as the columns of the update below.
  const std::array<int32_t, 4> ranked{r.first_player, r.second_player, r.third_player, r.last_player};
  for (int32_t player : ranked) {
    // A 0 marks a place nobody took, as in a game with fewer than four players. It is stored as 0
    // without a lookup.
    if (player == 0) continue;
    // The id must belong to this very session; a player of another session is refused although the
    // id exists.
    auto p = db_->Prepared("SELECT 1 FROM session_players WHERE id = ? AND session_id = ?");
    p.BindAll(static_cast<int64_t>(player), static_cast<int64_t>(r.session_id));
    if (!p.Step()) {
      why = {200, 422, "player " + std::to_string(player) + " is not a player of session " + std::to_string(r.session_id)};
      return false;
    }
  }
  int64_t now = NowMs();
  db_->Prepared(
         "UPDATE play_sessions SET ended_at = ?, first_player = ?, second_player = ?, third_player = ?, "
         "last_player = ? WHERE id = ?")
      .BindAll(now, ranked[0], ranked[1], ranked[2], ranked[3], static_cast<int64_t>(r.session_id))
      .Run();
  // Only sessions with a room id reach the tournament code, which is given seconds: 1700000000123
  // ms becomes 1700000000. It runs before Commit, so the session's end and the round's outcome are
  // committed together.
  if (!roomId.empty()) FinishTournamentRound(r.session_id, roomId, now / 1000);
  t.Commit();
  return true;
}

// Returns the id of the new entry. LogEndProgress, LogAction and LogProfitLoss take it as
// progress_id, so a turn's progress has to be logged before its details.
std::optional<int64_t> Store::LogProgress(const LogProgressRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  if (!MayLogFor(r.player_id, caller, why)) return std::nullopt;
  db_->Prepared(
         "INSERT INTO progress_logs (player_id, station_id, last_toss, wallet, savings, score, created_at) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .BindAll(r.player_id, r.station_id, r.last_toss, r.wallet, r.savings, r.score, NowMs())
      .Run();
  return db_->LastInsertId();
}

// The request names no player; the right to log follows from the progress entry alone.
bool Store::LogEndProgress(const LogEndProgressRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  if (!MayLogForProgress(r.progress_id, caller, nullptr, why)) return false;
  db_->Prepared(
         "INSERT INTO progress_ends (progress_id, priorities_badge, purchase_plans_badge, saving_badge, "
         "donations_badge, income_sources_badge, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .BindAll(r.progress_id, r.priorities_badge, r.purchase_plans_badge, r.saving_badge, r.donations_badge,
               r.income_sources_badge, NowMs())
      .Run();
  return true;
}

// This request names both a player and a progress entry, and the two must agree.
bool Store::LogAction(const LogActionRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  int64_t progressPlayer = 0;
  if (!MayLogForProgress(r.progress_id, caller, &progressPlayer, why)) return false;
  // One device may have registered several players, so the right to log does not settle whose
  // entry it is. If entry 12 belongs to player 5, an action sent for player 6 with entry 12 is
  // refused, even when both players are on the caller's device.
  if (progressPlayer != r.player_id) {
    why = {200, 422, "progress entry " + std::to_string(r.progress_id) + " is not one of player " +
                         std::to_string(r.player_id)};
    return false;
  }
  db_->Prepared(
         "INSERT INTO action_logs (player_id, progress_id, type, obj_id, obj_name, obj_category, amount, "
         "transaction_account, is_opportunity, decision_time, direction, ping, created_at) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .BindAll(r.player_id, r.progress_id, r.type, r.obj_id, r.obj_name, r.obj_category, r.amount,
               r.transaction_account, r.is_opportunity, static_cast<double>(r.time), r.direction, r.ping, NowMs())
      .Run();
  return true;
}

// The amounts and the total are stored as sent; the total is not computed from the parts.
bool Store::LogProfitLoss(const LogProfitLossRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  if (!MayLogForProgress(r.progress_id, caller, nullptr, why)) return false;
  db_->Prepared(
         "INSERT INTO profit_loss_logs (progress_id, car_expence, house_expence, phone_expence, books_profit, "
         "bussniess_profit, charity_profit, total, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .BindAll(r.progress_id, r.car_expence, r.house_expence, r.phone_expence, r.books_profit, r.bussniess_profit,
               r.charity_profit, r.total, NowMs())
      .Run();
  return true;
}

// Stores a plan as one plan_logs row and one plan_items row per item. The right to log is checked
// once, which is enough because all items must name the same player.
bool Store::LogPurchasePlan(const LogPurchasePlanRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  const int32_t player = r.items.front().player_id;
  for (const PlanItem& item : r.items)
    if (item.player_id != player) {
      why = {400, 400, "items: every item of a plan names the same player"};
      return false;
    }
  if (!MayLogFor(player, caller, why)) return false;
  // Opened after the checks. It keeps a plan and its items together, so a failure halfway does not
  // commit a plan with only some of its items.
  Database::Transaction t(*db_);
  db_->Prepared("INSERT INTO plan_logs (player_id, created_at) VALUES (?, ?)").BindAll(player, NowMs()).Run();
  // The items refer to this id, so the plan row has to be inserted before them.
  int64_t plan = db_->LastInsertId();
  // The slot counts from 0 and preserves the order in which the items were sent.
  for (size_t slot = 0; slot < r.items.size(); ++slot) {
    const PlanItem& item = r.items[slot];
    db_->Prepared("INSERT INTO plan_items (plan_id, slot, item_id, item_name, item_category) VALUES (?, ?, ?, ?, ?)")
        .BindAll(plan, static_cast<int64_t>(slot), item.item_id, item.item_name, item.item_category)
        .Run();
  }
  t.Commit();
  return true;
}

// Tied directly to the player, not to a progress entry, so it can be logged before any progress
// exists.
bool Store::LogConfidence(const LogConfidenceRequest& r, const Caller& caller, Refusal& why) {
  std::lock_guard lock(mutex_);
  if (!MayLogFor(r.player_id, caller, why)) return false;
  db_->Prepared("INSERT INTO confidence_logs (player_id, confidance, created_at) VALUES (?, ?, ?)")
      .BindAll(r.player_id, r.confidance, NowMs())
      .Run();
  return true;
}

// CreatePlayers adds a row only for a picture that is not empty, so nullopt covers both an unknown
// player and one without a picture.
std::optional<std::string> Store::AvatarPng(int64_t playerId) {
  std::lock_guard lock(mutex_);
  auto q = db_->Prepared("SELECT png FROM avatars WHERE player_id = ?");
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return q->Blob(0);
}

// Stores a batch in one transaction. Each entry keeps the client's own time next to received_at,
// which is the server's clock and the same for the whole batch.
void Store::AddAnalytics(const AnalyticsBatchRequest& batch, const std::string& device) {
  std::lock_guard lock(mutex_);
  Database::Transaction t(*db_);
  int64_t now = NowMs();
  for (const AnalyticsEntry& e : batch.entries)
    db_->Prepared(
           "INSERT INTO analytics_entries (device, user_id, version, kind, name, text, client_time, received_at) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(device, batch.user_id, batch.version, e.kind, e.name, e.text, e.time, now)
        .Run();
  t.Commit();
}

}  // namespace coinpath::web
