/*
 * Carries out the registry's operations as prepared SQLite statements, with keys addressed by id
 * and names looked up in their folded form. OpenKey and CreateKey walk a path one name at a time
 * through FindChild, and the other path calls start with OpenKey. Value and enumeration calls step
 * to one row, and CopyValue and CopyName move it into the caller's buffers and report the size
 * needed. When no row is found, MissingOr tells a deleted key from a missing item. CreateKey and
 * DeleteKey work inside a Transaction and report success only after its commit.
 */
#include "kernel/registry/store.h"

#include <cstring>

#include "kernel/registry/name_fold.h"

namespace ce::registry {
namespace {

// Larger values are refused; the device keeps big data in files, not in the registry.
constexpr DWORD kMaxValueSize = 1 << 20;

// Points at memory that SQLite owns. It is valid only until the statement steps again, is reset or
// ends, so the bytes must be copied before that.
struct Blob {
  const BYTE* data;
  DWORD size;
};

Blob ColumnBlob(sqlite3_stmt* statement, int column) {
  // The pointer is asked for before the size, because fetching a blob may convert the column and
  // the size must describe the converted form.
  const void* data = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  // SQLite returns a null pointer for a zero-length blob, so an empty blob and a NULL column both
  // come out as null with size 0.
  if (!data || size <= 0) return {nullptr, 0};
  return {static_cast<const BYTE*>(data), static_cast<DWORD>(size)};
}

// The name column in UTF-16 units; an odd trailing byte (a damaged row) is ignored.
std::u16string_view ColumnName(sqlite3_stmt* statement, int column) {
  const Blob blob = ColumnBlob(statement, column);
  return {reinterpret_cast<const char16_t*>(blob.data), blob.size / sizeof(char16_t)};
}

// Gives a value to the caller, who may ask for its size alone by passing no buffer. For a 4-byte
// value and room for 2, `data_size` becomes 4, nothing is copied and the result is
// ERROR_MORE_DATA. The type is written first, so it is set in that case too.
LONG CopyValue(const ValueOut& out, DWORD type, Blob blob) {
  if (out.type) *out.type = type;
  if (!out.data) {
    if (out.data_size) *out.data_size = blob.size;
    return ERROR_SUCCESS;
  }
  if (!out.data_size) return ERROR_INVALID_PARAMETER;
  // The room must be saved first, because the same variable then receives the value's real size.
  const DWORD room = *out.data_size;
  *out.data_size = blob.size;
  if (room < blob.size) return ERROR_MORE_DATA;
  // An empty blob has a null pointer, which must not be passed to memcpy.
  if (blob.size) std::memcpy(out.data, blob.data, blob.size);
  return ERROR_SUCCESS;
}

// Copies a name with its terminator; `length` is the room in units, then the name's length.
LONG CopyName(std::u16string_view name, LPWSTR out, LPDWORD length) {
  if (!out || !length) return ERROR_INVALID_PARAMETER;
  const DWORD room = *length;
  *length = static_cast<DWORD>(name.size());
  // Equal is too small as well, since the terminator needs a unit: a name of 5 units needs room
  // for 6. The length reported is still 5, so a caller that tries again must add one.
  if (room <= name.size()) return ERROR_MORE_DATA;
  if (!name.empty()) std::memcpy(out, name.data(), name.size() * sizeof(char16_t));
  out[name.size()] = 0;
  return ERROR_SUCCESS;
}

// The full range of an unsigned DWORD fits in the signed 64-bit read, so the narrowing loses
// nothing.
DWORD TypeColumn(sqlite3_stmt* statement, int column) {
  return static_cast<DWORD>(sqlite3_column_int64(statement, column));
}

// Appends the object's raw bytes in the machine's byte order. It suits plain numbers such as
// DWORD, not types with padding or pointers.
template <class T>
void AppendBytes(std::vector<BYTE>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof(value));
}

}  // namespace

// Called after a lookup has found nothing, so a successful call does not pay for this second
// query. The cast gives both branches the type LONG.
LONG Store::MissingOr(KeyId key, LONG error) {
  return KeyExists(key) ? error : static_cast<LONG>(ERROR_KEY_DELETED);
}

bool Store::KeyExists(KeyId key) {
  auto statement = db_.Prepared(Query::kKeyExists);
  statement.Bind(1, key);
  // A failed step is not told apart from a missing row: both report that the key does not exist.
  return statement.Step() == SQLITE_ROW;
}

