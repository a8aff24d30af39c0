// Which picture file a weather icon shows, and how it describes itself: plain functions of its
// fields, the icon set's type and the condition code.
#pragma once

#include <functional>
#include <string>

enum WeatherIconCity : int { kWeatherHome = 0, kWeatherVisiting = 1, kWeatherScriptCity = 2 };
enum WeatherIconSize : int { kWeatherIconLarge = 0, kWeatherIconSmall = 1, kWeatherIconMedium = 2 };

// The icon set of a size: its folder (ending in a backslash) and its type, 0 for sets named by the
// common condition numbers, any other for sets named by the service's own codes.
struct WeatherIconSet {
  std::u16string folder;
  int type = 0;
};
WeatherIconSet WeatherIconSetOf(int size);

// The file of the code in the set. Sets of type 0 are searched over the extensions png, gif, jpg,
// bmp and tga, each as "07.ext" and then "7.ext", and give the first that `exists`, or the last
// name tried.
std::u16string WeatherIconFile(const WeatherIconSet& set, int size, int code,
                               const std::function<bool(const std::u16string&)>& exists);

std::u16string WeatherIconDescription(int city, int shownDay, int size);
