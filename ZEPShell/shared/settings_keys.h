// The program's registry keys under HKEY_CURRENT_USER, which ZEPSky reads and writes too: the
// settings and, under it, the weather city list.
#pragma once

inline constexpr const char16_t* kSettingsKey = u"Software\\Murrelkin\\Morvix Desktop";
inline constexpr const char16_t* kCitiesKey = u"Software\\Murrelkin\\Morvix Desktop\\Cities";
