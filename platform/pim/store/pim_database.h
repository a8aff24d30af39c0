// One connection to the device's PIM store (<device>/pim.db): SQLite in WAL mode, shared by every
// process of the device. The store holds the items, the next OID of each kind (OIDs are never
// handed out twice) and the journal of changes that the processes' notification threads read.
// A file that is not a PIM store is refused and left as it is. A connection is used by one
// thread at a time; its owner guards it.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/registry/database.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

using registry::BoundStatement;

// What the journal says happened to an item.
enum class ChangeKind : int { kCreated = 0, kDeleted = 1, kChanged = 2 };

struct JournalEntry {
  std::int64_t sequence = 0;
  DWORD oid = 0;
  ItemKind kind = ItemKind::kAppointment;
  ChangeKind change = ChangeKind::kCreated;
  std::int64_t process = 0;  // the writer's process id
};

// A logon with a window, as every process of the device sees it.
struct SessionRow {
  DWORD window = 0;
  std::int64_t process = 0;
  ULONG calendar_mode = 0;
  ULONG task_mode = 0;
  std::int64_t last_read = 0;  // the last journal entry its process has read
};

// Texts longer than this are not stored, and not believed when read.
inline constexpr std::size_t kMaxTextChars = 4096;
// Pictures larger than this are neither stored nor read.
inline constexpr std::size_t kMaxPictureBytes = 1 << 20;

// Dates the store keeps: 31 December 1899 (0 is "no date" to the object model) to 9999.
bool IsStorableDate(double date);

class PimDatabase {
 public:
  enum class Query : std::size_t {
    kLoadItem,
    kLoadKind,
    kLoadAll,
    kInsert,
    kUpdate,
    kDelete,
    kDeleteAll,
    kLoadPicture,
    kSetPicture,
    kNextNumber,
    kSetNextNumber,
    kAppendJournal,
    kReadJournal,
    kTrimJournal,
    kLastJournal,
    kDataVersion,
    kPutSession,
    kRemoveSession,
    kSessions,
    kTrimRead,
    kCount,
  };

  // Opens the store, making it when the file is new or empty; null when it cannot be opened or
  // the file is something else (which is then not touched).
  static std::unique_ptr<PimDatabase> Open(const std::filesystem::path& file);
  ~PimDatabase();
  PimDatabase(const PimDatabase&) = delete;
  PimDatabase& operator=(const PimDatabase&) = delete;

  // An item by OID; nothing when there is none or its row is broken.
  std::optional<PimItem> Load(DWORD oid);
  // Every readable item of a kind (or all kinds), by OID; broken rows are passed over.
  std::vector<PimItem> LoadKind(ItemKind kind);
  std::vector<PimItem> LoadAll();
  // A contact's picture; nothing when it has none or it is larger than kMaxPictureBytes.
  std::optional<std::vector<std::uint8_t>> LoadPicture(DWORD oid);

  // Each write is one transaction with its journal entry. Insert gives the item its new OID
  // (0 when it cannot be stored); the others are false when the item is not there.
  DWORD Insert(PimItem& item);
  bool Update(const PimItem& item);
  bool Delete(DWORD oid);
  // Empty bytes take the picture away.
  bool SetPicture(DWORD oid, const std::vector<std::uint8_t>& bytes);
  // Deletes every item (journalled one by one); the OID counters stay.
  bool DeleteAll();

  // The journal entries after `after`, oldest first, at most `limit`; a broken row comes back
  // with OID 0, so the reader moves past it without telling anyone.
  std::vector<JournalEntry> ReadJournal(std::int64_t after, int limit);
  std::int64_t LastJournalSequence();
  // Drops the journal entries that every session has read (all of them when there is none).
  void TrimJournal();

  // The device's logons with a window; a row whose process has ended is dropped on the way.
  bool PutSession(const SessionRow& session);
  void RemoveSession(DWORD window);
  std::vector<SessionRow> Sessions();

  // Moves whenever another connection commits.
  std::int64_t DataVersion();
  // Item changes committed through this connection since it opened.
  std::int64_t ItemWrites() const { return item_writes_; }

 private:
  explicit PimDatabase(sqlite3* db) : db_(db) {}
  BoundStatement Prepared(Query query);
  bool Run(Query query);
  bool Journal(DWORD oid, ItemKind kind, ChangeKind change);
  std::optional<DWORD> NextOid(ItemKind kind);

  bool Committed(bool done) {
    if (done) ++item_writes_;
    return done;
  }

  sqlite3* db_;
  std::int64_t item_writes_ = 0;
  std::array<sqlite3_stmt*, static_cast<std::size_t>(Query::kCount)> statements_{};
};

}  // namespace ce::pim
