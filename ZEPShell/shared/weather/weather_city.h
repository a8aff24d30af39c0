// WeatherCity: one city of the weather list. The settings keep its location code and name; the
// weather store adds the current conditions and the forecast days when it loads the city, and the
// downloader fills them from the service before it writes them to the registry.
#pragma once

#include <array>
#include <string>

// A fresh value holds the reset state that a city shows before any download.
struct WeatherCurrent {
  double updateStamp = 0;  // days since 30 December 1899, local time
  bool imperial = true;
  std::u16string text = u"No data";
  int code = 0;
  int temperature = 0;
  int windChill = 0;
  std::u16string windDirection;
  int windSpeed = 0;
  int humidity = 0;
  int visibility = 0;
  std::u16string pressure = u"No data";
  int rising = 0;
  std::u16string sunrise = u"No data";
  std::u16string sunset = u"No data";
};

struct WeatherDay {
  std::u16string dayName = u"No data";
  std::u16string dateText = u"No data";
  int low = 0;
  int high = 0;
  std::u16string text = u"No data";
  int code = 0;
  int dayNumber = 0;  // whole days since 30 December 1899; a reset keeps it
};

inline constexpr int kForecastDays = 10;

struct WeatherCity {
  std::u16string locationCode;
  std::u16string name;
  WeatherCurrent current;
  std::array<WeatherDay, kForecastDays> days;
};
