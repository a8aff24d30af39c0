/*
 * Converts between stored city values, list entries and weather records, and finds the weather
 * index of cities held in memory. StoredWeatherIndexes ties it together: it builds each city's
 * text, reads the list afresh and matches the two by whole text.
 */
#include "shared/weather/city_list.h"

#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"

WeatherCity ListedCity(const CityListEntry& entry) {
  WeatherCity city;
  city.name = entry.name;
  city.locationCode = entry.locationCode;
  return city;
}

std::u16string CityValueText(const WeatherCity& city) {
  std::u16string text = city.name;
  text += kCitySeparator;
  text += city.locationCode;
  return text;
}

std::vector<CityListEntry> ReadCityList() {
  std::vector<CityListEntry> entries;
  CRegistry key;
  if (!key.Open(kCitiesKey, true)) return entries;
  std::vector<std::u16string> names;
  key.EnumValues(names);
  for (std::u16string& name : names) {
    std::u16string text;
    key.ReadString(name.c_str(), text);
    const auto separator = text.find(kCitySeparator);
    // Skipped before it is added, so a value without the separator takes no index and later
    // entries move up by one.
    if (separator == std::u16string::npos) continue;
    // The first separator splits the text: "k::k::x" gives name "k" and code "k::x". text is
    // copied, not moved, because the two substr calls after it still read it.
    CityListEntry entry{std::move(name), text, text.substr(0, separator),
                        text.substr(separator + kCitySeparator.size())};
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<int> MatchWeatherIndexes(const std::vector<std::u16string>& cityTexts,
                                     const std::vector<CityListEntry>& stored) {
  // Marks the entries already given out, so that equal city texts each get an entry of their own
  // while there are enough.
  std::vector<bool> taken(stored.size(), false);
  std::vector<int> indexes;
  indexes.reserve(cityTexts.size());
  for (const std::u16string& text : cityTexts) {
    int found = -1;
    for (std::size_t i = 0; i < stored.size() && found < 0; ++i) {
      if (!taken[i] && stored[i].text == text) {
        taken[i] = true;
        found = static_cast<int>(i);
      }
    }
    indexes.push_back(found);
  }
  return indexes;
}

std::vector<int> StoredWeatherIndexes(const std::vector<WeatherCity>& cities) {
  std::vector<std::u16string> texts;
  texts.reserve(cities.size());
  for (const WeatherCity& city : cities) texts.push_back(CityValueText(city));
  return MatchWeatherIndexes(texts, ReadCityList());
}