// Looks for one direct child by its folded name. `parent` is passed by value and `child` is
// written only on success, so callers can pass the same variable for both and walk down a path.
LONG Store::FindChild(KeyId parent, std::u16string_view name, KeyId& child) {
  const FoldedName fold(name);
  if (!fold.valid()) return ERROR_INVALID_PARAMETER;
  auto statement = db_.Prepared(Query::kFindChild);
  statement.Bind(1, parent);
  statement.BindBytes(2, fold.data(), fold.byte_size());
  if (statement.Step() != SQLITE_ROW) return ERROR_FILE_NOT_FOUND;
  child = sqlite3_column_int64(statement.get(), 0);
  return ERROR_SUCCESS;
}

LONG Store::OpenKey(KeyId base, std::u16string_view path, KeyId& key) {
  KeyId current = base;
  LONG result = ERROR_SUCCESS;
  // Tells whether the path held a name at all; an empty path or one made only of backslashes does
  // not.
  bool any = false;
  ForEachPathName(path, [&](std::u16string_view name) {
    any = true;
    result = FindChild(current, name, current);
    return result == ERROR_SUCCESS;
  });
  // If the walk is still at `base`, the first name failed, and the reason may be that the base
  // itself is gone. Once "A" of "A\B" has been found, a missing "B" is simply
  // ERROR_FILE_NOT_FOUND.
  if (result != ERROR_SUCCESS) return current == base ? MissingOr(base, result) : result;
  // With no name to look up, nothing has touched the base yet, so its existence is checked here.
  if (!any && !KeyExists(base)) return ERROR_KEY_DELETED;
  key = current;
  return ERROR_SUCCESS;
}

LONG Store::CreateKey(KeyId base, std::u16string_view path, KeyId& key, bool& created) {
  // Covers the whole path, so that a failure at the third name returns without committing the two
  // made before it.
  Transaction transaction(db_);
  if (!transaction.open()) return ERROR_REGISTRY_IO_FAILED;
  KeyId current = base;
  LONG result = ERROR_SUCCESS;
  created = false;
  ForEachPathName(path, [&](std::u16string_view name) {
    result = FindChild(current, name, current);
    // Only a missing child leads to an insert. A found one continues the walk, and an error such
    // as an invalid name ends it.
    if (result != ERROR_FILE_NOT_FOUND) return result == ERROR_SUCCESS;
    // The fold needs no validity check here, because FindChild has just accepted the same name.
    const FoldedName fold(name);
    auto insert = db_.Prepared(Query::kInsertKey);
    insert.Bind(1, current);
    insert.BindBytes(2, name.data(), static_cast<int>(name.size() * sizeof(char16_t)));
    insert.BindBytes(3, fold.data(), fold.byte_size());
    const int step = insert.Step();
    if (step != SQLITE_DONE) {
      // A constraint failure on insert is reported as the parent key having been deleted.
      result = step == SQLITE_CONSTRAINT ? ERROR_KEY_DELETED : ERROR_REGISTRY_IO_FAILED;
      return false;
    }
    // The new row becomes the parent of the next name, so its id must be read before another
    // insert.
    current = db_.LastInsertId();
    created = true;
    result = ERROR_SUCCESS;
    return true;
  });
  if (result != ERROR_SUCCESS) return result;
  // When nothing was inserted, the path may have been empty and the base never looked at.
  if (!created && !KeyExists(current)) return ERROR_KEY_DELETED;
  if (!transaction.Commit()) return ERROR_REGISTRY_IO_FAILED;
  // `key` is set only after the commit, whereas `created` may already be true when the call fails.
  key = current;
  return ERROR_SUCCESS;
}

