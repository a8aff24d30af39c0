// The ".zepskin" file type: a theme file opens in ZEPSkins.
#pragma once

#include <string>

// The icon of the system's ".cab" file type; empty when the device has none. The type's name is
// read bounded and used only when it is a single key name.
std::u16string CabFileTypeIcon();
// Writes ".zepskin", "ZEP.Theme", its icon and its open command under HKEY_CLASSES_ROOT.
void RegisterThemeFileType(const std::u16string& installDir);
// Deletes ".zepskin" and "ZEP.Theme" with their subkeys.
void DeregisterThemeFileType();
