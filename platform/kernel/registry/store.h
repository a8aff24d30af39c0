// The registry's operations on a database connection, by key id. Each call is atomic and returns
// the platform's error code. Keys and values are listed in the order they were created.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ce/registry.h"
#include "kernel/registry/database.h"

namespace ce::registry {

using KeyId = std::int64_t;

// A value as stored, for the watchers that compare it with what they saw before.
struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  bool operator==(const StoredValue&) const = default;
};

// Where a caller's output goes: each pointer may be null when the caller does not want it.
struct ValueOut {
  LPDWORD type = nullptr;
  LPBYTE data = nullptr;
  LPDWORD data_size = nullptr;
};

class Store {
 public:
  explicit Store(Database& db) : db_(db) {}

  // The key at `path` ("A\B\C", empty for the key itself) below `base`.
  LONG OpenKey(KeyId base, std::u16string_view path, KeyId& key);
  LONG CreateKey(KeyId base, std::u16string_view path, KeyId& key, bool& created);
  LONG DeleteKey(KeyId base, std::u16string_view path);
  bool KeyExists(KeyId key);

  LONG QueryValue(KeyId key, std::u16string_view name, const ValueOut& out);
  LONG SetValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size);
  LONG DeleteValue(KeyId key, std::u16string_view name);

  LONG EnumKey(KeyId key, DWORD index, LPWSTR name, LPDWORD name_length);
  LONG EnumValue(KeyId key, DWORD index, LPWSTR name, LPDWORD name_length, const ValueOut& out);

  struct KeyInfo {
    DWORD sub_keys = 0;
    DWORD max_sub_key_length = 0;
    DWORD values = 0;
    DWORD max_value_name_length = 0;
    DWORD max_value_length = 0;
  };
  LONG QueryInfo(KeyId key, KeyInfo& info);

  // The value at root\path\name, or nothing when the key or the value is missing.
  std::optional<StoredValue> ReadValue(KeyId root, std::u16string_view path,
                                       std::u16string_view name);
  // Every value of root\path (names, types and data in order), or nothing when the key is missing.
  std::optional<std::vector<BYTE>> ReadKeySnapshot(KeyId root, std::u16string_view path);

  std::optional<std::string> GetMeta(std::string_view name);
  bool SetMeta(std::string_view name, std::string_view value);

  Database& database() { return db_; }

 private:
  LONG FindChild(KeyId parent, std::u16string_view name, KeyId& child);
  LONG MissingOr(KeyId key, LONG error);

  Database& db_;
};

// Splits "A\B\C" into its names; empty names (doubled or outer backslashes) are skipped.
template <class F>
bool ForEachPathName(std::u16string_view path, F&& f) {
  while (!path.empty()) {
    const auto split = path.find(u'\\');
    const auto name = path.substr(0, split);
    if (!name.empty() && !f(name)) return false;
    if (split == std::u16string_view::npos) break;
    path.remove_prefix(split + 1);
  }
  return true;
}

}  // namespace ce::registry
