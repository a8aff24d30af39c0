// The weather exchange between ZEPShell and ZEPSky: one key of current conditions and ten keys of
// forecast days per city under the city list's key, and the common update stamp in the settings
// key. Numbers travel as decimal text, only "Imperial" as a DWORD.
#pragma once

#include <string>

#include "shared/weather/weather_city.h"

inline constexpr const char16_t* kWeatherUpdatedValue = u"Weather Updated";

// The downloader, the window it reports to and the registered message it posts there.
inline constexpr const char16_t* kWeatherProgram = u"ZEPSky.exe";
inline constexpr const char16_t* kDesktopWindowClass = u"MorvixDesktopWindow";
inline constexpr const char16_t* kWeatherFinishMessage = u"ZEP_Weather_Finish";
// A run is at work for at most this long before the next start may end it (days).
inline constexpr double kWeatherRunAllowance = 1.0 / 1440.0;

// "...\Cities\<city>\Current" and "...\Cities\<city>\Day<day>".
std::u16string WeatherCurrentKey(int city);
std::u16string WeatherDayKey(int city, int day);

// Back to the values a city shows before any download; the days keep their day numbers.
void ResetCityWeather(WeatherCity& city);

// Writes the Current key and the ten Day keys of `index`, creating them; a key that does not open
// is skipped and the others are still written. Nothing is deleted.
void WriteCityWeather(int index, const WeatherCity& city);
// Resets the record, then reads the keys of `index` back (creating them): missing texts read as
// empty, missing numbers as 0, a missing "Imperial" as `imperialDefault`.
void ReadCityWeather(int index, WeatherCity& city, bool imperialDefault);

// The stamp of the last download (0 when missing, not 8 bytes long or no date of years 1 to 9999)
// and its writer.
double ReadWeatherStamp();
void WriteWeatherStamp(double stamp);
