// WeatherCity: one city of the weather list. The settings keep its location code and name; the
// weather store adds the current conditions and the forecast days when it loads the city.
#pragma once

#include <string>

struct WeatherCity {
  std::u16string locationCode;
  std::u16string name;
};
