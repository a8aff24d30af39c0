#include "kernel/registry/database.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ce::registry {
namespace {

// A busy writer holds the database for a few milliseconds; waiting up to this long for it is
// ordinary, and only a hung process would exceed it.
constexpr int kBusyTimeoutMs = 10000;
constexpr int kSchemaVersion = 1;

// Names are UTF-16 blobs: `name` as created, `fold` upper-cased for lookups. Keys and values are
// listed in the order they were created (their ids); AUTOINCREMENT keeps a deleted key's id from
// coming back, so a stale handle can never reach a newer key. Deleting a key cascades to
// everything below it.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
  name BLOB NOT NULL,
  fold BLOB NOT NULL,
  UNIQUE (parent, fold));
CREATE INDEX IF NOT EXISTS keys_by_parent ON keys(parent);
CREATE TABLE IF NOT EXISTS vals (
  id INTEGER PRIMARY KEY,
  key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
  name BLOB NOT NULL,
  fold BLOB NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE (key, fold));
CREATE INDEX IF NOT EXISTS vals_by_key ON vals(key);
CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES
  (1, NULL, X'', X'01'), (2, NULL, X'', X'02'), (3, NULL, X'', X'03'), (4, NULL, X'', X'04');
PRAGMA user_version = 1;
)sql";

constexpr std::array<const char*, static_cast<std::size_t>(Query::kCount)> kQueries = {
    "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2",
    "INSERT INTO keys(parent, name, fold) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM keys WHERE id = ?1",
    "DELETE FROM keys WHERE id = ?1",
    "SELECT name FROM keys WHERE parent = ?1 ORDER BY id LIMIT 1 OFFSET ?2",
    "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1",
    "SELECT type, data FROM vals WHERE key = ?1 AND fold = ?2",
    // A value keeps the name it was created with. An unchanged value is not written again: no
    // commit reaches the disk or the watchers.
    "INSERT INTO vals(key, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data "
    "WHERE type IS NOT excluded.type OR data IS NOT excluded.data",
    "DELETE FROM vals WHERE key = ?1 AND fold = ?2",
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2",
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id",
    "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0) "
    "FROM vals WHERE key = ?1",
    "SELECT value FROM meta WHERE name = ?1",
    "INSERT OR REPLACE INTO meta(name, value) VALUES (?1, ?2)",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "PRAGMA data_version",
};

int UserVersion(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    version = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return version;
}

// The connection's settings. Turning a new database to WAL takes its exclusive lock, and SQLite
// answers a second connection doing the same at that moment (another process, or this process's
// notification thread, opening the fresh device's registry) with SQLITE_BUSY at once, without its
// busy handler: such a refusal is waited out as the busy timeout waits out a writer.
// NORMAL: a commit is in the WAL file before the call returns, so it survives the process being
// killed; only a power cut of the host could lose the last ones.
bool SetUpConnection(sqlite3* db) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    const int result = sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                                        "PRAGMA foreign_keys = ON;",
                                    nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return true;
    if ((result & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

BoundStatement::~BoundStatement() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void BoundStatement::BindBytes(int index, const void* data, int size) {
  if (size == 0)
    sqlite3_bind_zeroblob(statement_, index, 0);
  else
    sqlite3_bind_blob(statement_, index, data, size, SQLITE_STATIC);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file) {
  // A new database is readable by its user alone; SQLite gives its WAL and index files the
  // database file's permissions.
  if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<Database> database(new Database(db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (!SetUpConnection(db)) return nullptr;
  if (UserVersion(db) != kSchemaVersion && !database->CreateSchema()) return nullptr;
  return database;
}

bool Database::CreateSchema() {
  Transaction transaction(*this);
  if (!transaction.open()) return false;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  return transaction.Commit();
}

Database::~Database() {
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

BoundStatement Database::Prepared(Query query) {
  auto& slot = statements_[static_cast<std::size_t>(query)];
  if (!slot)
    sqlite3_prepare_v3(db_, kQueries[static_cast<std::size_t>(query)], -1,
                       SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
  return BoundStatement(slot);
}

int Database::Run(Query query) {
  auto statement = Prepared(query);
  if (!statement.get()) return SQLITE_ERROR;
  return statement.Step();
}

}  // namespace ce::registry
