/*
 * Keeps appointments, tasks and contacts in one SQLite file that several processes can share, with
 * a journal of changes and a table of sessions. Each change to an item runs in a write transaction
 * that also appends its journal entry, so the two are committed or rolled back together. Reads go
 * through statements prepared once per connection, and every item row is checked before it becomes
 * a PimItem; a row that fails is left out. Sessions record how far they have read the journal,
 * which decides how much of it TrimJournal may delete.
 */
#include "pim/store/pim_database.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cmath>
#include <cstring>
#include <system_error>

namespace ce::pim {
namespace {

// How long SQLite keeps retrying on a lock held by another connection before a call fails, so
// BEGIN IMMEDIATE may block a caller for up to ten seconds.
constexpr int kBusyTimeoutMs = 10000;
// "PIM1": marks the file as this store, so another SQLite file is never taken for one.
constexpr int kApplicationId = 0x50494D31;
// Must equal the user_version that kSchema sets, or each Open would run the schema again. Likewise
// the application_id there, 1346981169, is kApplicationId in decimal. CREATE TABLE IF NOT EXISTS
// leaves an existing table's columns as they are, so raising the version does not by itself add a
// column.
constexpr int kSchemaVersion = 2;

// Texts are UTF-16 blobs. OIDs carry their kind (pim_item.h); `counters` keeps the next number
// of each kind, so a deleted item's OID never comes back. The journal's sequence only grows.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS items (
  oid INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  subject BLOB, location BLOB, all_day INTEGER, start REAL, end REAL,
  recur_unit INTEGER, recur_interval INTEGER, recur_weekdays INTEGER, recur_until REAL,
  recur_count INTEGER,
  task_start REAL, due REAL, complete INTEGER, importance INTEGER,
  file_as BLOB, first_name BLOB, last_name BLOB, mobile BLOB, work BLOB, home BLOB,
  picture BLOB);
CREATE INDEX IF NOT EXISTS items_by_kind ON items(kind);
CREATE TABLE IF NOT EXISTS counters (kind INTEGER PRIMARY KEY, next INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS journal (
  sequence INTEGER PRIMARY KEY AUTOINCREMENT,
  oid INTEGER NOT NULL, kind INTEGER NOT NULL, change INTEGER NOT NULL, process INTEGER NOT NULL);
PRAGMA application_id = 1346981169;
CREATE TABLE IF NOT EXISTS sessions (
  window INTEGER PRIMARY KEY, process INTEGER NOT NULL, calendar INTEGER NOT NULL,
  tasks INTEGER NOT NULL, last_read INTEGER NOT NULL);
PRAGMA user_version = 2;
)sql";

// The order is that of the Column enum, which reads the row by position. The picture is
// represented by its length alone, so loading items does not copy picture bytes.
#define PIM_COLUMNS                                                                              \
  "oid, kind, subject, location, all_day, start, end, recur_unit, recur_interval, "            \
  "recur_weekdays, recur_until, recur_count, task_start, due, complete, importance, file_as, " \
  "first_name, last_name, mobile, work, home, length(picture)"

// Indexed by PimDatabase::Query, so the strings must stand in the order of that enum. One too few
// would still compile and leave a null pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(PimDatabase::Query::kCount)> kQueries = {
    "SELECT " PIM_COLUMNS " FROM items WHERE oid = ?1",
    "SELECT " PIM_COLUMNS " FROM items WHERE kind = ?1 ORDER BY oid",
    "SELECT " PIM_COLUMNS " FROM items ORDER BY kind, oid",
    "INSERT INTO items (oid, kind, subject, location, all_day, start, end, recur_unit, "
    "recur_interval, recur_weekdays, recur_until, recur_count, task_start, due, complete, "
    "importance, file_as, first_name, last_name, mobile, work, home) VALUES "
    "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
    "?21, ?22)",
    "UPDATE items SET subject = ?3, location = ?4, all_day = ?5, start = ?6, end = ?7, "
    "recur_unit = ?8, recur_interval = ?9, recur_weekdays = ?10, recur_until = ?11, "
    "recur_count = ?12, task_start = ?13, due = ?14, complete = ?15, importance = ?16, "
    "file_as = ?17, first_name = ?18, last_name = ?19, mobile = ?20, work = ?21, home = ?22 "
    "WHERE oid = ?1 AND kind = ?2",
    "DELETE FROM items WHERE oid = ?1",
    "SELECT oid, kind FROM items ORDER BY oid",
    "SELECT picture FROM items WHERE oid = ?1 AND kind = 2",
    "UPDATE items SET picture = ?2 WHERE oid = ?1 AND kind = 2",
    // Past both the counter and any stored OID of the kind, should the counter have been lost.
    "SELECT max(coalesce((SELECT next FROM counters WHERE kind = ?1), 1), "
    "coalesce((SELECT max(oid) - ?2 FROM items WHERE kind = ?1), 0) + 1)",
    "INSERT OR REPLACE INTO counters (kind, next) VALUES (?1, ?2)",
    "INSERT INTO journal (oid, kind, change, process) VALUES (?1, ?2, ?3, ?4)",
    "SELECT sequence, oid, kind, change, process FROM journal WHERE sequence > ?1 "
    "ORDER BY sequence LIMIT ?2",
    "DELETE FROM journal WHERE sequence <= ?1",
    "SELECT coalesce(max(sequence), 0) FROM journal",
    "PRAGMA data_version",
    "INSERT OR REPLACE INTO sessions (window, process, calendar, tasks, last_read) VALUES (?1, ?2, ?3, ?4, ?5)",
    "DELETE FROM sessions WHERE window = ?1",
    "SELECT window, process, calendar, tasks, last_read FROM sessions ORDER BY window",
    "DELETE FROM journal WHERE sequence <= "
    "coalesce((SELECT min(last_read) FROM sessions), (SELECT max(sequence) FROM journal))",
};

