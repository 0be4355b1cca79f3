// Storage of accounts: users, session tokens, password resets and the mail outbox.
#include <algorithm>
#include <chrono>

#include "Crypto.h"
#include "Schema.h"
#include "Store.h"

namespace coinpath::web {

// This is the wall clock, not a steady one: the values are stored and compared after a restart,
// and they shift if the system time is set.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Whole seconds, rounded down: 1999 ms gives 1. The tournament methods compare in this unit.
int64_t NowSeconds() { return NowMs() / 1000; }

namespace {
// Folds A to Z only, whatever the locale, and leaves all other bytes alone, so a UTF-8 address is
// not damaged. Stored keys were made by this rule; changing it would make existing accounts
// unfindable.
std::string EmailKey(std::string email) {
  std::transform(email.begin(), email.end(), email.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return email;
}
}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, std::string* error, bool serving) {
  auto db = Database::Open(file, error);
  if (!db) return nullptr;
  // The schema must be current before a Store exists, because its methods name tables and columns
  // from the latest migration.
  if (!db->Migrate(SchemaMigrations(), error)) return nullptr;
  if (serving) db->StartBackgroundCheckpoints();
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<Store>(new Store(std::move(db)));
}

int Store::SchemaVersion() {
  std::lock_guard lock(mutex_);
  return db_->SchemaVersion();
}

std::optional<int64_t> Store::CreateUser(const NewUser& user, Refusal& why) {
  std::lock_guard lock(mutex_);
  const std::string key = EmailKey(user.email);
  // The check and the insert happen under one hold of the lock, so no other call on this store can
  // add the address in between. The UNIQUE column would also stop a duplicate, but as a DbError
  // instead of a refusal with a reason.
  auto exists = db_->Prepared("SELECT 1 FROM users WHERE email_key = ?");
  exists.Bind(1, key);
  if (exists.Step()) {
    why = {200, 409, "an account with this e-mail already exists"};
    return std::nullopt;
  }
  // The address is kept as typed for sending mail, and its folded key for finding the account.
  // Columns not named here take their defaults from the schema.
  db_->Prepared(
         "INSERT INTO users (email, email_key, name, password_hash, playfab_id, language, version, created_at) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .BindAll(user.email, key, user.name, user.passwordHash, user.playfabId, user.language, user.version, NowMs())
      .Run();
  // Read while the lock is still held, since an insert by another thread would change the
  // connection's last id.
  return db_->LastInsertId();
}

std::optional<StoredLogin> Store::FindLogin(const std::string& email) {
  std::lock_guard lock(mutex_);
  auto s = db_->Prepared("SELECT id, name, password_hash FROM users WHERE email_key = ?");
  s.Bind(1, EmailKey(email));
  if (!s.Step()) return std::nullopt;
  return StoredLogin{s->Int(0), s->Text(1), s->Text(2)};
}

std::optional<UserProfile> Store::Profile(int64_t userId) {
  std::lock_guard lock(mutex_);
  auto s = db_->Prepared("SELECT name, email, image_url FROM users WHERE id = ?");
  s.Bind(1, userId);
  if (!s.Step()) return std::nullopt;
  return UserProfile{s->Text(0), s->Text(1), s->Text(2)};
}

bool Store::UserExists(int64_t userId) {
  std::lock_guard lock(mutex_);
  auto s = db_->Prepared("SELECT 1 FROM users WHERE id = ?");
  s.Bind(1, userId);
  return s.Step();
}

std::string Store::IssueToken(int64_t userId, int64_t lifetimeSeconds) {
  std::string token = NewToken();
  std::lock_guard lock(mutex_);
  int64_t now = NowMs();
  // Clears only this user's expired tokens. Those still valid stay, so signing in on one device
  // does not end the session on another.
  db_->Prepared("DELETE FROM auth_tokens WHERE user_id = ? AND expires_at <= ?").BindAll(userId, now).Run();
  // The lifetime comes in seconds and the column is in milliseconds: 3600 becomes now + 3600000.
  db_->Prepared("INSERT INTO auth_tokens (token_hash, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)")
      .BindBlob(1, TokenHash(token))
      .Bind(2, userId)
      .Bind(3, now)
      .Bind(4, now + lifetimeSeconds * 1000)
      .Run();
  return token;
}

int64_t Store::UserForToken(const std::string& token) {
  if (token.empty()) return 0;
  std::lock_guard lock(mutex_);
  // A token whose expires_at equals the present moment is already expired, which agrees with the
  // <= used for clearing in IssueToken.
  auto s = db_->Prepared("SELECT user_id FROM auth_tokens WHERE token_hash = ? AND expires_at > ?");
  s.BindBlob(1, TokenHash(token)).Bind(2, NowMs());
  return s.Step() ? s->Int(0) : 0;
}

void Store::SetOneSignal(int64_t userId, const std::string& onesignalUser) {
  std::lock_guard lock(mutex_);
  db_->Prepared("UPDATE users SET onesignal_user = ? WHERE id = ?").BindAll(onesignalUser, userId).Run();
}

bool Store::DeleteUser(int64_t userId) {
  std::lock_guard lock(mutex_);
  Database::Transaction t(*db_);
  // Players of other people's sessions who are this user go with the user (foreign keys); the
  // analytics rows name the user without a key, so they are removed here.
  db_->Prepared("DELETE FROM analytics_entries WHERE user_id = ?").Bind(1, userId).Run();
  db_->Prepared("DELETE FROM users WHERE id = ?").Bind(1, userId).Run();
  // Changes() speaks of the latest statement, so it must be read directly after the delete from
  // users.
  bool removed = db_->Changes() > 0;
  t.Commit();
  return removed;
}

bool Store::CreatePasswordReset(const std::string& email, const std::string& linkBase, int64_t lifetimeSeconds) {
  std::string token = NewToken();
  std::lock_guard lock(mutex_);
  int64_t userId = 0;
  std::string recipient, name;
  {
    // The block ends the lookup statement before the transaction starts, and the values needed
    // later are copied out of it. An unknown address returns here with nothing written.
    auto find = db_->Prepared("SELECT id, email, name FROM users WHERE email_key = ?");
    find.Bind(1, EmailKey(email));
    if (!find.Step()) return false;
    userId = find->Int(0);
    recipient = find->Text(1);
    name = find->Text(2);
  }
    int64_t now = NowMs();
  // The reset row and the mail are committed together, so no mail goes out with a link whose token
  // was never stored.
  Database::Transaction t(*db_);
  db_->Prepared("INSERT INTO password_resets (token_hash, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)")
      .BindBlob(1, TokenHash(token))
      .Bind(2, userId)
      .Bind(3, now)
      .Bind(4, now + lifetimeSeconds * 1000)
      .Run();
  // The token is appended directly to linkBase, which must therefore end where the token belongs.
  // A lifetime of 3600 seconds reads as 60 minutes.
  std::string body = "Hello " + name +
                     ",\r\n\r\nSomeone asked to reset the password of your Coinpath account. To choose a new "
                     "password, open this link within " +
                     std::to_string(lifetimeSeconds / 60) + " minutes:\r\n\r\n" + linkBase + token +
                     "\r\n\r\nIf you did not ask for this, ignore this mail: your password stays as it is.\r\n";
  db_->Prepared("INSERT INTO outbox (user_id, recipient, subject, body, created_at) VALUES (?, ?, ?, ?, ?)")
      .BindAll(userId, recipient, std::string("Your Coinpath password"), body, now)
      .Run();
  t.Commit();
  return true;
}

int64_t Store::ResetTokenUser(const std::string& token) {
  if (token.empty()) return 0;
  std::lock_guard lock(mutex_);
  // Only looks; the token stays usable. CompletePasswordReset repeats the same conditions, because
  // time may pass or the token may be spent between the two calls.
  auto s = db_->Prepared(
      "SELECT user_id FROM password_resets WHERE token_hash = ? AND used_at IS NULL AND expires_at > ?");
  s.BindBlob(1, TokenHash(token)).Bind(2, NowMs());
  return s.Step() ? s->Int(0) : 0;
}

bool Store::CompletePasswordReset(const std::string& token, const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  int64_t now = NowMs();
  // Checking the token, spending it, setting the password and ending the sessions form one unit.
  // If a step throws, Commit is not reached, so a token is not spent without the password
  // changing.
  Database::Transaction t(*db_);
  int64_t userId = 0;
  {
    auto s = db_->Prepared(
        "SELECT user_id FROM password_resets WHERE token_hash = ? AND used_at IS NULL AND expires_at > ?");
    s.BindBlob(1, TokenHash(token)).Bind(2, now);
    if (!s.Step()) return false;
    userId = s->Int(0);
  }
    // The row is marked, not deleted; used_at IS NULL in the two lookups is what makes the token
    // work once.
    db_->Prepared("UPDATE password_resets SET used_at = ? WHERE token_hash = ?")
      .Bind(1, now)
      .BindBlob(2, TokenHash(token))
      .Run();
  db_->Prepared("UPDATE users SET password_hash = ? WHERE id = ?").BindAll(passwordHash, userId).Run();
  db_->Prepared("DELETE FROM auth_tokens WHERE user_id = ?").Bind(1, userId).Run();
  t.Commit();
  return true;
}

std::vector<Mail> Store::UnsentMail(int limit) {
  std::lock_guard lock(mutex_);
  // Oldest first. A mail that has failed four times is still offered; after the fifth failure it
  // stays in the table but is no longer returned.
  auto s = db_->Prepared(
      "SELECT id, recipient, subject, body FROM outbox WHERE sent_at IS NULL AND attempts < 5 ORDER BY id LIMIT ?");
  s.Bind(1, limit);
  std::vector<Mail> out;
  while (s.Step()) out.push_back({s->Int(0), s->Text(1), s->Text(2), s->Text(3)});
  return out;
}

void Store::MarkMailSent(int64_t id) {
  std::lock_guard lock(mutex_);
  db_->Prepared("UPDATE outbox SET sent_at = ?, attempts = attempts + 1 WHERE id = ?").BindAll(NowMs(), id).Run();
}

void Store::MarkMailFailed(int64_t id, const std::string& error) {
  std::lock_guard lock(mutex_);
  // sent_at stays NULL, so UnsentMail offers the mail again until the attempts run out.
  db_->Prepared("UPDATE outbox SET attempts = attempts + 1, last_error = ? WHERE id = ?").BindAll(error, id).Run();
}

int64_t Store::CountRows(const std::string& table) {
  // The name is checked against the schema (and to be plain letters) before it becomes part of a
  // statement.
  if (table.empty() || !std::all_of(table.begin(), table.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }))
    return -1;
  std::lock_guard lock(mutex_);
  // A table name cannot be a bound parameter, so it is looked up as a value first and joined to
  // the SQL only when such a table exists. A result of -1 means a name that was not accepted, 0 an
  // empty table.
  auto known = db_->Prepared("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  known.Bind(1, table);
  if (!known.Step()) return -1;
  auto count = db_->Prepared("SELECT COUNT(*) FROM " + table);
  return count.Step() ? count->Int(0) : 0;
}

}  // namespace coinpath::web
