/*
 * Stores each city's weather in the registry and loads it again, with one key for the current
 * conditions and one for each forecast day, addressed by the city's position in the list. The
 * write and read helpers mirror each other value by value, so a name or format changed in one must
 * change in the other. The city's name and location code are not touched here. The common update
 * stamp is kept apart from the cities, in the settings key, as the raw bytes of a double.
 */
#include "shared/weather/weather_registry.h"

#include <cstring>

#include <windows.h>

#include "foundation/dates/date_value.h"
#include "foundation/registry/registry.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"
#include "shared/settings_keys.h"

namespace {

std::u16string Decimal(int value) {
  std::u16string text;
  FormatText(text, u"%d", value);
  return text;
}

// A missing value leaves nothing to parse and so counts as 0; the caller cannot tell it from a
// stored 0.
int ReadNumber(CRegistry& key, LPCWSTR name) {
  std::u16string text;
  key.ReadString(name, text);
  return ParseDecimal(text);
}

// The numbers are stored in the record's own units, and "Imperial" tells the reader which these
// are, so the two must be written together.
void WriteCurrent(CRegistry& key, const WeatherCurrent& c) {
  key.WriteDWORD(u"Imperial", c.imperial ? 1 : 0);
  key.WriteString(u"Text", c.text);
  key.WriteString(u"Code", Decimal(c.code));
  key.WriteString(u"Temp", Decimal(c.temperature));
  key.WriteString(u"Wind Chill", Decimal(c.windChill));
  key.WriteString(u"Direction", c.windDirection);
  key.WriteString(u"Wind Speed", Decimal(c.windSpeed));
  key.WriteString(u"Humidity", Decimal(c.humidity));
  key.WriteString(u"Visibility", Decimal(c.visibility));
  key.WriteString(u"Pressure", c.pressure);
  key.WriteString(u"Rising", Decimal(c.rising));
  key.WriteString(u"Sunrise", c.sunrise);
  key.WriteString(u"Sunset", c.sunset);
}

void WriteDay(CRegistry& key, const WeatherDay& d) {
  key.WriteString(u"Day", d.dayName);
  key.WriteString(u"Date", d.dateText);
  key.WriteString(u"Low", Decimal(d.low));
  key.WriteString(u"High", Decimal(d.high));
  key.WriteString(u"Text", d.text);
  key.WriteString(u"Code", Decimal(d.code));
  key.WriteString(u"DayTime", Decimal(d.dayNumber));
}

void ReadCurrent(CRegistry& key, WeatherCurrent& c, bool imperialDefault) {
  // Starts at the default, so that the flag has a defined value whatever the read finds.
  bool imperial = imperialDefault;
  key.ReadBoolDef(u"Imperial", imperial, imperialDefault);
  c.imperial = imperial;
  key.ReadString(u"Text", c.text);
  c.code = ReadNumber(key, u"Code");
  c.temperature = ReadNumber(key, u"Temp");
  c.windChill = ReadNumber(key, u"Wind Chill");
  key.ReadString(u"Direction", c.windDirection);
  c.windSpeed = ReadNumber(key, u"Wind Speed");
  c.humidity = ReadNumber(key, u"Humidity");
  c.visibility = ReadNumber(key, u"Visibility");
  key.ReadString(u"Pressure", c.pressure);
  c.rising = ReadNumber(key, u"Rising");
  key.ReadString(u"Sunrise", c.sunrise);
  key.ReadString(u"Sunset", c.sunset);
}

void ReadDay(CRegistry& key, WeatherDay& d) {
  key.ReadString(u"Day", d.dayName);
  key.ReadString(u"Date", d.dateText);
  d.low = ReadNumber(key, u"Low");
  d.high = ReadNumber(key, u"High");
  key.ReadString(u"Text", d.text);
  d.code = ReadNumber(key, u"Code");
  d.dayNumber = ReadNumber(key, u"DayTime");
}

}  // namespace

std::u16string WeatherCurrentKey(int city) {
  std::u16string path;
  FormatText(path, u"%s\\%d\\Current", kCitiesKey, city);
  return path;
}

// City 2, day 9 gives "<cities key>\2\Day9"; days count from 0 to kForecastDays - 1.
std::u16string WeatherDayKey(int city, int day) {
  std::u16string path;
  FormatText(path, u"%s\\%d\\Day%d", kCitiesKey, city, day);
  return path;
}

void ResetCityWeather(WeatherCity& city) {
  city.current = WeatherCurrent{};
  for (WeatherDay& day : city.days) {
    // Saved across the reset because assigning a fresh WeatherDay would set it to 0.
    const int dayNumber = day.dayNumber;
    day = WeatherDay{};
    day.dayNumber = dayNumber;
  }
}

// Each value is written on every call, so a shorter or empty new text replaces the old one.
// Failures are not reported to the caller.
void WriteCityWeather(int index, const WeatherCity& city) {
  {
    CRegistry key;
    if (key.Open(WeatherCurrentKey(index).c_str(), true)) WriteCurrent(key, city.current);
  }
  for (int day = 0; day < kForecastDays; ++day) {
    CRegistry key;
    if (key.Open(WeatherDayKey(index, day).c_str(), true)) WriteDay(key, city.days[day]);
  }
}

void ReadCityWeather(int index, WeatherCity& city, bool imperialDefault) {
  // The reset comes first so that a key that does not open leaves "No data" and zeros rather than
  // the weather of the record's earlier use. Once a key is open, its values replace these
  // defaults, the day number included.
  ResetCityWeather(city);
  {
    CRegistry key;
    if (key.Open(WeatherCurrentKey(index).c_str(), true)) ReadCurrent(key, city.current, imperialDefault);
  }
  for (int day = 0; day < kForecastDays; ++day) {
    CRegistry key;
    if (key.Open(WeatherDayKey(index, day).c_str(), true)) ReadDay(key, city.days[day]);
  }
}

double ReadWeatherStamp() {
  CRegistry key;
  if (!key.Open(kSettingsKey, false)) return 0;
  // The size is checked before the read, so that a shorter value is not taken for a stamp with
  // zero bytes at its end.
  if (key.GetValueSize(kWeatherUpdatedValue) != sizeof(double)) return 0;
  unsigned char bytes[sizeof(double)] = {};
  key.ReadBinary(kWeatherUpdatedValue, bytes, sizeof bytes);
  double stamp = 0;
  // Copying the bytes can yield any double, NaN included. NaN fails both comparisons below, and
  // because the test is negated it is turned away too.
  std::memcpy(&stamp, bytes, sizeof stamp);
  // Any program can write the value: one that is no date would make every day and age computed
  // from it meaningless (and never stale), so it counts as no download.
  if (!(stamp >= EncodeDate(1, 1, 1) && stamp < EncodeDate(9999, 12, 31) + 1)) return 0;
  return stamp;
}

void WriteWeatherStamp(double stamp) {
  // Creates the settings key when it is missing, unlike the reader, which only opens it.
  HKEY raw = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, 0, nullptr, &raw, nullptr) != ERROR_SUCCESS) return;
  const foundation::UniqueKey key(raw);
  unsigned char bytes[sizeof(double)];
  std::memcpy(bytes, &stamp, sizeof bytes);
  // Exactly eight bytes, the size that ReadWeatherStamp insists on.
  RegSetValueEx(key.get(), kWeatherUpdatedValue, 0, REG_BINARY, bytes, sizeof bytes);
}
