// The store's questions: each answers under the weather lock from the city list as loaded.
#include "engine/settings/program_settings.h"
#include "foundation/dates/current_time.h"
#include "info/weather/weather_state.h"
#include "info/weather/weather_store.h"
#include "shared/weather/condition_codes.h"
#include "shared/weather/weather_rules.h"

namespace {

constexpr const char16_t* kNotAvailable = u"N/A";

int Today() { return WholeDay(CurrentDateTime()); }

// The pointer leads into the settings' own list, so it holds only while the list is unchanged, and
// callers use it under the lock. Negative indexes are refused before the cast, which would turn
// them into huge positive ones.
const WeatherCity* CityAt(int city) {
  const auto& cities = WeatherCities();
  if (city < 0 || static_cast<std::size_t>(city) >= cities.size()) return nullptr;
  return &cities[static_cast<std::size_t>(city)];
}

// Compares calendar days, not age: data stamped at 23:50 is no longer of today at 0:10.
bool IsOfToday(const WeatherCity& city) { return WholeDay(city.current.updateStamp) == Today(); }

int Convert(const WeatherCity& city, int value) {
  return ConvertTemperature(value, city.current.imperial, Settings().fahrenheit);
}

// The record day that holds today, when the current conditions are not of today.
const WeatherDay* DayOfToday(const WeatherCity& city) {
  // Read once before the loop, so that all record days are compared with the same date even across
  // midnight.
  const int today = Today();
  for (const WeatherDay& day : city.days) {
    if (day.dayNumber == today) return &day;
  }
  return nullptr;
}

// Both forms of "no condition" become 0 before raw is considered, so raw callers never see the
// not-available code. The mapping itself may still return it for a code it does not know.
int CodeAnswer(int code, bool raw) {
  if (code == 0 || code == kConditionNotAvailable) return 0;
  return raw ? code : MapConditionCode(code);
}

// The caller must hold the lock. The first city's stamp serves for every city, because
// ReadWeatherUpdatedStamp gives all of them the same one; front() is valid since CityAt has just
// found a city in the list.
int ForecastIndexUnlocked(int city, int day) {
  if (!CityAt(city)) return -1;
  return ForecastDayIndex(day, Today(), WeatherCities().front().current.updateStamp);
}

// With yesterday's data, offset 0 gives record 1 and offset 9 gives record 10, which is past the
// end and answers null. A result that is not null also proves that the city exists.
const WeatherDay* ForecastDay(int day, int city) {
  const int index = ForecastIndexUnlocked(city, day);
  if (index < 0 || index >= kForecastDays) return nullptr;
  return &CityAt(city)->days[static_cast<std::size_t>(index)];
}

// The field function runs while the lock is held and only for an existing city with today's data,
// so the callers' lambdas need no checks of their own.
template <class Field>
int CurrentNumber(int city, Field field) {
  WeatherLockGuard guard;
  const WeatherCity* c = CityAt(city);
  if (!c || !IsOfToday(*c)) return kWeatherNotToday;
  return field(*c);
}

std::u16string TextOrNotAvailable(const std::u16string& text) { return text.empty() ? kNotAvailable : text; }

std::u16string ForecastText(int day, int city, std::u16string WeatherDay::*field) {
  WeatherLockGuard guard;
  const WeatherDay* d = ForecastDay(day, city);
  // The string is copied into the result before the guard releases the lock, so the caller never
  // holds a reference into the list.
  return d ? TextOrNotAvailable(d->*field) : kNotAvailable;
}

std::u16string SunText(int city, std::u16string WeatherCurrent::*field) {
  WeatherLockGuard guard;
  const WeatherCity* c = CityAt(city);
  // An empty time is turned away here, so FormatSunTime never receives one.
  if (!c || (c->current.*field).empty() || !IsOfToday(*c)) return kNotAvailable;
  return FormatSunTime(c->current.*field);
}

}  // namespace

