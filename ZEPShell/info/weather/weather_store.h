// The weather store: ZEPShell's side of the weather exchange. It holds the weather of every city
// of the settings' city list, reloads it when ZEPSky reports, decides when the data is stale and
// starts ZEPSky, tells its listeners, and answers the items' and texts' questions. City arguments
// index the city list; day arguments count forecast days from today (0).
#pragma once

#include <string>

#include "engine/shell/functor.h"
#include "shared/weather/weather_city.h"
#include "shared/weather/weather_registry.h"

// What a current value answers when the data is not of today.
inline constexpr int kWeatherNotToday = -100;

// Lifecycle: once after the settings (and with them the cities) are loaded, and at program end.
void InitWeather();
void DeleteWeatherLock();

// Copies the stamp of the last download into every city; answers the number of cities.
int ReadWeatherUpdatedStamp();
// Reads one city's weather from the keys of its index (the settings' city loader).
void LoadWeatherCity(int index, WeatherCity& city);
// Every city again, the stamp, the end of the updating display, the listeners: on
// "ZEP_Weather_Finish".
void ReloadWeather();

bool IsWeatherStale();
// Starts ZEPSky when forced or stale, unless a run it started is still at work; moves day-based
// displays on when the day changed since the last check.
void CheckWeatherUpdate(bool force);
void StartWeatherDownload();

// The id is the lowest free one from 1; the caller keeps the functor.
int AddWeatherListener(IFunctor* functor);
void RemoveWeatherListener(int id);
void NotifyWeatherListeners();
// Set while the settings dialog's OK notifies, so that icons load their images again.
bool WeatherForceIconReload();
void SetWeatherForceIconReload(bool force);

int GetWeatherCityCount();
std::u16string GetWeatherCityName(int city);
int GetCurrentTemperature(int city);
int GetWindChill(int city);
int GetHumidity(int city);
int GetWindSpeed(int city);
int GetConditionCode(int city, bool raw);
std::u16string GetConditionText(int city);
std::u16string GetWindDirectionText(int city);
std::u16string GetSunriseText(int city);
std::u16string GetSunsetText(int city);
int GetForecastDayIndex(int city, int day);
int GetForecastLow(int day, int city);
int GetForecastHigh(int day, int city);
int GetForecastCode(int day, int city, bool raw);
std::u16string GetForecastDayName(int day, int city);
std::u16string GetForecastDateText(int day, int city);
std::u16string GetForecastConditionText(int day, int city);
std::u16string GetWeatherUpdatedText();
