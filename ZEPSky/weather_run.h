// One ZEPSky run: the settings it reads, the download of each city into the registry, the stamp
// and the report to ZEPShell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "shared/weather/weather_city.h"

struct WeatherRunSettings {
  std::vector<WeatherCity> cities;  // in the text order of the city list's value names
  bool fahrenheit = true;
  bool autoconnect = false;
};

// The bodies of larger answers are refused.
inline constexpr std::size_t kMaxForecastBytes = 4 * 1024 * 1024;

WeatherRunSettings LoadWeatherSettings();

// Fills `city` from a forecast document downloaded at `now` and writes it under `index`; what the
// document lacks takes its reset values. False, with the registry left as it was, when the
// document is not whole or holds neither current conditions nor a forecast day.
bool StoreCityForecast(int index, WeatherCity& city, std::string_view document, double now);

// Downloads and stores every city; true when at least one city was stored. A city whose download
// or document fails keeps its last good values.
bool UpdateAllCities(WeatherRunSettings& settings);

// The whole body of a successful answer; nothing for a failed request, an error status, a body
// cut short or one above kMaxForecastBytes.
std::optional<std::string> HttpGetToMemory(const std::u16string& url);

HANDLE BringUpConnection(const std::u16string& url);
void ReleaseConnection(HANDLE connection);
bool IsOnline();

// Stamps the update when a city was stored, then tells ZEPShell in every case.
void FinishWeatherUpdate(bool anyCityUpdated);
void PostWeatherFinish();

// The program: 0 after a working run, 1 when another run held the block.
int ZEPSkyMain();
