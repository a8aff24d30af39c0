// CRegistry: one open registry key and typed reads that never fail loudly. Every read reports
// success and leaves a defined value (0, false, empty, zeros or the caller's default) when the
// key or value is missing or larger than the read offers; callers read each value with its
// default and need not test results.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "foundation/handles/unique_handle.h"

class CRegistry {
 public:
  CRegistry() = default;
  virtual ~CRegistry() = default;
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // Opens `path` below the held key, or below `root` when none is held, and holds it. The held
  // path again (in any letter case) answers true at once. With `create` a missing key is made.
  // A failed open changes nothing.
  bool Open(LPCWSTR path, bool create = false);
  // Forgets the held key; `root` and the last path stay.
  void Close();
  // Whether `path` opens below the held key (or `root`); nothing stays open.
  bool KeyExists(LPCWSTR path);
  // Deletes `path` with everything below it, below the held key (or `root`).
  bool DeleteKey(LPCWSTR path);
  // The names of the held key's values or subkeys, sorted by UTF-16 code unit.
  void EnumValues(std::vector<std::u16string>& names);
  void EnumKeys(std::vector<std::u16string>& names);

  bool ReadDWORD(LPCWSTR name, int& value);
  bool ReadDWORDDef(LPCWSTR name, int& value, int fallback);
  bool ReadBool(LPCWSTR name, bool& value);
  bool ReadBoolDef(LPCWSTR name, bool& value, bool fallback);
  // At most 1023 characters and the terminator: a longer value fails.
  bool ReadString(LPCWSTR name, std::u16string& value);
  bool ReadStringDef(LPCWSTR name, std::u16string& value, const std::u16string& fallback);
  // The stored bytes into `destination` (zeros behind a shorter value); zeros on failure.
  bool ReadBinary(LPCWSTR name, void* destination, DWORD size);
  unsigned int GetValueSize(LPCWSTR name);
  // True when the value exists with at least one byte.
  bool ValueExists(LPCWSTR name);

  // Writes do nothing while no key is held.
  void WriteDWORD(LPCWSTR name, int value);
  void WriteBool(LPCWSTR name, int value);  // stores 1 for any non-zero value
  // REG_SZ up to the first NUL, with one terminator. An empty name is the key's default value.
  void WriteString(LPCWSTR name, const std::u16string& value);
  void WriteStringZ(LPCWSTR name, LPCWSTR value);

  // The key paths are opened against while none is held.
  HKEY root = HKEY_CURRENT_USER;

 private:
  HKEY Base() const { return key_ ? key_.get() : root; }
  // Queries the value into `data` of `size` bytes; false when missing or larger.
  bool Query(LPCWSTR name, void* data, DWORD size);

  foundation::UniqueKey key_;
  std::u16string path_;
};
