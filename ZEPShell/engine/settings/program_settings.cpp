#include "engine/settings/program_settings.h"

#include <algorithm>

#include <windows.h>

#include "engine/settings/low_memory_question.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/folders.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"
#include "shared/weather/city_list.h"
#include "shared/weather/weather_registry.h"

namespace {

struct IconDefaults {
  std::u16string large;
  std::u16string small;
};

// The icon sets follow the screen: the large set at exactly 192 DPI, the smaller ones elsewhere.
IconDefaults WeatherIconDefaults() {
  const std::u16string folder = GetAppFolder();
  if (GetScreenMetrics().dpiX == 192) return {folder + u"WeatherIcons", folder + u"SmallWeatherIconsVGA"};
  return {folder + u"SmallWeatherIconsVGA", folder + u"SmallWeatherIconsQVGA"};
}

void ReadIconPaths(CRegistry& key, ProgramSettings& s) {
  const IconDefaults defaults = WeatherIconDefaults();
  key.ReadStringDef(u"Weather Icon Path", s.weatherIconPath, defaults.large);
  key.ReadStringDef(u"Weather Small Icon Path", s.weatherSmallIconPath, defaults.small);
  s.weatherMediumIconPath.clear();
}

void ReadIconTypes(CRegistry& key, ProgramSettings& s) {
  key.ReadDWORDDef(u"Weather Icon Type", s.weatherIconType, 0);
  key.ReadDWORDDef(u"Weather Small Icon Type", s.weatherSmallIconType, 0);
  s.weatherMediumIconType = 0;
}

// Each city takes the weather keys of its place in the stored list, as ZEPSky numbers them when it
// writes the weather.
void LoadCities(ProgramSettings& s, const WeatherCityLoader& loadWeatherCity) {
  s.cities.clear();
  const std::vector<CityListEntry> entries = ReadCityList();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    WeatherCity city = ListedCity(entries[index]);
    if (loadWeatherCity) loadWeatherCity(static_cast<int>(index), city);
    s.cities.push_back(std::move(city));
  }
}

std::u16string CityValueName(std::size_t position) {
  std::u16string name;
  FormatText(name, u"%d", static_cast<int>(position));
  return name;
}

// A subkey "<n>" with n at or past `count`: the weather of a city no longer in the list.
bool IsIndexPast(const std::u16string& name, std::size_t count) {
  if (name.empty() || name.size() > 9 || name.find_first_not_of(u"0123456789") != std::u16string::npos) return false;
  std::size_t index = 0;
  for (const char16_t digit : name) index = index * 10 + static_cast<std::size_t>(digit - u'0');
  return index >= count;
}

// Replaces the city values in place: the cities' weather lives in subkeys of the same key, which
// a delete of the key would take with it. The new values are written before the old ones go, so
// that ZEPSky reading the list meanwhile never finds it empty. The weather lives by index, so each
// city's weather is written again at the index the list just written gives it (the next load's and
// ZEPSky's), and the weather of indexes past the list goes.
void SaveCities(const ProgramSettings& s) {
  HKEY raw = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kCitiesKey, 0, nullptr, 0, 0, nullptr, &raw, nullptr) != ERROR_SUCCESS) return;
  const foundation::UniqueKey key(raw);
  CRegistry cities;
  cities.Open(kCitiesKey, true);
  std::vector<std::u16string> oldNames;
  cities.EnumValues(oldNames);
  std::vector<std::u16string> written;
  for (std::size_t i = 0; i < s.cities.size(); ++i) {
    written.push_back(CityValueName(i));
    cities.WriteString(written.back().c_str(), CityValueText(s.cities[i]));
  }
  for (const auto& name : oldNames) {
    if (std::find(written.begin(), written.end(), name) == written.end()) RegDeleteValue(key.get(), name.c_str());
  }
  const std::vector<int> indexes = StoredWeatherIndexes(s.cities);
  for (std::size_t i = 0; i < s.cities.size(); ++i) {
    if (indexes[i] >= 0) WriteCityWeather(indexes[i], s.cities[i]);
  }
  std::vector<std::u16string> subkeys;
  cities.EnumKeys(subkeys);
  for (const auto& name : subkeys) {
    if (IsIndexPast(name, s.cities.size())) cities.DeleteKey(name.c_str());
  }
}

}  // namespace

