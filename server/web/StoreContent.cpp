// Storage of the language tables and of tournaments, their rounds and the rounds' players.
#include <array>
#include <ctime>

#include "Store.h"

namespace coinpath::web {

// --- languages -----------------------------------------------------------------------------------

std::vector<Lang> Store::Languages() {
  std::lock_guard lock(mutex_);
  // Ordering by id keeps the list in the order the languages were first added; ReplaceLanguage
  // does not change an id.
  auto q = db_->Prepared("SELECT id, language, key FROM languages ORDER BY id");
  std::vector<Lang> out;
  while (q.Step()) out.push_back({std::to_string(q->Int(0)), q->Text(1), q->Text(2)});
  return out;
}

std::optional<std::vector<LocalizationItem>> Store::Strings(const std::string& key) {
  std::lock_guard lock(mutex_);
  int64_t id = 0;
  {
    auto q = db_->Prepared("SELECT id FROM languages WHERE key = ?");
    q.Bind(1, key);
    // No value means the language is unknown. A known language without strings gives an empty list
    // instead, so callers can tell the two apart.
    if (!q.Step()) return std::nullopt;
    id = q->Int(0);
  }
  auto q = db_->Prepared("SELECT key, value FROM language_strings WHERE language_id = ? ORDER BY key");
  q.Bind(1, id);
  std::vector<LocalizationItem> out;
  while (q.Step()) out.push_back({q->Text(0), q->Text(1)});
  return out;
}

void Store::ReplaceLanguage(const StoredLanguage& language) {
  std::lock_guard lock(mutex_);
  // Readers see either the old table or the new one. If an insert throws, for example because
  // items holds the same key twice and breaks the primary key, Commit is not reached and the old
  // strings stay.
  Database::Transaction t(*db_);
  // The upsert changes the display name in place and keeps the row's id. Replacing the row would
  // delete it first, giving the language a new id and cascading into its strings.
  db_->Prepared("INSERT INTO languages (key, language) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET language = excluded.language")
      .BindAll(language.key, language.language)
      .Run();
  int64_t id = 0;
  {
    // The id is queried because the upsert may have updated a row without inserting one, and then
    // LastInsertId would not name this language. The row must exist at this point, so the result
    // of Step is not tested.
    auto q = db_->Prepared("SELECT id FROM languages WHERE key = ?");
    q.Bind(1, language.key);
    q.Step();
    id = q->Int(0);
  }
  // All old strings go first, so keys absent from the new list disappear as well.
  db_->Prepared("DELETE FROM language_strings WHERE language_id = ?").Bind(1, id).Run();
  for (const LocalizationItem& item : language.items)
    db_->Prepared("INSERT INTO language_strings (language_id, key, value) VALUES (?, ?, ?)")
        .BindAll(id, item.key, item.value)
        .Run();
  t.Commit();
}

std::string Store::Meta(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto q = db_->Prepared("SELECT value FROM meta WHERE key = ?");
  q.Bind(1, key);
  // A missing key and a stored empty value look the same to the caller.
  return q.Step() ? q->Text(0) : std::string();
}

void Store::SetMeta(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  db_->Prepared("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .BindAll(key, value)
      .Run();
}

// --- tournaments ---------------------------------------------------------------------------------

namespace {

constexpr int kBadges = 5;
// The order matters: FinishTournamentRound reads the scores by position, so its SELECT must list
// the badges in this same order. The names are joined into SQL text, which is acceptable only
// because they are constants.
constexpr const char* kBadgeColumns[kBadges] = {"priorities_badge", "purchase_plans_badge", "saving_badge",
                                                "donations_badge", "income_sources_badge"};
// A badge goes to the best score of the round when it reaches this much, as in the match itself.
constexpr int64_t kBadgeThreshold = 50;

// Takes seconds, not milliseconds; 0 gives 1970-01-01 00:00:00. gmtime_r fills the local tm, where
// gmtime would share one buffer between threads.
std::string UtcDate(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// "upcoming" before the start, "running" from the start until the round has ended or its joining
// window closed without a match, "finished" after.
std::string RoundStatus(int64_t now, int64_t startAt, int64_t waitTime, bool started, bool finished) {
  // With a start at 1000 and a wait of 60, a round that nobody starts is upcoming at 999, running
  // from 1000 to 1060 and finished from 1061. The last second of the window still counts as open,
  // as in the join queries below.
  if (finished) return "finished";
  if (now < startAt) return "upcoming";
  if (!started && now > startAt + waitTime) return "finished";
  return "running";
}

}  // namespace

int64_t Store::CreateTournament(const std::string& name, const std::string& url) {
  std::lock_guard lock(mutex_);
  db_->Prepared("INSERT INTO tournaments (name, url, created_at) VALUES (?, ?, ?)").BindAll(name, url, NowMs()).Run();
  return db_->LastInsertId();
}

bool Store::AddRound(int64_t tournamentId, const std::string& roomId, const std::string& roundName, int64_t startAt,
                     int64_t waitTime, const std::vector<int64_t>& userIds, std::string* error) {
  std::lock_guard lock(mutex_);
  // The transaction opens before the checks, so an unknown user found halfway through the list
  // returns without Commit and leaves neither the round nor the earlier players behind.
  Database::Transaction t(*db_);
  {
    // Asking first turns a taken room id into a readable reason; the UNIQUE column alone would
    // raise a DbError.
    auto q = db_->Prepared("SELECT 1 FROM tournament_rounds WHERE room_id = ?");
    q.Bind(1, roomId);
    if (q.Step()) {
      if (error) *error = "a round with the room id '" + roomId + "' exists";
      return false;
    }
  }
  db_->Prepared(
         "INSERT INTO tournament_rounds (tournament_id, room_id, round_name, start_at, wait_time) VALUES (?, ?, ?, ?, ?)")
      .BindAll(tournamentId, roomId, roundName, startAt, waitTime)
      .Run();
  // Must be read before the loop, because each insert into round_players changes the last id.
  int64_t round = db_->LastInsertId();
  // Seats count from 0 in the order given: users 7 and 9 get seats 0 and 1. The seat later decides
  // ties for a badge. Naming one user twice breaks the primary key and throws.
  for (size_t seat = 0; seat < userIds.size(); ++seat) {
    {
      auto q = db_->Prepared("SELECT 1 FROM users WHERE id = ?");
      q.Bind(1, userIds[seat]);
      if (!q.Step()) {
        if (error) *error = "no user has the id " + std::to_string(userIds[seat]);
        return false;
      }
    }
    db_->Prepared("INSERT INTO round_players (round_id, user_id, seat) VALUES (?, ?, ?)")
        .BindAll(round, userIds[seat], static_cast<int64_t>(seat))
        .Run();
  }
  t.Commit();
  return true;
}

TournamentRoom Store::LoadRound(int64_t roundId, int64_t now) {
  TournamentRoom room;
  {
    // The caller must already hold mutex_. Locking here would deadlock, since std::mutex cannot be
    // taken twice by one thread. An unknown id returns a room with its default values.
    auto q = db_->Prepared(
        "SELECT room_id, round_name, start_at, wait_time, started_at IS NOT NULL, finished_at IS NOT NULL "
        "FROM tournament_rounds WHERE id = ?");
    q.Bind(1, roundId);
    if (!q.Step()) return room;
    int64_t startAt = q->Int(2), waitTime = q->Int(3);
    room.room_id = q->Text(0);
    room.round_name = q->Text(1);
    room.date = UtcDate(startAt);
    // Seconds until the start, never negative: a start at 1000 gives 60 at 940 and 0 from 1000 on.
    room.remaining = static_cast<int32_t>(std::max<int64_t>(0, startAt - now));
    room.wait_time = static_cast<int32_t>(waitTime);
    room.status = RoundStatus(now, startAt, waitTime, q->Int(4) != 0, q->Int(5) != 0);
  }
  auto q = db_->Prepared(
      "SELECT u.name, u.id, u.image_url, r.priorities_badge, r.purchase_plans_badge, r.saving_badge, "
      "r.donations_badge, r.income_sources_badge, r.surrender FROM round_players r JOIN users u ON u.id = r.user_id "
      "WHERE r.round_id = ? ORDER BY r.seat");
  q.Bind(1, roundId);
  while (q.Step()) {
    TournamentRoomPlayer p;
    p.name = q->Text(0);
    p.user_id = static_cast<int32_t>(q->Int(1));
    p.image = q->Text(2);
    p.priorities_badge = q->Int(3) != 0;
    p.purchase_plans_badge = q->Int(4) != 0;
    p.saving_badge = q->Int(5) != 0;
    p.donations_badge = q->Int(6) != 0;
    p.income_sources_badge = q->Int(7) != 0;
    p.surrender = q->Int(8) != 0;
    room.players.push_back(std::move(p));
  }
  return room;
}

std::string Store::PlayerStatus(int64_t roundId, int64_t userId, const std::string& roundStatus) {
  // Runs under the caller's lock, like LoadRound. The EXISTS part finds the winner through the
  // play session with the same room id: its first_player is a session_players id, which is traced
  // back to the user.
  auto q = db_->Prepared(
      "SELECT r.joined_at IS NOT NULL, r.surrender, "
      "EXISTS (SELECT 1 FROM play_sessions s JOIN tournament_rounds t ON t.room_id = s.room_id "
      "        JOIN session_players p ON p.id = s.first_player WHERE t.id = r.round_id AND p.user_id = r.user_id) "
      "FROM round_players r WHERE r.round_id = ? AND r.user_id = ?");
  q.BindAll(roundId, userId);
  if (!q.Step()) return "";
  bool joined = q->Int(0) != 0, surrendered = q->Int(1) != 0, won = q->Int(2) != 0;
  // Until the round is finished only joining counts, so a win already recorded is not shown early.
  if (roundStatus != "finished") return joined ? "joined" : "registered";
  // Winning is tested first and so outranks a surrender mark. The order of these three lines
  // decides the answer when several conditions hold.
  if (won) return "winner";
  if (surrendered || !joined) return "surrendered";
  return "played";
}

// The round a user plays next: not finished, and started or still open for joining.
std::optional<int64_t> Store::CurrentRoundId(int64_t userId, int64_t now) {
  // The caller holds the lock. A started round stays current however long it lasts; one not
  // started drops out when its window closes. With a start at 1000 and a wait of 60 it is still
  // found at 1060 but not at 1061. Of several, the earliest start wins.
  auto q = db_->Prepared(
      "SELECT r.id FROM tournament_rounds r JOIN round_players p ON p.round_id = r.id WHERE p.user_id = ? "
      "AND r.finished_at IS NULL AND (r.started_at IS NOT NULL OR r.start_at + r.wait_time >= ?) "
      "ORDER BY r.start_at LIMIT 1");
  q.BindAll(userId, now);
  if (!q.Step()) return std::nullopt;
  return q->Int(0);
}

std::optional<TournamentSummary> Store::CurrentTournament(int64_t userId, int64_t now) {
  std::lock_guard lock(mutex_);
  auto round = CurrentRoundId(userId, now);
  if (!round) return std::nullopt;
  auto q = db_->Prepared(
      "SELECT t.name, t.url FROM tournaments t JOIN tournament_rounds r ON r.tournament_id = t.id WHERE r.id = ?");
  q.Bind(1, *round);
  if (!q.Step()) return std::nullopt;
  return TournamentSummary{q->Text(0), q->Text(1)};
}

std::optional<RoundView> Store::CurrentRound(int64_t userId, int64_t now) {
  std::lock_guard lock(mutex_);
  auto round = CurrentRoundId(userId, now);
  if (!round) return std::nullopt;
  RoundView view;
  view.room = LoadRound(*round, now);
  // LoadRound has to run first, because the player's status depends on the round status it works
  // out.
  view.playerStatus = PlayerStatus(*round, userId, view.room.status);
  return view;
}

std::vector<Match> Store::PreviousRounds(int64_t userId, int64_t now) {
  std::lock_guard lock(mutex_);
  std::vector<int64_t> rounds;
  {
    // This condition is the exact opposite of the one in CurrentRoundId, so at a given moment each
    // round of the user is either past or still to be played. Change the two together. The ids are
    // collected first, so this query is done before LoadRound and PlayerStatus run their own.
    auto q = db_->Prepared(
        "SELECT r.id FROM tournament_rounds r JOIN round_players p ON p.round_id = r.id WHERE p.user_id = ? "
        "AND (r.finished_at IS NOT NULL OR (r.started_at IS NULL AND r.start_at + r.wait_time < ?)) "
        "ORDER BY r.start_at");
    q.BindAll(userId, now);
    while (q.Step()) rounds.push_back(q->Int(0));
  }
  std::vector<Match> out;
  for (int64_t id : rounds) {
    Match m;
    m.room = LoadRound(id, now);
    m.player_status = PlayerStatus(id, userId, m.room.status);
    out.push_back(std::move(m));
  }
  return out;
}

bool Store::CanJoinRound(const std::string& roomId, int64_t userId, int64_t now) {
  std::lock_guard lock(mutex_);
  // Both ends of the window are included, and now is bound twice, once for each end. This only
  // asks; JoinRound tests the window again when it records the player.
  auto q = db_->Prepared(
      "SELECT 1 FROM tournament_rounds r JOIN round_players p ON p.round_id = r.id WHERE r.room_id = ? "
      "AND p.user_id = ? AND r.finished_at IS NULL AND ? >= r.start_at AND ? <= r.start_at + r.wait_time");
  q.BindAll(roomId, userId, now, now);
  return q.Step();
}

bool Store::JoinRound(const std::string& roomId, int64_t userId, int64_t now, Refusal& why) {
  std::lock_guard lock(mutex_);
  int64_t roundId = 0;
  {
    // The window is selected as a column instead of being part of WHERE, so that a user who is not
    // in the round (404) can be told from a round that is closed (409). The two times come first
    // in BindAll because their placeholders come first in the text.
    auto q = db_->Prepared(
        "SELECT r.id, ? >= r.start_at AND ? <= r.start_at + r.wait_time AND r.finished_at IS NULL "
        "FROM tournament_rounds r JOIN round_players p ON p.round_id = r.id WHERE r.room_id = ? AND p.user_id = ?");
    q.BindAll(now, now, roomId, userId);
    if (!q.Step()) {
      why = {200, 404, "the user is not a player of round '" + roomId + "'"};
      return false;
    }
    if (!q->Int(1)) {
      why = {200, 409, "round '" + roomId + "' is not open for joining"};
      return false;
    }
    roundId = q->Int(0);
  }
  // IFNULL keeps the first joining time, so a player who joins again, say after a lost connection,
  // succeeds without changing anything.
  db_->Prepared("UPDATE round_players SET joined_at = IFNULL(joined_at, ?) WHERE round_id = ? AND user_id = ?")
      .BindAll(now, roundId, userId)
      .Run();
  return true;
}

bool Store::StartRound(const std::string& roomId, int64_t now, Refusal& why) {
  std::lock_guard lock(mutex_);
  db_->Prepared("UPDATE tournament_rounds SET started_at = IFNULL(started_at, ?) WHERE room_id = ? AND finished_at IS NULL")
      .BindAll(now, roomId)
      .Run();
  // SQLite counts a matched row even when its value stays the same, so starting a round twice
  // succeeds and keeps the first time. Zero means that the room id is unknown or its round has
  // finished.
  if (db_->Changes() == 0) {
    why = {200, 404, "no open round has the room id '" + roomId + "'"};
    return false;
  }
  return true;
}

// The session of a round has ended: the round is over; who never joined surrendered; each badge
// goes to the round player with the best last badge score of at least the threshold (the lower
// seat on a tie).
void Store::FinishTournamentRound(int64_t sessionId, const std::string& roomId, int64_t now) {
  // Takes no lock and opens no transaction, so the caller must hold mutex_ and, if the updates
  // below are to stand or fall together, a transaction as well.
  int64_t roundId = 0;
  {
    auto q = db_->Prepared("SELECT id FROM tournament_rounds WHERE room_id = ? AND finished_at IS NULL");
    q.Bind(1, roomId);
    // An ordinary room that belongs to no round ends here, and so does a round already finished,
    // so badges are not handed out a second time.
    if (!q.Step()) return;
    roundId = q->Int(0);
  }
  // A round whose start was never recorded gets the finishing time as its start, so a finished
  // round always has both.
  db_->Prepared("UPDATE tournament_rounds SET finished_at = ?, started_at = IFNULL(started_at, ?) WHERE id = ?")
      .BindAll(now, now, roundId)
      .Run();
  struct Scores {
    int64_t userId;
    // True when the player joined or, set further down, when the session holds an end record for
    // them.
    bool played;
    std::array<int64_t, kBadges> badges{};
  };
  std::vector<Scores> players;
  {
    // Sorting by seat is what settles ties: the search below replaces the best player only for a
    // strictly higher score.
    auto q = db_->Prepared("SELECT user_id, joined_at IS NOT NULL FROM round_players WHERE round_id = ? ORDER BY seat");
    q.Bind(1, roundId);
    while (q.Step()) players.push_back({q->Int(0), q->Int(1) != 0, {}});
  }
  for (Scores& p : players) {
    // The newest end record of this user in this session counts, so an earlier one is ignored.
    // Someone who joined but has no record keeps zeros and cannot reach the threshold.
    auto q = db_->Prepared(
        "SELECT e.priorities_badge, e.purchase_plans_badge, e.saving_badge, e.donations_badge, e.income_sources_badge "
        "FROM progress_ends e JOIN progress_logs g ON g.id = e.progress_id JOIN session_players s ON s.id = g.player_id "
        "WHERE s.session_id = ? AND s.user_id = ? ORDER BY e.id DESC LIMIT 1");
    q.BindAll(sessionId, p.userId);
    if (q.Step()) {
      p.played = true;
      for (int k = 0; k < kBadges; ++k) p.badges[static_cast<size_t>(k)] = q->Int(k);
    }
  }
  // Each badge is decided alone, so one player may take several. Scores of 60, 75 and 75 in seats
  // 0 to 2 give it to seat 1; if the best is 49, nobody gets it.
  for (int k = 0; k < kBadges; ++k) {
    // Points into players, which must not grow or shrink during this loop.
    const Scores* best = nullptr;
    for (const Scores& p : players)
      if (p.played && (!best || p.badges[static_cast<size_t>(k)] > best->badges[static_cast<size_t>(k)])) best = &p;
    if (best && best->badges[static_cast<size_t>(k)] >= kBadgeThreshold)
      db_->Prepared(std::string("UPDATE round_players SET ") + kBadgeColumns[k] + " = 1 WHERE round_id = ? AND user_id = ?")
          .BindAll(roundId, best->userId)
          .Run();
  }
  // What remains are players who neither joined nor left an end record.
  for (const Scores& p : players)
    if (!p.played)
      db_->Prepared("UPDATE round_players SET surrender = 1 WHERE round_id = ? AND user_id = ?")
          .BindAll(roundId, p.userId)
          .Run();
}

}  // namespace coinpath::web
