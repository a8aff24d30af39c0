// Registry helpers of the weather tests: the city list, typed reads of the weather keys.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"

namespace weather_test {

// A key that cannot be opened leaves type 0 and no bytes, so a check of the type fails for a
// missing key too.
struct RawValue {
  DWORD type = 0;
  std::vector<BYTE> bytes;
};

inline RawValue ReadRaw(const std::u16string& path, const char16_t* name) {
  RawValue value;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, 0, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  // The first call has no buffer and only yields the size; the second fills the buffer made to
  // that size.
  if (RegQueryValueEx(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.bytes.resize(size);
    RegQueryValueEx(key, name, nullptr, &value.type, value.bytes.data(), &size);
  }
  RegCloseKey(key);
  return value;
}

// A missing key gives empty text, just as an empty value does; ReadRaw can tell the two apart.
inline std::u16string ReadText(const std::u16string& path, const char16_t* name) {
  CRegistry key;
  std::u16string text;
  if (key.Open(path.c_str(), false)) key.ReadString(name, text);
  return text;
}

// Replaces the city list by (value name, text) pairs and drops the cities' weather keys.
inline void SetCityValues(const std::vector<std::pair<std::u16string, std::u16string>>& values) {
  CRegistry settings;
  settings.Open(kSettingsKey, true);
  // Writing alone would leave names from a longer list, as when two cities follow eleven.
  settings.DeleteKey(u"Cities");
  CRegistry cities;
  cities.Open(kCitiesKey, true);
  for (const auto& [name, text] : values) cities.WriteString(name.c_str(), text);
}

// A missing key or value is no error, since the value is absent afterwards either way.
inline void DeleteSettingsValue(const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) != ERROR_SUCCESS) return;
  RegDeleteValue(key, name);
  RegCloseKey(key);
}

inline void SetDword(const char16_t* name, int value) {
  CRegistry key;
  key.Open(kSettingsKey, true);
  key.WriteDWORD(name, value);
}

inline double StoredStamp() {
  const RawValue value = ReadRaw(kSettingsKey, u"Weather Updated");
  double stamp = 0;
  // The stamp is stored as the raw bytes of a double. Another type or size reads as 0, which then
  // fails a comparison with a stamp such as 1000.5.
  if (value.type == REG_BINARY && value.bytes.size() == sizeof stamp) std::memcpy(&stamp, value.bytes.data(), sizeof stamp);
  return stamp;
}

}  // namespace weather_test