#undef PIM_COLUMNS

// Zero-based positions in PIM_COLUMNS. Up to kHome, a column's parameter number in BindItem is its
// position plus one: kSubject is 2 here and ?3 there.
enum Column : int {
  kOid, kKind, kSubject, kLocation, kAllDay, kStart, kEnd, kRecurUnit, kRecurInterval,
  kRecurWeekdays, kRecurUntil, kRecurCount, kTaskStart, kDue, kComplete, kImportance, kFileAs,
  kFirstName, kLastName, kMobile, kWork, kHome, kPictureLength,
};

// Dates from 31 December 1899 (0 is "no date" to the object model) to 31 December 9999.
constexpr double kMinDate = 1;
// An exclusive bound, so that times during the last day, such as 2958465.75, still pass.
constexpr double kMaxDate = 2958466;

// Takes the write lock at the start, so what is read inside, such as the next OID number, cannot
// be changed by another process before the commit. Callers must check open(), since BEGIN fails
// when the lock is not obtained in time. Any early return rolls the work back through the
// destructor.
class WriteTransaction {
 public:
  explicit WriteTransaction(sqlite3* db) : db_(db) {
    open_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteTransaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // Two copies would both try to end the same transaction.
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  bool open() const { return open_; }
  bool Commit() {
    open_ = false;
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_;
  bool open_;
};

int PragmaNumber(sqlite3* db, const char* pragma, bool& ok) {
  sqlite3_stmt* statement = nullptr;
  int value = 0;
  ok = sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
       sqlite3_step(statement) == SQLITE_ROW;
  if (ok) value = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

}  // namespace

// Applies to writing and reading alike. 0 is refused, 1 is the first date accepted and 2958466 the
// first one too late.
bool IsStorableDate(double date) { return std::isfinite(date) && date >= kMinDate && date < kMaxDate; }

namespace {

// Counts UTF-16 units, so a character outside the basic plane takes two of the limit.
bool ValidText(std::u16string_view text) { return text.size() <= kMaxTextChars; }

// Insert and Update call this before they open a transaction. Its ranges match those in ReadItem;
// if this one were wider, an item could be stored and then be left out of every load.
bool ValidItem(const PimItem& item) {
  for (const auto* text : {&item.subject, &item.location, &item.file_as, &item.first_name,
                           &item.last_name, &item.mobile, &item.work, &item.home})
    if (!ValidText(*text)) return false;
  const auto valid_date = IsStorableDate;
  // Start and end are required of appointments alone; ReadItem ignores these two columns for the
  // other kinds.
  if (item.kind == ItemKind::kAppointment && (!valid_date(item.start) || !valid_date(item.end)))
    return false;
  if (item.task_start && !valid_date(*item.task_start)) return false;
  if (item.due && !valid_date(*item.due)) return false;
  if (item.recurrence.until && !valid_date(*item.recurrence.until)) return false;
  const auto unit = static_cast<int>(item.recurrence.unit);
  return unit >= 0 && unit <= 4 && item.recurrence.interval >= 1 &&
         item.recurrence.interval <= 999 && item.recurrence.weekdays >= 0 &&
         item.recurrence.weekdays <= 0x7F && item.recurrence.count >= 0 &&
         item.importance >= 0 && item.importance <= 2;
}

// Column readers that refuse what this store never writes.
std::optional<std::u16string> ReadText(sqlite3_stmt* row, int column) {
  // The type is asked first, because SQLite leaves it undefined once a value has been converted.
  // NULL reads as empty text, while any type other than a blob makes the row unreadable.
  const int type = sqlite3_column_type(row, column);
  if (type == SQLITE_NULL) return std::u16string();
  if (type != SQLITE_BLOB) return std::nullopt;
  const int bytes = sqlite3_column_bytes(row, column);
  // Each UTF-16 unit is two bytes: 6 bytes give three units, and 5 bytes cannot be such a text.
  // The size is checked before memory is allocated for it.
  if (bytes % 2 != 0 || static_cast<std::size_t>(bytes) / 2 > kMaxTextChars) return std::nullopt;
  std::u16string text(static_cast<std::size_t>(bytes) / 2, u'\0');
  // For an empty blob SQLite returns a null pointer, which must not reach memcpy.
  if (bytes > 0) std::memcpy(text.data(), sqlite3_column_blob(row, column), bytes);
  return text;
}

std::optional<double> ReadDate(sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  // NULL is refused here too, so callers with an optional date test for NULL before they call.
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
  const double value = sqlite3_column_double(row, column);
  if (!IsStorableDate(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ReadNumber(sqlite3_stmt* row, int column, std::int64_t low,
                                       std::int64_t high) {
  const int type = sqlite3_column_type(row, column);
  // NULL stands for the lowest value of the range: a missing interval becomes 1 and a missing flag
  // 0.
  if (type == SQLITE_NULL) return low;
  if (type != SQLITE_INTEGER) return std::nullopt;
  const auto value = sqlite3_column_int64(row, column);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// One unreadable field refuses the whole row, so callers get a complete item or none. Besides the
// texts, only the columns of the item's own kind are looked at.
std::optional<PimItem> ReadItem(sqlite3_stmt* row) {
  PimItem item;
  const auto oid = ReadNumber(row, kOid, 1, 0xFFFFFFFF);
  const auto kind = ReadNumber(row, kKind, 1, 3);
  if (!oid || !kind) return std::nullopt;
  item.kind = static_cast<ItemKind>(*kind);
  item.oid = static_cast<DWORD>(*oid);
  // The kind is held twice, in the OID and in its column. A row where they disagree is refused,
  // since other methods derive the kind from the OID alone.
  if (KindOfOid(item.oid) != item.kind) return std::nullopt;
  const std::pair<std::u16string*, int> texts[] = {
      {&item.subject, kSubject},     {&item.location, kLocation}, {&item.file_as, kFileAs},
      {&item.first_name, kFirstName}, {&item.last_name, kLastName}, {&item.mobile, kMobile},
      {&item.work, kWork},           {&item.home, kHome}};
  for (const auto& [field, column] : texts) {
    auto text = ReadText(row, column);
    if (!text) return std::nullopt;
    *field = std::move(*text);
  }
  if (item.kind == ItemKind::kAppointment) {
    const auto start = ReadDate(row, kStart);
    const auto end = ReadDate(row, kEnd);
    const auto all_day = ReadNumber(row, kAllDay, 0, 1);
    const auto unit = ReadNumber(row, kRecurUnit, 0, 4);
    const auto interval = ReadNumber(row, kRecurInterval, 1, 999);
    const auto weekdays = ReadNumber(row, kRecurWeekdays, 0, 0x7F);
    const auto count = ReadNumber(row, kRecurCount, 0, 0x7FFFFFFF);
    if (!start || !end || !all_day || !unit || !interval || !weekdays || !count) return std::nullopt;
    item.start = *start;
    item.end = *end;
    item.all_day = *all_day != 0;
    item.recurrence.unit = static_cast<RecurrenceUnit>(*unit);
    item.recurrence.interval = static_cast<int>(*interval);
    item.recurrence.weekdays = static_cast<int>(*weekdays);
    item.recurrence.count = static_cast<int>(*count);
    // NULL means no last day. A value that is present but unreadable refuses the item, as dropping
    // it would turn a limited series into an unlimited one.
    if (sqlite3_column_type(row, kRecurUntil) != SQLITE_NULL) {
      item.recurrence.until = ReadDate(row, kRecurUntil);
      if (!item.recurrence.until) return std::nullopt;
    }
  } else if (item.kind == ItemKind::kTask) {
    for (const auto& [field, column] :
         {std::pair{&item.task_start, kTaskStart}, std::pair{&item.due, kDue}}) {
      // A task may lack either date, so NULL leaves the field empty; a bad value refuses the task.
      if (sqlite3_column_type(row, column) == SQLITE_NULL) continue;
      *field = ReadDate(row, column);
      if (!*field) return std::nullopt;
    }
    const auto complete = ReadNumber(row, kComplete, 0, 1);
    const auto importance = ReadNumber(row, kImportance, 0, 2);
    if (!complete || !importance) return std::nullopt;
    item.complete = *complete != 0;
    // A NULL importance means 1, whereas ReadNumber would give the low end, 0.
    item.importance = sqlite3_column_type(row, kImportance) == SQLITE_NULL ? 1 : static_cast<int>(*importance);
  } else {
    // The length of a NULL picture is NULL, which reads as 0 and so as no picture.
    item.has_picture = sqlite3_column_int64(row, kPictureLength) > 0;
  }
  return item;
}

// The length is passed in bytes: three units make 6.
void BindText(BoundStatement& statement, int index, const std::u16string& text) {
  statement.BindBytes(index, text.data(), static_cast<int>(text.size() * sizeof(char16_t)));
}

void BindOptionalDate(BoundStatement& statement, int index, const std::optional<double>& date) {
  if (date)
    sqlite3_bind_double(statement.get(), index, *date);
  else
    sqlite3_bind_null(statement.get(), index);
}

// Serves both kInsert and kUpdate, which therefore use the same numbers, ?1 to ?22. The picture is
// not among them, so an update leaves the stored one in place; SetPicture changes it.
void BindItem(BoundStatement& statement, const PimItem& item) {
  statement.Bind(1, item.oid);
  statement.Bind(2, static_cast<int>(item.kind));
  BindText(statement, 3, item.subject);
  BindText(statement, 4, item.location);
  statement.Bind(5, item.all_day ? 1 : 0);
  sqlite3_bind_double(statement.get(), 6, item.start);
  sqlite3_bind_double(statement.get(), 7, item.end);
  statement.Bind(8, static_cast<int>(item.recurrence.unit));
  statement.Bind(9, item.recurrence.interval);
  statement.Bind(10, item.recurrence.weekdays);
  BindOptionalDate(statement, 11, item.recurrence.until);
  statement.Bind(12, item.recurrence.count);
  BindOptionalDate(statement, 13, item.task_start);
  BindOptionalDate(statement, 14, item.due);
  statement.Bind(15, item.complete ? 1 : 0);
  statement.Bind(16, item.importance);
  BindText(statement, 17, item.file_as);
  BindText(statement, 18, item.first_name);
  BindText(statement, 19, item.last_name);
  BindText(statement, 20, item.mobile);
  BindText(statement, 21, item.work);
  BindText(statement, 22, item.home);
}

}  // namespace

// Returns null on any failure. The order counts: the application id is checked before the first
// statement that can write, and the journal mode is set outside a transaction because SQLite
// cannot switch to WAL within one.
std::unique_ptr<PimDatabase> PimDatabase::Open(const std::filesystem::path& file) {
  std::error_code error;
  // Asked before SQLite opens the path, since opening may create the file. A file of zero bytes
  // also counts as new.
  const bool is_new = !std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0;
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
  // PimDatabase at the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it has to be closed. Closing
    // null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the destructor closes the connection on every return.
  std::unique_ptr<PimDatabase> database(new PimDatabase(db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Only reads until the file is known to be a store: another file must stay as it was.
  bool ok = false;
  const int application = PragmaNumber(db, "PRAGMA application_id", ok);
  // A new file has no id yet, so it passes with any number; an existing one must carry
  // kApplicationId.
  if (!ok || (!is_new && application != kApplicationId)) return nullptr;
  // WAL lets readers continue while one process writes. It stays set in the file, but synchronous
  // belongs to the connection and so is set on each Open.
  if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                   nullptr) != SQLITE_OK)
    return nullptr;
  // A failed read gives 0 and also leads into the schema step, which then has to succeed for Open
  // to return a database.
  if (PragmaNumber(db, "PRAGMA user_version", ok) != kSchemaVersion || !ok) {
    WriteTransaction transaction(db);
    // Another process may have made the store meanwhile; the schema is idempotent.
    if (!transaction.open() || sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !transaction.Commit())
      return nullptr;
  }
  return database;
}

// The statements go first, because sqlite3_close refuses to close a connection that still has
// unfinalized ones.
PimDatabase::~PimDatabase() {
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// Compiles a query on first use and keeps it until the destructor. Each query has one slot, so two
// uses of the same query must not overlap. If compiling fails the slot stays null, which is why
// callers test get(), and the next call tries again.
BoundStatement PimDatabase::Prepared(Query query) {
  auto& slot = statements_[static_cast<std::size_t>(query)];
  if (!slot)
    sqlite3_prepare_v3(db_, kQueries[static_cast<std::size_t>(query)], -1,
                       SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
  return BoundStatement(slot);
}

// For statements that take no parameters and return no rows.
bool PimDatabase::Run(Query query) {
  auto statement = Prepared(query);
  return statement.get() && statement.Step() == SQLITE_DONE;
}

// A missing row and an unreadable one both give an empty result.
std::optional<PimItem> PimDatabase::Load(DWORD oid) {
  auto statement = Prepared(Query::kLoadItem);
  if (!statement.get()) return std::nullopt;
  statement.Bind(1, oid);
  if (statement.Step() != SQLITE_ROW) return std::nullopt;
  return ReadItem(statement.get());
}

std::vector<PimItem> PimDatabase::LoadKind(ItemKind kind) {
  std::vector<PimItem> items;
  auto statement = Prepared(Query::kLoadKind);
  if (!statement.get()) return items;
  statement.Bind(1, static_cast<int>(kind));
  while (statement.Step() == SQLITE_ROW)
    if (auto item = ReadItem(statement.get())) items.push_back(std::move(*item));
  return items;
}

std::vector<PimItem> PimDatabase::LoadAll() {
  std::vector<PimItem> items;
  auto statement = Prepared(Query::kLoadAll);
  if (!statement.get()) return items;
  while (statement.Step() == SQLITE_ROW)
    if (auto item = ReadItem(statement.get())) items.push_back(std::move(*item));
  return items;
}

// The query asks for kind 2, so the OID of another kind finds no picture.
std::optional<std::vector<std::uint8_t>> PimDatabase::LoadPicture(DWORD oid) {
  auto statement = Prepared(Query::kLoadPicture);
  if (!statement.get()) return std::nullopt;
  statement.Bind(1, oid);
  if (statement.Step() != SQLITE_ROW || sqlite3_column_type(statement.get(), 0) != SQLITE_BLOB)
    return std::nullopt;
  const int bytes = sqlite3_column_bytes(statement.get(), 0);
  if (bytes <= 0 || static_cast<std::size_t>(bytes) > kMaxPictureBytes) return std::nullopt;
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement.get(), 0));
  // Copied because SQLite's pointer is valid only until the statement is stepped again or reset.
  return std::vector<std::uint8_t>(data, data + bytes);
}

// Must run inside the caller's write transaction, or two processes could draw the same number. The
// query takes the larger of the counter and the highest stored number plus one: with a counter of
// 3 and a stored number 7 it gives 8, and the counter becomes 9. If the insert fails, the counter
// rolls back with it.
std::optional<DWORD> PimDatabase::NextOid(ItemKind kind) {
  std::int64_t number = 0;
  {
    auto statement = Prepared(Query::kNextNumber);
    if (!statement.get()) return std::nullopt;
    statement.Bind(1, static_cast<int>(kind));
    statement.Bind(2, OidBase(kind));
    if (statement.Step() != SQLITE_ROW) return std::nullopt;
    number = sqlite3_column_int64(statement.get(), 0);
  }
  // A number above the mask would run into the bits that hold the kind.
  if (number < 1 || number > kOidNumberMask) return std::nullopt;
  auto statement = Prepared(Query::kSetNextNumber);
  statement.Bind(1, static_cast<int>(kind));
  statement.Bind(2, number + 1);
  if (statement.Step() != SQLITE_DONE) return std::nullopt;
  return OidBase(kind) | static_cast<DWORD>(number);
}

// Called inside the transaction of the change it records. The process number is returned by
// ReadJournal, so a reader can tell which process made the change.
bool PimDatabase::Journal(DWORD oid, ItemKind kind, ChangeKind change) {
  auto statement = Prepared(Query::kAppendJournal);
  if (!statement.get()) return false;
  statement.Bind(1, oid);
  statement.Bind(2, static_cast<int>(kind));
  statement.Bind(3, static_cast<int>(change));
  statement.Bind(4, static_cast<std::int64_t>(::getpid()));
  return statement.Step() == SQLITE_DONE;
}

// Returns 0 on failure. An OID already in item is ignored, and the new one is written back only
// after the commit, so a failed insert leaves the caller's item as it was.
DWORD PimDatabase::Insert(PimItem& item) {
  if (!ValidItem(item)) return 0;
  WriteTransaction transaction(db_);
  if (!transaction.open()) return 0;
  const auto oid = NextOid(item.kind);
  if (!oid) return 0;
  PimItem stored = item;
  stored.oid = *oid;
  {
    auto statement = Prepared(Query::kInsert);
    if (!statement.get()) return 0;
    BindItem(statement, stored);
    if (statement.Step() != SQLITE_DONE) return 0;
  }
  if (!Journal(*oid, item.kind, ChangeKind::kCreated) || !Committed(transaction.Commit())) return 0;
  item.oid = *oid;
  return *oid;
}

bool PimDatabase::Update(const PimItem& item) {
  if (!ValidItem(item)) return false;
  WriteTransaction transaction(db_);
  if (!transaction.open()) return false;
  {
    auto statement = Prepared(Query::kUpdate);
    if (!statement.get()) return false;
    BindItem(statement, item);
    // No row matches when the OID is unknown or belongs to another kind; then nothing is
    // journalled. SQLite counts matched rows, so an update with equal values still succeeds and is
    // journalled.
    if (statement.Step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return false;
  }
  return Journal(item.oid, item.kind, ChangeKind::kChanged) && Committed(transaction.Commit());
}

bool PimDatabase::Delete(DWORD oid) {
  // The kind comes from the OID, so the row need not be read before it is deleted. The counter is
  // left alone, which keeps the number from being given out again.
  const auto kind = KindOfOid(oid);
  if (!kind) return false;
  WriteTransaction transaction(db_);
  if (!transaction.open()) return false;
  {
    auto statement = Prepared(Query::kDelete);
    if (!statement.get()) return false;
    statement.Bind(1, oid);
    if (statement.Step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return false;
  }
  return Journal(oid, *kind, ChangeKind::kDeleted) && Committed(transaction.Commit());
}

// Only a contact's row matches the query, so any other OID returns false and leaves no journal
// entry.
bool PimDatabase::SetPicture(DWORD oid, const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() > kMaxPictureBytes) return false;
  WriteTransaction transaction(db_);
  if (!transaction.open()) return false;
  {
    auto statement = Prepared(Query::kSetPicture);
    if (!statement.get()) return false;
    statement.Bind(1, oid);
    // Empty input clears the picture: the column becomes NULL and has_picture reads false.
    if (bytes.empty())
      sqlite3_bind_null(statement.get(), 2);
    else
      statement.BindBytes(2, bytes.data(), static_cast<int>(bytes.size()));
    if (statement.Step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return false;
  }
  return Journal(oid, ItemKind::kContact, ChangeKind::kChanged) && Committed(transaction.Commit());
}

// All items go in one transaction or none do, with one journal entry for each readable OID. In
// spite of its name kDeleteAll only lists the rows; kDelete removes them one by one.
bool PimDatabase::DeleteAll() {
  WriteTransaction transaction(db_);
  if (!transaction.open()) return false;
  // The list is gathered first, since deleting from a table while a SELECT walks it leaves open
  // which rows still appear.
  std::vector<std::pair<DWORD, int>> rows;
  {
    auto statement = Prepared(Query::kDeleteAll);
    if (!statement.get()) return false;
    while (statement.Step() == SQLITE_ROW)
      rows.emplace_back(static_cast<DWORD>(sqlite3_column_int64(statement.get(), 0)),
                        sqlite3_column_int(statement.get(), 1));
  }
  for (const auto& [oid, kind] : rows) {
    {
      auto statement = Prepared(Query::kDelete);
      statement.Bind(1, oid);
      if (statement.Step() != SQLITE_DONE) return false;
    }
    // A broken row goes too, but only a readable one is told about.
    if (const auto of_oid = KindOfOid(oid); of_oid && static_cast<int>(*of_oid) == kind &&
                                           !Journal(oid, *of_oid, ChangeKind::kDeleted))
      return false;
  }
  return Committed(transaction.Commit());
}

// Gives up to limit entries after the given sequence, oldest first. A reader continues from the
// last sequence it received: with 41, 42 and 43 stored, after 40 and limit 2 gives 41 and 42, and
// the next call passes 42.
std::vector<JournalEntry> PimDatabase::ReadJournal(std::int64_t after, int limit) {
  std::vector<JournalEntry> entries;
  auto statement = Prepared(Query::kReadJournal);
  if (!statement.get()) return entries;
  statement.Bind(1, after);
  statement.Bind(2, limit);
  while (statement.Step() == SQLITE_ROW) {
    sqlite3_stmt* row = statement.get();
    JournalEntry entry;
    entry.sequence = sqlite3_column_int64(row, 0);
    const auto oid = ReadNumber(row, 1, 1, 0xFFFFFFFF);
    const auto kind = ReadNumber(row, 2, 1, 3);
    const auto change = ReadNumber(row, 3, 0, 2);
    const auto process = ReadNumber(row, 4, 0, 0x7FFFFFFF);
    // The entry is still returned with its sequence, so a page of unreadable rows does not look
    // like the end of the journal.
    if (!oid || !kind || !change || !process ||
        KindOfOid(static_cast<DWORD>(*oid)) != static_cast<ItemKind>(*kind)) {
      entries.push_back(entry);  // OID 0: read past, told to no one
      continue;
    }
    entry.oid = static_cast<DWORD>(*oid);
    entry.kind = static_cast<ItemKind>(*kind);
    entry.change = static_cast<ChangeKind>(*change);
    entry.process = *process;
    entries.push_back(entry);
  }
  return entries;
}

// Gives 0 for an empty journal. Sequences start at 1, so reading on from 0 skips nothing.
std::int64_t PimDatabase::LastJournalSequence() {
  auto statement = Prepared(Query::kLastJournal);
  return statement.get() && statement.Step() == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
}

// Deletes what every session has read: with last_read at 120 and 95, entries up to 95 go. With no
// sessions left the whole journal goes, and AUTOINCREMENT still keeps later sequences above the
// deleted ones.
void PimDatabase::TrimJournal() {
  Sessions();  // drops the rows of processes that ended, which will read nothing more
  Run(Query::kTrimRead);
}

// The window is the key, so storing a session again replaces its row, including how far it has
// read.
bool PimDatabase::PutSession(const SessionRow& session) {
  auto statement = Prepared(Query::kPutSession);
  if (!statement.get()) return false;
  statement.Bind(1, session.window);
  statement.Bind(2, session.process);
  statement.Bind(3, session.calendar_mode);
  statement.Bind(4, session.task_mode);
  statement.Bind(5, session.last_read);
  return statement.Step() == SQLITE_DONE;
}

void PimDatabase::RemoveSession(DWORD window) {
  auto statement = Prepared(Query::kRemoveSession);
  if (!statement.get()) return;
  statement.Bind(1, window);
  statement.Step();
}

// Reading also cleans up: rows whose process no longer exists are deleted and not returned.
std::vector<SessionRow> PimDatabase::Sessions() {
  std::vector<SessionRow> sessions;
  std::vector<DWORD> ended;
  {
    auto statement = Prepared(Query::kSessions);
    if (!statement.get()) return sessions;
    while (statement.Step() == SQLITE_ROW) {
      sqlite3_stmt* row = statement.get();
      SessionRow session;
      session.window = static_cast<DWORD>(sqlite3_column_int64(row, 0));
      session.process = sqlite3_column_int64(row, 1);
      // Keeps the two low bits, so the mode is 0 to 3 whatever the column holds.
      session.calendar_mode = static_cast<ULONG>(sqlite3_column_int64(row, 2) & 3);
      session.task_mode = static_cast<ULONG>(sqlite3_column_int64(row, 3) & 3);
      session.last_read = sqlite3_column_int64(row, 4);
      // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does but
      // belongs to another user. The range comes first because kill treats 0 and negative numbers
      // as process groups.
      const bool alive = session.process > 0 && session.process <= 0x7FFFFFFF &&
                         (::kill(static_cast<pid_t>(session.process), 0) == 0 || errno == EPERM);
      if (alive)
        sessions.push_back(session);
      else
        ended.push_back(session.window);
    }
  }
  // Done after the loop, so the table does not change while it is being read.
  for (const DWORD window : ended) RemoveSession(window);
  return sessions;
}

// The number changes when another connection commits, not through this connection's own writes. It
// is comparable only with earlier values from the same connection; -1 means it could not be read.
std::int64_t PimDatabase::DataVersion() {
  auto statement = Prepared(Query::kDataVersion);
  return statement.get() && statement.Step() == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : -1;
}

}  // namespace ce::pim
