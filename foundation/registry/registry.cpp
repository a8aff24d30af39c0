/*
 * Keeps one open registry key with the path it was opened by, and reads and writes values through
 * it. The typed reads share one query that takes the caller's size as its limit, and put a default
 * in place of a value it could not deliver. Opening a path replaces the held key, so later paths
 * are relative to the newest one until Close makes root the base again.
 */
#include "foundation/registry/registry.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Name buffers of the enumerations, terminator included.
constexpr DWORD kValueNameUnits = 260;
constexpr DWORD kKeyNameUnits = 256;
// The string reads' buffer: 2048 bytes.
constexpr DWORD kStringUnits = 1024;

void WriteValue(HKEY key, LPCWSTR name, DWORD type, const void* data, DWORD size) {
  RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size);
}

}  // namespace

bool CRegistry::Open(LPCWSTR path, bool create) {
  if (!path) path = u"";
  // path_ holds the text of the last successful open, not a full path. After "A" and then "Child",
  // a second "Child" stops here instead of looking for "Child" below itself.
  if (key_ && _wcsicmp(path, path_.c_str()) == 0) return true;
  HKEY opened = nullptr;
  // The new key goes into a local handle because the base may be the held key, which must stay
  // open during the call and survive a failure.
  LONG error = RegOpenKeyEx(Base(), path, 0, KEY_ALL_ACCESS, &opened);
  if (error != ERROR_SUCCESS && create) {
    DWORD disposition = 0;
    error = RegCreateKeyEx(Base(), path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                           &opened, &disposition);
  }
  if (error != ERROR_SUCCESS) return false;
  key_.reset(opened);
  path_ = path;
  return true;
}

void CRegistry::Close() { key_.reset(); }

bool CRegistry::KeyExists(LPCWSTR path) { return static_cast<bool>(foundation::OpenKey(Base(), path)); }

bool CRegistry::DeleteKey(LPCWSTR path) { return RegDeleteKey(Base(), path) == ERROR_SUCCESS; }

void CRegistry::EnumValues(std::vector<std::u16string>& names) {
  names.clear();
  if (!key_) return;
  WCHAR name[kValueNameUnits];
  for (DWORD index = 0;; ++index) {
    // The call overwrites length with the name's length, so the full buffer size has to be set
    // again for each name.
    DWORD length = kValueNameUnits;
    if (RegEnumValue(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(name, std::min(length, kValueNameUnits - 1));
  }
  std::sort(names.begin(), names.end());
}

void CRegistry::EnumKeys(std::vector<std::u16string>& names) {
  names.clear();
  if (!key_) return;
  WCHAR name[kKeyNameUnits];
  for (DWORD index = 0;; ++index) {
    DWORD length = kKeyNameUnits;
    if (RegEnumKeyEx(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(name, std::min(length, kKeyNameUnits - 1));
  }
  std::sort(names.begin(), names.end());
}

bool CRegistry::Query(LPCWSTR name, void* data, DWORD size) {
  if (!key_) return false;
  // On input this is the room in the buffer. A larger value makes the call fail, so a 14-byte
  // string read as a 4-byte number gives false. The stored type is not asked for, so only the size
  // can rule a value out.
  DWORD stored = size;
  return RegQueryValueEx(key_.get(), name, nullptr, nullptr, static_cast<BYTE*>(data), &stored) ==
         ERROR_SUCCESS;
}

bool CRegistry::ReadDWORD(LPCWSTR name, int& value) { return ReadDWORDDef(name, value, 0); }

bool CRegistry::ReadDWORDDef(LPCWSTR name, int& value, int fallback) {
  // Zeroed first, so that a stored value shorter than four bytes leaves the remaining bytes
  // defined.
  DWORD stored = 0;
  const bool read = Query(name, &stored, sizeof(stored));
  value = read ? static_cast<int>(stored) : fallback;
  return read;
}

bool CRegistry::ReadBool(LPCWSTR name, bool& value) { return ReadBoolDef(name, value, false); }

bool CRegistry::ReadBoolDef(LPCWSTR name, bool& value, bool fallback) {
  DWORD stored = 0;
  const bool read = Query(name, &stored, sizeof(stored));
  value = read ? stored != 0 : fallback;
  return read;
}

bool CRegistry::ReadString(LPCWSTR name, std::u16string& value) { return ReadStringDef(name, value, u""); }

bool CRegistry::ReadStringDef(LPCWSTR name, std::u16string& value, const std::u16string& fallback) {
  WCHAR text[kStringUnits] = {};
  if (!Query(name, text, sizeof(text))) {
    value = fallback;
    return false;
  }
  // Stored text need not end in a terminator. The bounded length keeps 2048 bytes without one to
  // 1024 characters.
  value.assign(text, wcsnlen(text, kStringUnits));
  return true;
}

bool CRegistry::ReadBinary(LPCWSTR name, void* destination, DWORD size) {
  // make_unique zeroes the block, which supplies the zeros behind a shorter value. The destination
  // is written only once the outcome is known.
  auto block = std::make_unique<BYTE[]>(size);
  const bool read = Query(name, block.get(), size);
  // With size 0 the destination may be null, which memcpy and memset do not accept.
  if (size) {
    if (read) std::memcpy(destination, block.get(), size);
    else std::memset(destination, 0, size);
  }
  return read;
}

unsigned int CRegistry::GetValueSize(LPCWSTR name) {
  if (!key_) return 0;
  DWORD size = 0;
  // Without a data buffer the call reports just the size in bytes.
  if (RegQueryValueEx(key_.get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return 0;
  return size;
}

bool CRegistry::ValueExists(LPCWSTR name) { return GetValueSize(name) != 0; }

void CRegistry::WriteDWORD(LPCWSTR name, int value) {
  if (!key_) return;
  const DWORD stored = static_cast<DWORD>(value);
  WriteValue(key_.get(), name, REG_DWORD, &stored, sizeof(stored));
}

void CRegistry::WriteBool(LPCWSTR name, int value) { WriteDWORD(name, value != 0 ? 1 : 0); }

void CRegistry::WriteString(LPCWSTR name, const std::u16string& value) { WriteStringZ(name, value.c_str()); }

void CRegistry::WriteStringZ(LPCWSTR name, LPCWSTR value) {
  if (!key_) return;
  const LPCWSTR text = value ? value : u"";
  // The size is in bytes and counts the terminator: "hello" gives (5 + 1) * 2 = 12.
  const auto size = static_cast<DWORD>((wcslen(text) + 1) * sizeof(WCHAR));
  WriteValue(key_.get(), name, REG_SZ, text, size);
}
