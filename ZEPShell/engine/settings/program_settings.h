// The program's options: values under HKEY_CURRENT_USER "Software\Murrelkin\Morvix Desktop" read
// once at start, changed by the settings dialog and written back when it is confirmed, and the
// list of weather cities under its subkey "Cities".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shared/settings_keys.h"
#include "shared/weather/weather_city.h"


// Until a key opens, flags and numbers are 0 and texts empty; the defaults of LoadSettings apply
// to values missing from an open key.
struct ProgramSettings {
  std::u16string explorer;
  bool clearType = false;
  bool returnToFirstPage = false;
  bool returnOnActivate = false;
  int bootDelay = 0;
  bool showCarrier = false;
  bool hideDuringPhoneCall = false;
  bool fahrenheit = false;
  int weatherUpdate = 0;
  std::u16string weatherIconPath;
  std::u16string weatherSmallIconPath;
  std::u16string weatherMediumIconPath;  // no registry value: themes set it
  int weatherIconType = 0;
  int weatherSmallIconType = 0;
  int weatherMediumIconType = 0;  // no registry value: themes set it
  bool useNewVolume = false;
  std::u16string volumeSkin;
  bool floatWindow = false;
  bool autoconnectToInternet = false;
  bool automaticallyUpdateWeather = false;
  bool touchMove = false;
  bool speedDial = false;
  int pimType = 0;
  std::u16string pimTaskPath;
  std::u16string pimApptPath;
  bool lowMemMode = false;

  std::vector<WeatherCity> cities;
};

ProgramSettings& Settings();

// Loads a city's weather data from the keys of its index; the weather store provides it.
using WeatherCityLoader = std::function<void(int index, WeatherCity& city)>;

// Reads the city list and every value into Settings(); asks the low-memory question when
// "Low Mem Mode" is missing.
void LoadSettings(const WeatherCityLoader& loadWeatherCity = {});
// Writes the city list and the values back; each city's weather in memory goes to the subkey of
// the index the next load gives it, and subkeys of indexes past the list are deleted.
void SaveSettings();
// Reads the weather icon folders and types again and empties the medium set.
void LoadWeatherIconSettings();
