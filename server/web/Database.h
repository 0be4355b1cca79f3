// A small SQLite layer for the web service: one connection, prepared statements kept by their
// text, transactions that roll back unless committed, and numbered schema migrations. Every value
// from outside reaches SQL only through Bind; no statement text is ever built from input.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace coinpath::web {

// A failed SQLite call: the statement's text is never part of the message shown to callers.
struct DbError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1, as SQLite numbers them.
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Statement& Bind(int index, bool value) { return Bind(index, static_cast<int64_t>(value ? 1 : 0)); }
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
  Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);
  template <class... A>
  Statement& BindAll(const A&... values) {
    int i = 0;
    (Bind(++i, values), ...);
    return *this;
  }

  // Runs to the next row: true while there is one, false when done.
  bool Step();
  // Runs a statement that returns no rows.
  void Run() {
    while (Step()) {
    }
  }
  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;
  bool IsNull(int column) const;
  void Reset();

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A use of a kept statement: binds, steps and reads through `->`, and resets the statement when it
// goes out of scope, so no finished query keeps a read snapshot open.
class Query {
 public:
  explicit Query(Statement& s) : s_(&s) {}
  ~Query() {
    if (s_) s_->Reset();
  }
  Query(Query&& other) noexcept : s_(other.s_) { other.s_ = nullptr; }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  Statement* operator->() const { return s_; }
  template <class... A>
  Query& BindAll(const A&... values) {
    s_->BindAll(values...);
    return *this;
  }
  template <class V>
  Query& Bind(int index, const V& value) {
    s_->Bind(index, value);
    return *this;
  }
  Query& BindBlob(int index, std::string_view bytes) {
    s_->BindBlob(index, bytes);
    return *this;
  }
  bool Step() { return s_->Step(); }
  void Run() { s_->Run(); }

 private:
  Statement* s_;
};

// A numbered schema step; the database remembers the last one applied (PRAGMA user_version).
struct Migration {
  int version;
  const char* description;
  const char* sql;
};

class Database {
 public:
  // Opens (creating when missing) the file in WAL mode with foreign keys on. Null and a reason
  // when it cannot be opened.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, std::string* error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The statement for this text, prepared once and kept; reset when the Query ends.
  Query Prepared(const std::string& sql);
  void Exec(const char* sql);
  int64_t LastInsertId() const;
  int Changes() const;

  // Applies every migration newer than the file's version, each in its own transaction. A file
  // written by a newer service (a version above the last one known) is refused.
  bool Migrate(const std::vector<Migration>& migrations, std::string* error);
  int SchemaVersion();

  // Moves the write-ahead log into the main file from a thread and connection of its own, every
  // half second, instead of inside whichever write fills the log: a checkpoint waits for the disk,
  // and no request should wait with it. Stopped (and the log emptied) when the database closes.
  void StartBackgroundCheckpoints();

  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

   private:
    Database& db_;
    bool done_ = false;
  };

 private:
  Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  void StopBackgroundCheckpoints();

  sqlite3* db_;
  std::filesystem::path file_;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopCheckpoints_ = false;
};

}  // namespace coinpath::web