ProgramSettings& Settings() {
  static ProgramSettings settings;
  return settings;
}

void LoadSettings(const WeatherCityLoader& loadWeatherCity) {
  ProgramSettings& s = Settings();
  LoadCities(s, loadWeatherCity);

  CRegistry key;
  if (!key.Open(kSettingsKey, true)) return;
  key.ReadStringDef(u"Explorer", s.explorer, u"\\windows\\fexplore.exe");
  key.ReadBoolDef(u"ClearType", s.clearType, true);
  key.ReadBoolDef(u"Return to First Page", s.returnToFirstPage, false);
  key.ReadBoolDef(u"Return on Activate", s.returnOnActivate, false);
  key.ReadDWORDDef(u"Boot Delay", s.bootDelay, 5);
  key.ReadBoolDef(u"Show Carrier", s.showCarrier, false);
  key.ReadBoolDef(u"Hide during phone call", s.hideDuringPhoneCall, false);
  key.ReadBoolDef(u"Farenheit", s.fahrenheit, true);
  key.ReadDWORDDef(u"Weather Update", s.weatherUpdate, 60);
  ReadIconPaths(key, s);
  ReadIconTypes(key, s);
  key.ReadBoolDef(u"Use New Volume", s.useNewVolume, false);
  key.ReadStringDef(u"Volume Skin", s.volumeSkin, u"");
  key.ReadBoolDef(u"Float Window", s.floatWindow, false);
  key.ReadBoolDef(u"Autoconnect to Internet", s.autoconnectToInternet, false);
  key.ReadBoolDef(u"Automatically update weather", s.automaticallyUpdateWeather, true);
  key.ReadBoolDef(u"Touch Move", s.touchMove, true);
  key.ReadBoolDef(u"Speed Dial", s.speedDial, true);
  key.ReadDWORDDef(u"PIM Type", s.pimType, 0);
  key.ReadStringDef(u"PIM Task Path", s.pimTaskPath, u"");
  key.ReadStringDef(u"PIM Appt Path", s.pimApptPath, u"");
  if (key.ValueExists(u"Low Mem Mode")) {
    key.ReadBool(u"Low Mem Mode", s.lowMemMode);
  } else {
    s.lowMemMode = AskLowMemoryMode();
    key.WriteBool(u"Low Mem Mode", s.lowMemMode);
  }
}

void SaveSettings() {
  const ProgramSettings& s = Settings();
  SaveCities(s);

  CRegistry key;
  if (!key.Open(kSettingsKey, true)) return;
  key.WriteString(u"Explorer", s.explorer);
  key.WriteBool(u"ClearType", s.clearType);
  key.WriteBool(u"Return to First Page", s.returnToFirstPage);
  key.WriteBool(u"Return on Activate", s.returnOnActivate);
  key.WriteDWORD(u"Boot Delay", s.bootDelay);
  key.WriteBool(u"Show Carrier", s.showCarrier);
  key.WriteBool(u"Hide during phone call", s.hideDuringPhoneCall);
  key.WriteBool(u"Farenheit", s.fahrenheit);
  key.WriteDWORD(u"Weather Update", s.weatherUpdate);
  key.WriteBool(u"Low Mem Mode", s.lowMemMode);
  key.WriteBool(u"Use New Volume", s.useNewVolume);
  key.WriteString(u"Volume Skin", s.volumeSkin);
  key.WriteBool(u"Float Window", s.floatWindow);
  key.WriteBool(u"Autoconnect to Internet", s.autoconnectToInternet);
  key.WriteBool(u"Automatically update weather", s.automaticallyUpdateWeather);
  key.WriteBool(u"Touch Move", s.touchMove);
  key.WriteBool(u"Speed Dial", s.speedDial);
  key.WriteDWORD(u"PIM Type", s.pimType);
  key.WriteString(u"PIM Task Path", s.pimTaskPath);
  key.WriteString(u"PIM Appt Path", s.pimApptPath);
}

void LoadWeatherIconSettings() {
  ProgramSettings& s = Settings();
  CRegistry key;
  if (!key.Open(kSettingsKey, true)) return;
  ReadIconPaths(key, s);
  ReadIconTypes(key, s);
}
