// The registry browser's source: the four roots at the top, then a key's subkeys and values. The
// browser's position is a text path: "\" at the top, else a root name optionally followed by "\"
// and a key path ("HKEY_LOCAL_MACHINE\Software\Microsoft").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

struct RegistryRoot {
  std::u16string_view name;
  HKEY key;
};

inline const RegistryRoot kRegistryRoots[] = {
    {u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {u"HKEY_USERS", HKEY_USERS},
};

struct RegistryRow {
  std::u16string name;
  bool key = false;
};

// The roots at "\"; else the key's subkeys, then its values, each in sorted order. A root name
// that matches none (exactly) stands for HKEY_CURRENT_USER; a key that does not open lists nothing.
std::vector<RegistryRow> ListRegistry(std::u16string_view position);
// The position inside key `name` from `position`.
std::u16string RegistryKeyPosition(std::u16string_view position, std::u16string_view name);
// The text a chosen value gives: position and value name joined by "\".
std::u16string RegistryValuePath(std::u16string_view position, std::u16string_view name);
