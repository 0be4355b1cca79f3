// Storage of the platform sign-in's one-time codes.
#include "Crypto.h"
#include "Store.h"

namespace coinpath::web {

// Issues and redeems codes that sign a user in once. Issuing first deletes expired rows, then
// stores only the code's hash, so the code itself exists nowhere but in the return value.
// Redeeming looks the hash up, marks the row used and compares its user. Expiry is kept in
// milliseconds: a lifetime of 300 seconds adds 300000.
std::string Store::IssueSignInCode(int64_t userId, int64_t lifetimeSeconds) {
  std::string code = NewToken();
  std::lock_guard lock(mutex_);
  int64_t now = NowMs();
  db_->Prepared("DELETE FROM sign_in_codes WHERE expires_at <= ?").Bind(1, now).Run();
  db_->Prepared("INSERT INTO sign_in_codes (code_hash, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)")
      .BindBlob(1, TokenHash(code))
      .Bind(2, userId)
      .Bind(3, now)
      .Bind(4, now + lifetimeSeconds * 1000)
      .Run();
  return code;
}

bool Store::RedeemSignInCode(const std::string& code, int64_t userId) {
  if (code.empty()) return false;
  std::lock_guard lock(mutex_);
  int64_t now = NowMs();
  Database::Transaction t(*db_);
  int64_t owner = 0;
  bool usable = false;
  {
    // Usability is read before the update below sets used_at; read afterwards, every code would
    // look used.
    auto s = db_->Prepared("SELECT user_id, used_at IS NULL AND expires_at > ? FROM sign_in_codes WHERE code_hash = ?");
    s.Bind(1, now).BindBlob(2, TokenHash(code));
    if (!s.Step()) return false;
    owner = s->Int(0);
    usable = s->Int(1) != 0;
  }
  // Any code that is found is spent, even when userId is not its owner: a code of user 7 tried for
  // user 8 returns false, and so does a later try for user 7.
  db_->Prepared("UPDATE sign_in_codes SET used_at = ? WHERE code_hash = ? AND used_at IS NULL")
      .Bind(1, now)
      .BindBlob(2, TokenHash(code))
      .Run();
  t.Commit();
  return usable && owner == userId;
}

}  // namespace coinpath::web
