#include "engine/settings/program_settings.h"

#include <windows.h>

#include "engine/settings/low_memory_question.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/folders.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"

namespace {

constexpr std::u16string_view kCitySeparator = u"::";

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

// Value names come sorted as text, so "10" reads between "1" and "2"; each city takes the weather
// keys of its place among the usable values, as ZEPSky numbers them when it writes the weather: a
// value without "::" takes no place.
void LoadCities(ProgramSettings& s, const WeatherCityLoader& loadWeatherCity) {
  s.cities.clear();
  CRegistry key;
  if (!key.Open(kCitiesKey, true)) return;
  std::vector<std::u16string> names;
  key.EnumValues(names);
  int index = 0;
  for (const std::u16string& name : names) {
    std::u16string text;
    key.ReadString(name.c_str(), text);
    const auto separator = text.find(kCitySeparator);
    if (separator == std::u16string::npos) continue;
    WeatherCity city;
    city.name = text.substr(0, separator);
    city.locationCode = text.substr(separator + kCitySeparator.size());
    if (loadWeatherCity) loadWeatherCity(index, city);
    ++index;
    s.cities.push_back(std::move(city));
  }
}

// Replaces the city values in place: the cities' weather lives in subkeys of the same key, which
// a delete of the key would take with it.
void SaveCities(const ProgramSettings& s) {
  HKEY raw = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kCitiesKey, 0, nullptr, 0, 0, nullptr, &raw, nullptr) != ERROR_SUCCESS) return;
  const foundation::UniqueKey key(raw);
  CRegistry cities;
  cities.Open(kCitiesKey, true);
  std::vector<std::u16string> names;
  cities.EnumValues(names);
  for (const auto& name : names) RegDeleteValue(key.get(), name.c_str());
  for (std::size_t i = 0; i < s.cities.size(); ++i) {
    std::u16string name;
    FormatText(name, u"%d", static_cast<int>(i));
    std::u16string text = s.cities[i].name;
    text += kCitySeparator;
    text += s.cities[i].locationCode;
    cities.WriteString(name.c_str(), text);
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
