// The city list under the settings' "Cities" key as ZEPShell and ZEPSky both read it: one REG_SZ
// value per city, "<name>::<code>". Its values are taken in the text order of their names ("10"
// comes between "1" and "2"), and a city's weather index is its place among the values that hold
// a "::": ZEPSky writes each city's weather at that index and the settings load it from there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/weather/weather_city.h"

inline constexpr std::u16string_view kCitySeparator = u"::";

struct CityListEntry {
  std::u16string valueName;
  std::u16string text;  // "<name>::<code>" as stored
  std::u16string name;
  std::u16string locationCode;
};

// A city of the list as a record: name and location code, the weather not loaded.
WeatherCity ListedCity(const CityListEntry& entry);

// "<name>::<code>" of a city, as it is stored.
std::u16string CityValueText(const WeatherCity& city);

// The usable values of the key (created when missing), in text order: an entry's position is its
// city's weather index. Empty when the key neither opens nor can be made.
std::vector<CityListEntry> ReadCityList();

// For each city text of a list in memory, the weather index of the stored entry with the same
// text, or -1 when none holds it (a city not saved yet). Each entry answers one city; equal texts
// take the entries in order.
std::vector<int> MatchWeatherIndexes(const std::vector<std::u16string>& cityTexts,
                                     const std::vector<CityListEntry>& stored);

// The match of a list in memory against the list stored now.
std::vector<int> StoredWeatherIndexes(const std::vector<WeatherCity>& cities);
