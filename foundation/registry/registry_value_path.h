// A registry value written as one text, "root\key path\value name", with the three roots an item
// may watch: "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER" and "HKEY_LOCAL_MACHINE" (indexes 0 to 2).
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

inline constexpr std::u16string_view kWatchedRootNames[] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER",
                                                           u"HKEY_LOCAL_MACHINE"};

// Null and empty for an index outside 0-2 (as a damaged file may hold).
HKEY WatchedRootKey(int index);
std::u16string_view WatchedRootName(int index);

struct RegistryValuePath {
  int root = -1;
  std::u16string keyPath;
  std::u16string valueName;
};

enum class ValuePathError {
  kNone,
  kBadRoot,  // the text before the first "\" is none of the three root names
  kNoValue,  // nothing after the root holds a further "\"
};

// The root is the text up to the first "\" (any letter case); the key path runs from there to the
// last "\", the value name after it. The whole text is used, however long.
ValuePathError SplitRegistryValuePath(std::u16string_view text, RegistryValuePath& out);
// The root's name, "\", the key path and a "\" unless it already ends in one, then the value name.
std::u16string JoinRegistryValuePath(const RegistryValuePath& path);
