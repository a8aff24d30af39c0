#include "info/weather/weather_city_index.h"

#include "info/weather/weather_store.h"

std::int32_t WeatherCityIndex = 0;

std::int32_t ClampWeatherCityIndex() {
  if (WeatherCityIndex < GetWeatherCityCount()) return WeatherCityIndex;
  WeatherCityIndex = 0;
  return 0;
}

void NextWeatherCity() {
  const std::int32_t count = GetWeatherCityCount();
  const std::int32_t previous = WeatherCityIndex;
  // Unsigned, so that an index of -1 or a list that shrank starts again at the first city.
  WeatherCityIndex = static_cast<std::uint32_t>(previous) < static_cast<std::uint32_t>(count - 1) ? previous + 1 : 0;
  if (WeatherCityIndex != previous) NotifyWeatherListeners();
}

void PrevWeatherCity() {
  const std::int32_t count = GetWeatherCityCount();
  const std::int32_t previous = WeatherCityIndex;
  WeatherCityIndex = previous > 0 ? previous - 1 : count - 1;
  if (WeatherCityIndex != previous) NotifyWeatherListeners();
}
