// The weather city list as the settings' key holds it: values of any name and text, read in the
// order that numbers the cities' weather, and a list in memory matched against it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/registry/registry.h"
#include "shared/settings_keys.h"
#include "shared/weather/city_list.h"

namespace {

// Lines of "<value name>\t<text>"; each byte widens to one UTF-16 unit.
std::vector<std::pair<std::u16string, std::u16string>> Values(const std::uint8_t* data, std::size_t size) {
  std::vector<std::pair<std::u16string, std::u16string>> values(1);
  bool inText = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char16_t c = data[i];
    if (c == u'\n') {
      values.emplace_back();
      inText = false;
    } else if (c == u'\t' && !inText) {
      inText = true;
    } else {
      (inText ? values.back().second : values.back().first) += c;
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RegDeleteKey(HKEY_CURRENT_USER, kCitiesKey);
  std::vector<WeatherCity> memory;
  {
    CRegistry key;
    if (!key.Open(kCitiesKey, true)) return 0;
    for (const auto& [name, text] : Values(data, size)) {
      key.WriteString(name.c_str(), text);
      const auto separator = text.find(kCitySeparator);
      WeatherCity city;
      city.name = text.substr(0, separator);
      if (separator != std::u16string::npos) city.locationCode = text.substr(separator + kCitySeparator.size());
      memory.push_back(city);
    }
  }
  const std::vector<CityListEntry> stored = ReadCityList();
  const std::vector<int> indexes = StoredWeatherIndexes(memory);
  if (indexes.size() != memory.size()) std::abort();
  std::vector<bool> used(stored.size(), false);
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (indexes[i] < 0) continue;
    const auto at = static_cast<std::size_t>(indexes[i]);
    if (at >= stored.size() || used[at] || stored[at].text != CityValueText(memory[i])) std::abort();
    used[at] = true;
  }
  return 0;
}
