// Registry values as the tests compare them: the stored bytes, and the text a string should have.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace setup_test {

struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;  // empty when missing
};

inline StoredValue ReadValue(HKEY root, const char16_t* key, const char16_t* name) {
  StoredValue value;
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  if (RegQueryValueEx(opened, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.bytes.resize(size);
    RegQueryValueEx(opened, name, nullptr, &value.type, value.bytes.data(), &size);
    value.bytes.resize(size);
  }
  RegCloseKey(opened);
  return value;
}

// A REG_SZ of exactly this text and one terminator.
inline StoredValue StringValue(const std::u16string& text) {
  StoredValue value{REG_SZ, {}};
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  value.bytes.assign(bytes, bytes + (text.size() + 1) * sizeof(char16_t));
  return value;
}

inline StoredValue DwordValue(DWORD number) {
  StoredValue value{REG_DWORD, {}};
  const auto* bytes = reinterpret_cast<const BYTE*>(&number);
  value.bytes.assign(bytes, bytes + sizeof number);
  return value;
}

inline bool operator==(const StoredValue& a, const StoredValue& b) { return a.type == b.type && a.bytes == b.bytes; }

inline bool KeyExists(HKEY root, const char16_t* key) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

}  // namespace setup_test
