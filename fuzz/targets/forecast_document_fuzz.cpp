// A forecast document as the weather service answers ZEPSky: any bytes, read for the units, the
// current conditions and the ten days, and stored as a city's weather when it reads as whole.
#include <cstdint>
#include <string_view>

#include "shared/weather/weather_city.h"
#include "weather_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // 18 December 2026, noon: the day the downloaded days count from.
  constexpr double kNow = 46374.5;
  WeatherCity city;
  StoreCityForecast(0, city, std::string_view(reinterpret_cast<const char*>(data), size), kNow);
  return 0;
}