int GetWeatherCityCount() {
  WeatherLockGuard guard;
  return static_cast<int>(WeatherCities().size());
}

std::u16string GetWeatherCityName(int city) {
  WeatherLockGuard guard;
  const WeatherCity* c = CityAt(city);
  return c ? c->name : u"No weather city set";
}

int GetCurrentTemperature(int city) {
  return CurrentNumber(city, [](const WeatherCity& c) { return Convert(c, c.current.temperature); });
}

int GetWindChill(int city) {
  return CurrentNumber(city, [](const WeatherCity& c) { return Convert(c, c.current.windChill); });
}

int GetHumidity(int city) {
  return CurrentNumber(city, [](const WeatherCity& c) { return c.current.humidity; });
}

int GetWindSpeed(int city) {
  return CurrentNumber(city, [](const WeatherCity& c) { return c.current.windSpeed; });
}

int GetConditionCode(int city, bool raw) {
  WeatherLockGuard guard;
  const WeatherCity* c = CityAt(city);
  if (!c) return 0;
  // When the current conditions are of another day, the forecast for today stands in for them:
  // yesterday's download answers with the code of its record day 1. Only when no record day is
  // today is the answer 0.
  if (IsOfToday(*c)) return CodeAnswer(c->current.code, raw);
  const WeatherDay* day = DayOfToday(*c);
  return day ? CodeAnswer(day->code, raw) : 0;
}

std::u16string GetConditionText(int city) {
  WeatherLockGuard guard;
  const WeatherCity* c = CityAt(city);
  // An empty current text answers "N/A" at once, even if the forecast has a text for today.
  if (!c || c->current.text.empty()) return kNotAvailable;
  if (IsOfToday(*c)) return c->current.text;
  const WeatherDay* day = DayOfToday(*c);
  return day ? day->text : kNotAvailable;
}

std::u16string GetWindDirectionText(int city) {
  WeatherLockGuard guard;
  const WeatherCity* c = CityAt(city);
  if (!c || !IsOfToday(*c)) return kNotAvailable;
  return c->current.windDirection;
}

std::u16string GetSunriseText(int city) { return SunText(city, &WeatherCurrent::sunrise); }
std::u16string GetSunsetText(int city) { return SunText(city, &WeatherCurrent::sunset); }

int GetForecastDayIndex(int city, int day) {
  WeatherLockGuard guard;
  return ForecastIndexUnlocked(city, day);
}

int GetForecastLow(int day, int city) {
  WeatherLockGuard guard;
  const WeatherDay* d = ForecastDay(day, city);
  // CityAt can be dereferenced without a check, because a day was found only for an existing city.
  // The conversion uses that city's own unit flag.
  return d ? Convert(*CityAt(city), d->low) : 0;
}

int GetForecastHigh(int day, int city) {
  WeatherLockGuard guard;
  const WeatherDay* d = ForecastDay(day, city);
  return d ? Convert(*CityAt(city), d->high) : 0;
}

int GetForecastCode(int day, int city, bool raw) {
  WeatherLockGuard guard;
  const WeatherDay* d = ForecastDay(day, city);
  return d ? CodeAnswer(d->code, raw) : 0;
}

std::u16string GetForecastDayName(int day, int city) { return ForecastText(day, city, &WeatherDay::dayName); }
std::u16string GetForecastDateText(int day, int city) { return ForecastText(day, city, &WeatherDay::dateText); }
std::u16string GetForecastConditionText(int day, int city) { return ForecastText(day, city, &WeatherDay::text); }

std::u16string GetWeatherUpdatedText() {
  WeatherLockGuard guard;
  const auto& cities = WeatherCities();
  if (cities.empty()) return u"Never";
  // The updating flag belongs to the whole store, and the first city's stamp stands for all, as
  // they come from the same download.
  return WeatherUpdatedText(GetWeatherState().updating, cities.front().current.updateStamp, CurrentDateTime());
}
