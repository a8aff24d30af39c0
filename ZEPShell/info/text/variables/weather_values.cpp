// The weather variables: the home city (0), the visiting city (1) and the multi-city index, read
// from the weather store; forecast days count from today by the typed offset.
#include <algorithm>
#include <string>

#include "engine/settings/program_settings.h"
#include "foundation/text/decimal_text.h"
#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_store.h"

namespace {

constexpr int kHome = 0;
constexpr int kVisiting = 1;
constexpr int kMultiCity = -1;  // the program's current multi-city index
// Far past any forecast, yet small enough that the store's day arithmetic cannot overflow.
constexpr std::int32_t kFarthestDay = 1000000;

// The index is resolved on every call, not when the readers are set, so a reader stored once
// follows WeatherCityIndex as the user steps through the cities. The result may name no city (the
// index can be -1 in an empty list); the store's getters then answer their fallbacks.
int CityOf(int city) { return city == kMultiCity ? WeatherCityIndex : city; }

// Only the number -100 itself marks a value as not of today, so it has to be caught before
// formatting or the text would show -100.
std::u16string WeatherNumber(int value) {
  return value == kWeatherNotToday ? std::u16string(u"N/A") : DecimalText(value);
}

// A typed 5000000 becomes 1000000, which lies past the record and gets the getter's fallback.
int ForecastDay(std::u16string_view offset) { return std::clamp(ParseDecimal(offset), -kFarthestDay, kFarthestDay); }

// The getter and the city are template arguments, so each combination is a plain function with a
// reader's signature. The typed offset stays unnamed because current values do not use it.
template <int (*Get)(int), int City>
std::u16string Number(std::u16string_view) {
  return WeatherNumber(Get(CityOf(City)));
}

template <std::u16string (*Get)(int), int City>
std::u16string Text(std::u16string_view) {
  return Get(CityOf(City));
}

// The marker is tested before the unit is added, so missing data reads "N/A" and not "N/A mph"; a
// speed of 12 with fahrenheit on reads "12 mph".
template <int City>
std::u16string Wind(std::u16string_view) {
  const int speed = GetWindSpeed(CityOf(City));
  if (speed == kWeatherNotToday) return u"N/A";
  return DecimalText(speed) + (Settings().fahrenheit ? u" mph" : u" kph");
}

// The forecast getters take the day first and the city second. Both are int, so swapped arguments
// would still compile.
template <std::u16string (*Get)(int, int), int City>
std::u16string ForecastText(std::u16string_view offset) {
  return Get(ForecastDay(offset), CityOf(City));
}

// There is no "N/A" here: a day outside the record comes back from the store as 0 and is shown as
// "0".
template <int (*Get)(int, int), int City>
std::u16string ForecastNumber(std::u16string_view offset) {
  return DecimalText(Get(ForecastDay(offset), CityOf(City)));
}

std::u16string UpdateTime(std::u16string_view) { return GetWeatherUpdatedText(); }

// Counts from 1 for the reader: index 0 of three cities shows "1". An index at or past the count
// shows "0", and so does -1 in an empty list, through -1 + 1.
std::u16string MultiIndex(std::u16string_view) {
  return WeatherCityIndex < GetWeatherCityCount() ? DecimalText(WeatherCityIndex + 1LL) : std::u16string(u"0");
}

std::u16string CityCount(std::u16string_view) { return DecimalText(GetWeatherCityCount()); }

// The rows of one city's current values, each at its own row.
struct CurrentRows {
  int temp, cond, city, sunrise, sunset, feelsLike, humidity, wind, windDir;
};

template <int City>
void AddCurrent(VariableValueReaders& readers, const CurrentRows& rows) {
  readers[static_cast<std::size_t>(rows.temp)] = Number<GetCurrentTemperature, City>;
  readers[static_cast<std::size_t>(rows.cond)] = Text<GetConditionText, City>;
  readers[static_cast<std::size_t>(rows.city)] = Text<GetWeatherCityName, City>;
  readers[static_cast<std::size_t>(rows.sunrise)] = Text<GetSunriseText, City>;
  readers[static_cast<std::size_t>(rows.sunset)] = Text<GetSunsetText, City>;
  readers[static_cast<std::size_t>(rows.feelsLike)] = Number<GetWindChill, City>;
  readers[static_cast<std::size_t>(rows.humidity)] = Number<GetHumidity, City>;
  readers[static_cast<std::size_t>(rows.wind)] = Wind<City>;
  readers[static_cast<std::size_t>(rows.windDir)] = Text<GetWindDirectionText, City>;
}

struct ForecastRows {
  int dayName, low, high, forecast, date;
};

template <int City>
void AddForecast(VariableValueReaders& readers, const ForecastRows& rows) {
  readers[static_cast<std::size_t>(rows.dayName)] = ForecastText<GetForecastDayName, City>;
  readers[static_cast<std::size_t>(rows.low)] = ForecastNumber<GetForecastLow, City>;
  readers[static_cast<std::size_t>(rows.high)] = ForecastNumber<GetForecastHigh, City>;
  readers[static_cast<std::size_t>(rows.forecast)] = ForecastText<GetForecastConditionText, City>;
  readers[static_cast<std::size_t>(rows.date)] = ForecastText<GetForecastDateText, City>;
}

}  // namespace

void AddWeatherValues(VariableValueReaders& readers) {
  // The braces fill the row structs by position, so a number in the wrong place still compiles and
  // puts a value under another variable.
  AddCurrent<kHome>(readers, {52, 54, 56, 58, 60, 71, 73, 75, 102});
  AddCurrent<kVisiting>(readers, {53, 55, 57, 59, 61, 72, 74, 76, 103});
  AddCurrent<kMultiCity>(readers, {78, 79, 80, 81, 82, 87, 88, 89, 101});
  AddForecast<kHome>(readers, {62, 64, 66, 68, 97});
  AddForecast<kVisiting>(readers, {63, 65, 67, 69, 98});
  AddForecast<kMultiCity>(readers, {83, 84, 85, 86, 99});
  readers[70] = UpdateTime;  // %WeatherUpdTime%
  readers[90] = MultiIndex;  // %MultiIndex%
  readers[91] = CityCount;   // %MultiCityCount%
}
