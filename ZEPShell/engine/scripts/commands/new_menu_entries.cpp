/*
 * Turns the registry's New-menu extensions into a sorted list of text and class id. Each subkey
 * passes through the same steps: its name is taken as the class id, its key is opened, its enabled
 * flag is tested and its default value is read as the text. A subkey that fails a step is skipped
 * without ending the walk.
 */
#include "engine/scripts/commands/new_menu_entries.h"

#include <newmenu.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/handles/unique_handle.h"

namespace {

inline constexpr DWORD kMaxExtensions = 25;
inline constexpr std::size_t kTextRoomUnits = 50;  // 100 bytes with the terminator
inline constexpr std::size_t kMaxClassIdLength = 256;

std::optional<std::u16string> SubkeyName(HKEY extensions, DWORD index) {
  std::array<WCHAR, kMaxClassIdLength + 1> name{};
  // Counted in characters with room for the terminator on the way in; on success it holds the
  // length without it, as the return below needs.
  DWORD length = static_cast<DWORD>(name.size());
  if (RegEnumKeyEx(extensions, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::u16string(name.data(), length);
}

// Enabled is the default: a missing value, another type or a wrong size counts as enabled, and
// just a DWORD of 0 disables.
bool IsEnabled(HKEY extension) {
  DWORD enabled = 1;
  DWORD size = sizeof enabled;
  DWORD type = 0;
  if (RegQueryValueEx(extension, u"Enabled", nullptr, &type, reinterpret_cast<BYTE*>(&enabled), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof enabled) {
    return true;
  }
  return enabled != 0;
}

std::optional<std::u16string> DisplayText(HKEY extension) {
  std::array<WCHAR, kTextRoomUnits> text{};
  // In bytes, unlike the length in SubkeyName. A text of 49 characters and its terminator fills
  // the room exactly; a longer one fails the query.
  DWORD size = static_cast<DWORD>(sizeof text);
  DWORD type = 0;
  if (RegQueryValueEx(extension, u"", nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  // The room keeps one unit for the terminator whatever the stored value ends with.
  text.back() = 0;
  return std::u16string(text.data());
}

}  // namespace

std::vector<NewMenuEntry> ReadNewMenuEntries() {
  std::vector<NewMenuEntry> entries;
  const foundation::UniqueKey extensions = foundation::OpenKey(HKEY_LOCAL_MACHINE, kNewMenuExtensionsKey);
  if (!extensions) return entries;
  for (DWORD index = 0; index < kMaxExtensions; ++index) {
    const std::optional<std::u16string> classId = SubkeyName(extensions.get(), index);
    // Skips instead of stopping, because an overlong name fails for its own index alone and later
    // subkeys may still be readable.
    if (!classId) continue;
    const foundation::UniqueKey extension = foundation::OpenKey(extensions.get(), classId->c_str());
    if (!extension || !IsEnabled(extension.get())) continue;
    if (std::optional<std::u16string> text = DisplayText(extension.get())) {
      entries.push_back({std::move(*text), *classId});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const NewMenuEntry& a, const NewMenuEntry& b) { return a.text < b.text; });
  return entries;
}