LONG Store::DeleteKey(KeyId base, std::u16string_view path) {
  Transaction transaction(db_);
  if (!transaction.open()) return ERROR_REGISTRY_IO_FAILED;
  KeyId key = 0;
  // Finding the key inside the transaction makes the lookup and the delete one unit.
  if (const LONG result = OpenKey(base, path, key); result != ERROR_SUCCESS) return result;
  // The lowest ids belong to the predefined roots. An empty path on a root handle resolves to the
  // root itself and is refused here.
  if (key < kFirstRootId + kRootCount) return ERROR_ACCESS_DENIED;
  auto statement = db_.Prepared(Query::kDeleteKey);
  statement.Bind(1, key);
  if (statement.Step() != SQLITE_DONE) return ERROR_REGISTRY_IO_FAILED;
  return transaction.Commit() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

LONG Store::QueryValue(KeyId key, std::u16string_view name, const ValueOut& out) {
  const FoldedName fold(name);
  // SetValue refuses names that cannot be folded, so no such value can exist and the answer is
  // "not found", not a bad parameter.
  if (!fold.valid()) return ERROR_FILE_NOT_FOUND;
  auto statement = db_.Prepared(Query::kGetValue);
  statement.Bind(1, key);
  statement.BindBytes(2, fold.data(), fold.byte_size());
  if (statement.Step() != SQLITE_ROW) return MissingOr(key, ERROR_FILE_NOT_FOUND);
  // The copy is made while the statement still holds the row, since the blob points into it.
  return CopyValue(out, TypeColumn(statement.get(), 0), ColumnBlob(statement.get(), 1));
}

LONG Store::SetValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data,
                     DWORD size) {
  // Exactly 1,048,576 bytes are still accepted. The limit also keeps the cast of `size` to int
  // below within range.
  if (size > kMaxValueSize) return ERROR_INVALID_PARAMETER;
  const FoldedName fold(name);
  if (!fold.valid()) return ERROR_INVALID_PARAMETER;
  auto statement = db_.Prepared(Query::kSetValue);
  statement.Bind(1, key);
  // The name is stored both as written and folded; lookups bind only the folded form.
  statement.BindBytes(2, name.data(), static_cast<int>(name.size() * sizeof(char16_t)));
  statement.BindBytes(3, fold.data(), fold.byte_size());
  statement.Bind(4, type);
  statement.BindBytes(5, data, static_cast<int>(size));
  const int step = statement.Step();
  if (step == SQLITE_DONE) return ERROR_SUCCESS;
  return step == SQLITE_CONSTRAINT ? ERROR_KEY_DELETED : ERROR_REGISTRY_IO_FAILED;
}

LONG Store::DeleteValue(KeyId key, std::u16string_view name) {
  const FoldedName fold(name);
  if (!fold.valid()) return ERROR_FILE_NOT_FOUND;
  auto statement = db_.Prepared(Query::kDeleteValue);
  statement.Bind(1, key);
  statement.BindBytes(2, fold.data(), fold.byte_size());
  if (statement.Step() != SQLITE_DONE) return ERROR_REGISTRY_IO_FAILED;
  // A delete that matches no row also ends in SQLITE_DONE, so only the count of changed rows shows
  // whether the value existed.
  return db_.Changes() > 0 ? ERROR_SUCCESS : MissingOr(key, ERROR_FILE_NOT_FOUND);
}

LONG Store::EnumKey(KeyId key, DWORD index, LPWSTR name, LPDWORD name_length) {
  auto statement = db_.Prepared(Query::kEnumKey);
  statement.Bind(1, key);
  statement.Bind(2, index);
  // An index past the last sub-key gives no row, which ends the caller's enumeration unless the
  // key itself is gone.
  if (statement.Step() != SQLITE_ROW) return MissingOr(key, ERROR_NO_MORE_ITEMS);
  return CopyName(ColumnName(statement.get(), 0), name, name_length);
}

LONG Store::EnumValue(KeyId key, DWORD index, LPWSTR name, LPDWORD name_length,
                      const ValueOut& out) {
  auto statement = db_.Prepared(Query::kEnumValue);
  statement.Bind(1, key);
  statement.Bind(2, index);
  if (statement.Step() != SQLITE_ROW) return MissingOr(key, ERROR_NO_MORE_ITEMS);
  const LONG named = CopyName(ColumnName(statement.get(), 0), name, name_length);
  // Missing name pointers end the call before any of the value's outputs are written.
  if (named == ERROR_INVALID_PARAMETER) return named;
  // The value is copied even when the name did not fit, so one call reports both sizes. The name's
  // error then takes precedence over the value's.
  const LONG copied =
      CopyValue(out, TypeColumn(statement.get(), 1), ColumnBlob(statement.get(), 2));
  return named != ERROR_SUCCESS ? named : copied;
}

