// For tests of the weather's readers: the city list in the registry as the settings' OK stores it
// (each city under its position's name), which ZEPSky fetches for and the store's reload matches.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"
#include "shared/weather/city_list.h"

inline void StoreCityList(const std::vector<WeatherCity>& cities) {
  RegDeleteKey(HKEY_CURRENT_USER, kCitiesKey);
  CRegistry key;
  if (!key.Open(kCitiesKey, true)) return;
  for (std::size_t i = 0; i < cities.size(); ++i) {
    const std::string name = std::to_string(i);
    key.WriteString(std::u16string(name.begin(), name.end()).c_str(), CityValueText(cities[i]));
  }
}
