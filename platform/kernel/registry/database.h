// One connection to the device's registry database (<device>/registry.db): SQLite in WAL mode, so
// the device's processes read and write at once and a committed change survives a killed writer.
// The connection keeps each statement prepared after its first use. A connection is used by one
// thread at a time; its owner guards it.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace ce::registry {

// Every statement the registry runs; Database::Prepared caches one sqlite3_stmt per entry.
enum class Query : std::size_t {
  kFindChild,
  kInsertKey,
  kKeyExists,
  kDeleteKey,
  kEnumKey,
  kKeyInfo,
  kGetValue,
  kSetValue,
  kDeleteValue,
  kEnumValue,
  kAllValues,
  kValueInfo,
  kGetMeta,
  kSetMeta,
  kBegin,
  kCommit,
  kRollback,
  kDataVersion,
  kCount,
};

// A prepared statement in use: bound by the caller, reset (and its bindings cleared) on scope exit.
class BoundStatement {
 public:
  explicit BoundStatement(sqlite3_stmt* statement) : statement_(statement) {}
  ~BoundStatement();
  BoundStatement(const BoundStatement&) = delete;
  BoundStatement& operator=(const BoundStatement&) = delete;

  sqlite3_stmt* get() const { return statement_; }
  void Bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  // Binds bytes without copying: they must outlive the statement's use. Zero bytes bind as an
  // empty blob, never as NULL.
  void BindBytes(int index, const void* data, int size);
  int Step() { return sqlite3_step(statement_); }

 private:
  sqlite3_stmt* statement_;
};

class Database {
 public:
  // Opens (creating when new) the database and its tables; null when it cannot be opened.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  BoundStatement Prepared(Query query);
  // Runs a statement that takes no arguments and returns no rows; the SQLite result code.
  int Run(Query query);
  bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
  std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }
  // Rows written by this connection since it opened.
  std::int64_t TotalChanges() const { return sqlite3_total_changes64(db_); }

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  bool CreateSchema();

  sqlite3* db_;
  std::array<sqlite3_stmt*, static_cast<std::size_t>(Query::kCount)> statements_{};
};

// A write transaction (BEGIN IMMEDIATE, so it never has to upgrade a read lock and deadlock).
// Rolls back unless committed. Inside another transaction it is part of that one, which commits or
// rolls back the whole.
class Transaction {
 public:
  explicit Transaction(Database& db)
      : db_(db), outer_(!db.InTransaction()), open_(!outer_ || db.Run(Query::kBegin) == SQLITE_DONE) {}
  ~Transaction() {
    if (open_ && outer_) db_.Run(Query::kRollback);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool open() const { return open_; }
  bool Commit() {
    open_ = false;
    return !outer_ || db_.Run(Query::kCommit) == SQLITE_DONE;
  }

 private:
  Database& db_;
  const bool outer_;
  bool open_;
};

// Key ids of the predefined roots: HKEY_CLASSES_ROOT is 1, ..., HKEY_USERS is 4.
inline constexpr std::int64_t kFirstRootId = 1;
inline constexpr std::int64_t kRootCount = 4;

}  // namespace ce::registry