LONG Store::QueryInfo(KeyId key, KeyInfo& info) {
  // Below, a missing row counts as an I/O failure, so a deleted key has to be recognised first.
  if (!KeyExists(key)) return ERROR_KEY_DELETED;
  {
    auto statement = db_.Prepared(Query::kKeyInfo);
    statement.Bind(1, key);
    if (statement.Step() != SQLITE_ROW) return ERROR_REGISTRY_IO_FAILED;
    info.sub_keys = static_cast<DWORD>(sqlite3_column_int64(statement.get(), 0));
    // The column counts bytes, and two of them make a UTF-16 unit: 10 bytes are 5 units.
    info.max_sub_key_length = static_cast<DWORD>(sqlite3_column_int64(statement.get(), 1) / 2);
  }
  auto statement = db_.Prepared(Query::kValueInfo);
  statement.Bind(1, key);
  if (statement.Step() != SQLITE_ROW) return ERROR_REGISTRY_IO_FAILED;
  info.values = static_cast<DWORD>(sqlite3_column_int64(statement.get(), 0));
  info.max_value_name_length = static_cast<DWORD>(sqlite3_column_int64(statement.get(), 1) / 2);
  info.max_value_length = static_cast<DWORD>(sqlite3_column_int64(statement.get(), 2));
  return ERROR_SUCCESS;
}

std::optional<StoredValue> Store::ReadValue(KeyId root, std::u16string_view path,
                                            std::u16string_view name) {
  KeyId key = 0;
  if (OpenKey(root, path, key) != ERROR_SUCCESS) return std::nullopt;
  const FoldedName fold(name);
  if (!fold.valid()) return std::nullopt;
  auto statement = db_.Prepared(Query::kGetValue);
  statement.Bind(1, key);
  statement.BindBytes(2, fold.data(), fold.byte_size());
  if (statement.Step() != SQLITE_ROW) return std::nullopt;
  const Blob blob = ColumnBlob(statement.get(), 1);
  // The bytes are copied into the vector before the statement ends. An empty blob gives an empty
  // vector, which is distinct from no value.
  return StoredValue{TypeColumn(statement.get(), 0),
                     std::vector<BYTE>(blob.data, blob.data + blob.size)};
}

std::optional<std::vector<BYTE>> Store::ReadKeySnapshot(KeyId root, std::u16string_view path) {
  KeyId key = 0;
  if (OpenKey(root, path, key) != ERROR_SUCCESS) return std::nullopt;
  std::vector<BYTE> snapshot;
  auto statement = db_.Prepared(Query::kAllValues);
  statement.Bind(1, key);
  while (statement.Step() == SQLITE_ROW) {
    // Each value adds its name and then its data, both preceded by their byte size, and last its
    // type. A 4-byte name with 4 bytes of data takes 20 bytes. The sizes keep neighbouring fields
    // apart, so different contents cannot run together into the same bytes.
    for (int column : {0, 2}) {
      const Blob blob = ColumnBlob(statement.get(), column);
      AppendBytes(snapshot, blob.size);
      snapshot.insert(snapshot.end(), blob.data, blob.data + blob.size);
    }
    AppendBytes(snapshot, TypeColumn(statement.get(), 1));
  }
  // A key without values gives an empty snapshot, while a missing key gives none.
  return snapshot;
}

std::optional<std::string> Store::GetMeta(std::string_view name) {
  auto statement = db_.Prepared(Query::kGetMeta);
  // SQLITE_STATIC tells SQLite not to copy the text, so the caller's view must stay valid until
  // the statement is done.
  sqlite3_bind_text(statement.get(), 1, name.data(), static_cast<int>(name.size()),
                    SQLITE_STATIC);
  if (statement.Step() != SQLITE_ROW) return std::nullopt;
  const auto* text = sqlite3_column_text(statement.get(), 0);
  // A NULL column becomes an empty string, so the entry still counts as present.
  return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

bool Store::SetMeta(std::string_view name, std::string_view value) {
  auto statement = db_.Prepared(Query::kSetMeta);
  sqlite3_bind_text(statement.get(), 1, name.data(), static_cast<int>(name.size()),
                    SQLITE_STATIC);
  sqlite3_bind_text(statement.get(), 2, value.data(), static_cast<int>(value.size()),
                    SQLITE_STATIC);
  return statement.Step() == SQLITE_DONE;
}

}  // namespace ce::registry
