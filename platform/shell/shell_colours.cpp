/*
 * Reads one entry of the theme's colour table from the registry on every call, without caching,
 * and falls back to the default colour whenever the table is missing or unusable.
 */
#include "shell/shell_colours.h"

#include <vector>

#include "ce/registry.h"

namespace ce::shell {
namespace {

// A theme's table has a few dozen entries; anything far larger is not a colour table.
constexpr DWORD kMaxTableBytes = 1024;

}  // namespace

COLORREF TodayBackgroundColour() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Color", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return kDefaultTodayBackground;
  DWORD type = 0;
  DWORD size = 0;
  std::vector<DWORD> table;
  LONG result = RegQueryValueEx(key, u"SHColor", nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS && type == REG_BINARY && size <= kMaxTableBytes) {
    table.resize(size / sizeof(DWORD) + 1);
    result = RegQueryValueEx(key, u"SHColor", nullptr, &type, reinterpret_cast<LPBYTE>(table.data()), &size);
  }
  RegCloseKey(key);
  // The second read may find a changed value, so type and size are checked again. A table over the
  // limit was never read and fails here because the vector is empty. Entry 4 needs at least 5 * 4
  // = 20 bytes.
  if (result != ERROR_SUCCESS || type != REG_BINARY || size > table.size() * sizeof(DWORD) ||
      size < (kTodayBackgroundEntry + 1) * sizeof(DWORD))
    return kDefaultTodayBackground;
  return table[kTodayBackgroundEntry] & 0x00FFFFFF;
}

}  // namespace ce::shell
