// Numbered schema migrations. A migration is never edited once released: a change is a new one.
// Times are milliseconds since 1970 (UTC) unless a column says otherwise.
#include "Schema.h"

namespace coinpath::web {

namespace {

// Accounts, play sessions, players and every log of a player's turns.
constexpr const char* kAccountsAndPlay = R"sql(
CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL UNIQUE,          -- the e-mail in lower case: one account per address
  name TEXT NOT NULL,
  password_hash TEXT NOT NULL,             -- Argon2id, in libsodium's self-describing form
  playfab_id TEXT NOT NULL,
  language TEXT NOT NULL,
  version TEXT NOT NULL,
  onesignal_user TEXT NOT NULL DEFAULT '',
  image_url TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
);
CREATE TABLE auth_tokens (
  token_hash BLOB PRIMARY KEY,             -- only a hash of the token is kept
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX auth_tokens_user ON auth_tokens(user_id);
CREATE TABLE play_sessions (
  id INTEGER PRIMARY KEY,
  user_id INTEGER REFERENCES users(id) ON DELETE CASCADE,  -- NULL for a user who is not signed in
  device TEXT NOT NULL,
  room_id TEXT NOT NULL,
  type TEXT NOT NULL,
  version TEXT NOT NULL,
  started_at INTEGER NOT NULL,
  ended_at INTEGER,
  first_player INTEGER NOT NULL DEFAULT 0,
  second_player INTEGER NOT NULL DEFAULT 0,
  third_player INTEGER NOT NULL DEFAULT 0,
  last_player INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX play_sessions_user ON play_sessions(user_id);
CREATE TABLE session_players (
  id INTEGER PRIMARY KEY,
  session_id INTEGER NOT NULL REFERENCES play_sessions(id) ON DELETE CASCADE,
  user_id INTEGER REFERENCES users(id) ON DELETE CASCADE,
  device TEXT NOT NULL,
  player_no INTEGER NOT NULL,
  name TEXT NOT NULL,
  version TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX session_players_session ON session_players(session_id);
CREATE INDEX session_players_user ON session_players(user_id);
CREATE TABLE avatars (
  player_id INTEGER PRIMARY KEY REFERENCES session_players(id) ON DELETE CASCADE,
  png BLOB NOT NULL
);
CREATE TABLE progress_logs (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES session_players(id) ON DELETE CASCADE,
  station_id INTEGER NOT NULL,
  last_toss INTEGER NOT NULL,
  wallet INTEGER NOT NULL,
  savings INTEGER NOT NULL,
  score INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX progress_logs_player ON progress_logs(player_id);
CREATE TABLE progress_ends (
  id INTEGER PRIMARY KEY,
  progress_id INTEGER NOT NULL REFERENCES progress_logs(id) ON DELETE CASCADE,
  priorities_badge INTEGER NOT NULL,
  purchase_plans_badge INTEGER NOT NULL,
  saving_badge INTEGER NOT NULL,
  donations_badge INTEGER NOT NULL,
  income_sources_badge INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX progress_ends_progress ON progress_ends(progress_id);
CREATE TABLE action_logs (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES session_players(id) ON DELETE CASCADE,
  progress_id INTEGER NOT NULL REFERENCES progress_logs(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  obj_id INTEGER NOT NULL,
  obj_name TEXT NOT NULL,
  obj_category TEXT NOT NULL,
  amount INTEGER NOT NULL,
  transaction_account TEXT NOT NULL,
  is_opportunity INTEGER NOT NULL,
  decision_time REAL NOT NULL,
  direction TEXT NOT NULL,
  ping INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX action_logs_progress ON action_logs(progress_id);
CREATE INDEX action_logs_player ON action_logs(player_id);
CREATE TABLE profit_loss_logs (
  id INTEGER PRIMARY KEY,
  progress_id INTEGER NOT NULL REFERENCES progress_logs(id) ON DELETE CASCADE,
  car_expence INTEGER NOT NULL,
  house_expence INTEGER NOT NULL,
  phone_expence INTEGER NOT NULL,
  books_profit INTEGER NOT NULL,
  bussniess_profit INTEGER NOT NULL,
  charity_profit INTEGER NOT NULL,
  total INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX profit_loss_logs_progress ON profit_loss_logs(progress_id);
CREATE TABLE plan_logs (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES session_players(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL
);
CREATE INDEX plan_logs_player ON plan_logs(player_id);
CREATE TABLE plan_items (
  plan_id INTEGER NOT NULL REFERENCES plan_logs(id) ON DELETE CASCADE,
  slot INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  item_name TEXT NOT NULL,
  item_category TEXT NOT NULL,
  PRIMARY KEY (plan_id, slot)
);
CREATE TABLE confidence_logs (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES session_players(id) ON DELETE CASCADE,
  confidance TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX confidence_logs_player ON confidence_logs(player_id);
)sql";

// Language tables and tournaments.
constexpr const char* kLanguagesAndTournaments = R"sql(
CREATE TABLE languages (
  id INTEGER PRIMARY KEY,
  key TEXT NOT NULL UNIQUE,
  language TEXT NOT NULL
);
CREATE TABLE language_strings (
  language_id INTEGER NOT NULL REFERENCES languages(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (language_id, key)
);
CREATE TABLE meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE tournaments (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  url TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE tournament_rounds (
  id INTEGER PRIMARY KEY,
  tournament_id INTEGER NOT NULL REFERENCES tournaments(id) ON DELETE CASCADE,
  room_id TEXT NOT NULL UNIQUE,
  round_name TEXT NOT NULL,
  start_at INTEGER NOT NULL,               -- seconds since 1970 (UTC)
  wait_time INTEGER NOT NULL,              -- seconds the joining window lasts
  started_at INTEGER,
  finished_at INTEGER
);
CREATE INDEX tournament_rounds_tournament ON tournament_rounds(tournament_id);
CREATE TABLE round_players (
  round_id INTEGER NOT NULL REFERENCES tournament_rounds(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  seat INTEGER NOT NULL,
  joined_at INTEGER,
  priorities_badge INTEGER NOT NULL DEFAULT 0,
  purchase_plans_badge INTEGER NOT NULL DEFAULT 0,
  saving_badge INTEGER NOT NULL DEFAULT 0,
  donations_badge INTEGER NOT NULL DEFAULT 0,
  income_sources_badge INTEGER NOT NULL DEFAULT 0,
  surrender INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (round_id, user_id)
);
CREATE INDEX round_players_user ON round_players(user_id);
)sql";

// Password resets with their mail outbox, and the analytics and crash reports of the game.
constexpr const char* kResetsAndAnalytics = R"sql(
CREATE TABLE password_resets (
  token_hash BLOB PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  used_at INTEGER
);
CREATE INDEX password_resets_user ON password_resets(user_id);
CREATE TABLE outbox (
  id INTEGER PRIMARY KEY,
  user_id INTEGER REFERENCES users(id) ON DELETE CASCADE,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  sent_at INTEGER,
  attempts INTEGER NOT NULL DEFAULT 0,
  last_error TEXT NOT NULL DEFAULT ''
);
CREATE INDEX outbox_unsent ON outbox(sent_at);
CREATE TABLE analytics_entries (
  id INTEGER PRIMARY KEY,
  device TEXT NOT NULL,
  user_id INTEGER NOT NULL,
  version TEXT NOT NULL,
  kind TEXT NOT NULL,
  name TEXT NOT NULL,
  text TEXT NOT NULL,
  client_time INTEGER NOT NULL,
  received_at INTEGER NOT NULL
);
CREATE INDEX analytics_entries_user ON analytics_entries(user_id);
)sql";

// One-time codes of the platform sign-in page, traded by the game for a session token.
constexpr const char* kSignInCodes = R"sql(
CREATE TABLE sign_in_codes (
  code_hash BLOB PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  used_at INTEGER
);
CREATE INDEX sign_in_codes_user ON sign_in_codes(user_id);
)sql";

}  // namespace

// Store::Open hands this list to Database::Migrate, so a store exists only once its file has
// passed through these steps. The scripts lean on each other: the tables of steps 2 to 4 refer to
// users(id) from step 1, so the list must stay in ascending order. The store relies on rules set
// here: ON DELETE CASCADE lets one DELETE on users clear the rows that hang from the account,
// while analytics_entries.user_id has no foreign key and DeleteUser must clear that table itself.
// The UNIQUE columns email_key and room_id back the checks in CreateUser and AddRound.
const std::vector<Migration>& SchemaMigrations() {
  // Each entry is a number, a short description and the SQL to run. The next change takes number 5
  // at the end of the list. Editing an earlier script would leave files that already passed that
  // number without the edit, while new files got it, so two databases with the same number would
  // differ. The scripts are string literals, which live as long as the program, so the entries may
  // hold bare pointers to them. In a new table, note the unit of every time column: start_at and
  // wait_time of a round are in seconds, unlike the columns in milliseconds.
  static const std::vector<Migration> migrations{
      {1, "accounts, play sessions, players and turn logs", kAccountsAndPlay},
      {2, "language tables and tournaments", kLanguagesAndTournaments},
      {3, "password resets, the mail outbox and analytics", kResetsAndAnalytics},
      {4, "one-time codes of the platform sign-in", kSignInCodes},
  };
  // The list is a function-local static: it is built on the first call, C++ guarantees that this
  // happens once even when threads arrive together, and later calls return the same object. The
  // reference therefore stays valid after the call, and no caller has to copy or own the list. It
  // is const, so a migration can be added only in the initializer above and not at run time.
  return migrations;
}

}  // namespace coinpath::web
