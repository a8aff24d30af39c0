// Values as the registry has them stored: rows of its database with any name, type and data (a
// damaged or foreign database has them so), read back through the registry calls.
#include <sqlite3.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "ce/registry.h"
#include "fuzz_device.h"

namespace {

// Writes up to four rows cut from the input straight into the registry's SQLite table, then reads
// them back through the registry calls with buffers of several sizes. One Store lives for the
// whole process and pairs a direct database connection with an open handle to the key that owns
// the rows. Each run empties the table before it inserts, so the values of one input don't reach
// the next.
struct Store {
  sqlite3* db = nullptr;
  sqlite3_int64 key = 0;
  HKEY handle = nullptr;
};

Store& Open() {
  static Store store = [] {
    Store made;
    // Has to come before the open below, which lacks the create flag and so fails when the
    // database file doesn't exist.
    RegCreateKeyEx(HKEY_CURRENT_USER, u"Fuzz", 0, nullptr, 0, 0, nullptr, &made.handle, nullptr);
    const auto file = fuzz::DeviceFolder() / "registry.db";
    if (sqlite3_open_v2(file.c_str(), &made.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::abort();
    sqlite3_busy_timeout(made.db, 10000);
    sqlite3_stmt* query = nullptr;
    // Takes the highest id as that of the key created above, which holds only while no later key
    // has been added.
    sqlite3_prepare_v2(made.db, "SELECT max(id) FROM keys", -1, &query, nullptr);
    if (sqlite3_step(query) == SQLITE_ROW) made.key = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    return made;
  }();
  return store;
}

// Takes `count` bytes from the input; fewer at its end.
std::span<const std::uint8_t> Take(std::span<const std::uint8_t>& input, std::size_t count) {
  const auto taken = input.first(std::min(count, input.size()));
  input = input.subspan(taken.size());
  return taken;
}

void ReadBack(HKEY key) {
  DWORD values = 0, longest_name = 0, longest_data = 0;
  RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longest_name, &longest_data,
                  nullptr, nullptr);
  for (DWORD index = 0; index < values && index < 8; ++index) {
    // Room 0 passes a null data pointer and asks for the size alone, 3 is short for most names and
    // data, and 64 holds small values whole.
    for (const DWORD room : {0u, 3u, 64u}) {
      WCHAR name[64] = {};
      DWORD name_size = room ? room : 64;
      DWORD type = 0;
      std::vector<BYTE> data(room);
      DWORD data_size = room;
      RegEnumValue(key, index, name, &name_size, nullptr, &type, room ? data.data() : nullptr, &data_size);
      if (name_size < 64) {
        DWORD size = room;
        RegQueryValueEx(key, name, nullptr, &type, room ? data.data() : nullptr, &size);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Store& store = Open();
  if (!store.handle || !store.db) return 0;
  sqlite3_exec(store.db, "DELETE FROM vals", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  // OR IGNORE skips a row that breaks a uniqueness constraint, such as a repeated name, and the
  // rows after it still go in.
  sqlite3_prepare_v2(store.db, "INSERT OR IGNORE INTO vals(key, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5)",
                     -1, &insert, nullptr);
  std::span<const std::uint8_t> input(data, size);
  // Rows: a name length, the name (its folded form the same bytes), a 32-bit type, a data length
  // in two bytes, the data.
  for (int row = 0; row < 4 && !input.empty(); ++row) {
    // On a little-endian host the bytes 02 41 00 01 00 00 00 03 00 AA BB give a two-byte name,
    // type 1 and a wanted length of 3, of which only two bytes are left to take.
    const auto name_length = Take(input, 1);
    const auto name = Take(input, name_length.empty() ? 0 : name_length[0]);
    const auto type_bytes = Take(input, 4);
    std::uint32_t type = 0;
    std::memcpy(&type, type_bytes.data(), type_bytes.size());
    const auto length_bytes = Take(input, 2);
    std::uint16_t length = 0;
    std::memcpy(&length, length_bytes.data(), length_bytes.size());
    const auto value = Take(input, length);
    sqlite3_bind_int64(insert, 1, store.key);
    sqlite3_bind_blob(insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 3, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert, 4, type);
    sqlite3_bind_blob(insert, 5, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ReadBack(store.handle);
  return 0;
}
