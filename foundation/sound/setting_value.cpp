/*
 * Reads and writes single registry values. The number functions open their key under
 * HKEY_CURRENT_USER for one call, while the text functions work on a key the caller holds open, so
 * several texts can share one open.
 */
#include "foundation/sound/setting_value.h"

#include <vector>

#include "foundation/handles/unique_handle.h"

namespace foundation {

DWORD ReadSettingNumber(LPCWSTR path, LPCWSTR name) {
  const UniqueKey key = OpenKey(HKEY_CURRENT_USER, path);
  if (!key) return 0;
  DWORD value = 0;
  // The size goes in as the buffer's capacity and comes back as the stored length.
  DWORD size = sizeof(value);
  if (RegQueryValueEx(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
    return 0;
  return value;
}

void WriteSettingNumber(LPCWSTR path, LPCWSTR name, DWORD value, bool flush) {
  const UniqueKey key = OpenKey(HKEY_CURRENT_USER, path);
  if (!key) return;
  RegSetValueEx(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  if (flush) RegFlushKey(key.get());
}

std::u16string ReadSettingText(HKEY key, LPCWSTR name, DWORD max_units) {
  std::vector<WCHAR> text(max_units, 0);
  DWORD size = max_units * sizeof(WCHAR);
  if (RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return {};
  // The bounded search stops at max_units even if the stored text has no terminator.
  return std::u16string(text.data(), wcsnlen(text.data(), max_units));
}

void WriteSettingText(HKEY key, LPCWSTR name, const std::u16string& text) {
  // The size is in bytes and counts the terminator: "abc" gives (3 + 1) * 2 = 8.
  const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size);
}

}  // namespace foundation
