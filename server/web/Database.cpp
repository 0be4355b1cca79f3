// SQLite connection, statements and migrations.
#include "Database.h"

#include <sqlite3.h>

#include <chrono>

namespace coinpath::web {

namespace {
// Wraps an SQLite connection: Prepared keeps one Statement per SQL text and lends it out through a
// Query that resets it afterwards. Failures in statements and in Exec are thrown as DbError, which
// Open and Migrate catch and turn into an error string. The connection is opened without SQLite's
// own mutex, so it must not be used from two threads at once; the background checkpoints therefore
// run on a second connection.
[[noreturn]] void Throw(sqlite3* db, const char* what) {
  throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}
}  // namespace

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
  // On failure SQLite leaves stmt_ null, so throwing here, which skips the destructor, leaks
  // nothing.
  if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
      SQLITE_OK)
    Throw(db, "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Throw(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Throw(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before Step
  // runs.
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Throw(db_, "bind");
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Throw(db_, "bind");
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Throw(db_, "bind");
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(db_, "step");
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::Text(int column) const {
  // The text is fetched before its byte count because fetching may convert the value. NULL reads
  // as an empty string; IsNull tells the two apart.
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string Statement::Blob(int column) const {
  auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

void Statement::Reset() {
  // A reset alone keeps the old bindings. Clearing them makes a forgotten parameter NULL instead
  // of the previous use's value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string* error) {
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr) != SQLITE_OK) {
    if (error) *error = "cannot open " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");
    // A failed open can still yield a handle that has to be closed; a null one is accepted.
    sqlite3_close(raw);
    return nullptr;
  }
  std::unique_ptr<Database> db(new Database(raw, file));
  try {
    sqlite3_busy_timeout(raw, 5000);
    db->Exec("PRAGMA journal_mode=WAL");
    db->Exec("PRAGMA synchronous=NORMAL");
    db->Exec("PRAGMA foreign_keys=ON");
    Statement check(raw, "PRAGMA foreign_keys");
    if (!check.Step() || check.Int(0) != 1) throw DbError("foreign keys are not available");
  } catch (const DbError& e) {
    if (error) *error = "cannot prepare " + file.string() + ": " + e.what();
    return nullptr;
  }
  return db;
}

Database::~Database() {
  // The order matters: the thread closes its own connection first, and the statements must be
  // finalized before sqlite3_close, which otherwise refuses to close.
  StopBackgroundCheckpoints();
  statements_.clear();
  // Closing the last connection checkpoints the write-ahead log into the main file.
  sqlite3_close(db_);
}

Query Database::Prepared(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) it = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
  // Queries with the same text share one statement, so asking again while an earlier one is still
  // being read would restart it.
  it->second->Reset();
  return Query(*it->second);
}

void Database::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw DbError(text);
  }
}

void Database::StartBackgroundCheckpoints() {
  if (checkpointer_.joinable()) return;
  sqlite3* own = nullptr;
  if (sqlite3_open_v2(file_.string().c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(own);
    return;  // the writes keep checkpointing by themselves
  }
  sqlite3_busy_timeout(own, 1000);
  // Switched off only once the second connection is open, so a failure above leaves automatic
  // checkpoints working.
  Exec("PRAGMA wal_autocheckpoint=0");
  checkpointer_ = std::thread([this, own] {
    std::unique_lock lock(checkpointMutex_);
    // wait_for returns false after 500 ms without a stop, which runs a checkpoint, and true once
    // stopping, which ends the loop.
    while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopCheckpoints_; })) {
      lock.unlock();
      // Runs unlocked so that a stop request can set its flag meanwhile. A passive checkpoint
      // waits for no reader or writer; what it cannot copy is left for a later round.
      sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
    sqlite3_close(own);
  });
}

void Database::StopBackgroundCheckpoints() {
  if (!checkpointer_.joinable()) return;
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the thread's test
    // and its wait.
    std::lock_guard lock(checkpointMutex_);
    stopCheckpoints_ = true;
  }
  checkpointWake_.notify_all();
  checkpointer_.join();
}

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::Changes() const { return sqlite3_changes(db_); }

int Database::SchemaVersion() {
  Statement s(db_, "PRAGMA user_version");
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

bool Database::Migrate(const std::vector<Migration>& migrations, std::string* error) {
  try {
    int current = SchemaVersion();
    // Takes the last entry as the newest, so the list must be in ascending order.
    int newest = migrations.empty() ? 0 : migrations.back().version;
    if (current > newest) {
      if (error)
        *error = "the database has schema version " + std::to_string(current) + ", newer than this service knows (" +
                 std::to_string(newest) + ")";
      return false;
    }
    for (const Migration& m : migrations) {
      // With a file at version 2 and migrations 1 to 4, the first two are skipped. If 4 then
      // fails, 3 stays committed and the next run resumes at 4.
      if (m.version <= current) continue;
      Transaction t(*this);
      Exec(m.sql);
      Exec(("PRAGMA user_version = " + std::to_string(m.version)).c_str());
      t.Commit();
      current = m.version;
    }
    return true;
  } catch (const DbError& e) {
    if (error) *error = std::string("migration failed: ") + e.what();
    return false;
  }
}

// IMMEDIATE takes the write lock at once, so a busy database shows up here and not halfway through
// the work.
Database::Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  if (!done_) {
    // A destructor must not let an exception out, so a failed rollback is swallowed.
    try {
      db_.Exec("ROLLBACK");
    } catch (const DbError&) {
    }
  }
}

void Database::Transaction::Commit() {
  db_.Exec("COMMIT");
  // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace coinpath::web
