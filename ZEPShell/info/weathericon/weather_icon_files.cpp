/*
 * Works out the path of a weather picture from a size and a condition code, and the icon's
 * one-line description. The folder and type come from the settings through WeatherIconSetOf, and
 * WeatherIconFile then builds the name inside that folder. The test for existing files is passed
 * in by the caller, so the search order can be tried without a disk.
 */
#include "info/weathericon/weather_icon_files.h"

#include <windows.h>

#include "engine/settings/program_settings.h"

namespace {

constexpr const char16_t* kExtensions[] = {u"png", u"gif", u"jpg", u"bmp", u"tga"};

// Without an extension the format takes the code alone. The folder is joined on by the caller, so
// its length does not count against the 64 characters.
std::u16string Formatted(const char16_t* format, int code, const char16_t* extension = nullptr) {
  WCHAR text[64];
  if (extension) {
    wsprintf(text, format, code, extension);
  } else {
    wsprintf(text, format, code);
  }
  return text;
}

std::u16string WithBackslash(std::u16string folder) {
  // An empty folder becomes a lone backslash, the root.
  if (folder.empty() || folder.back() != u'\\') folder += u'\\';
  return folder;
}

}  // namespace

WeatherIconSet WeatherIconSetOf(int size) {
  const ProgramSettings& settings = Settings();
  switch (size) {
    case kWeatherIconSmall: return {WithBackslash(settings.weatherSmallIconPath), settings.weatherSmallIconType};
    case kWeatherIconMedium: return {WithBackslash(settings.weatherMediumIconPath), settings.weatherMediumIconType};
    // Sizes other than small and medium, unknown numbers included, use the large set.
    default: return {WithBackslash(settings.weatherIconPath), settings.weatherIconType};
  }
}

std::u16string WeatherIconFile(const WeatherIconSet& set, int size, int code,
                               const std::function<bool(const std::u16string&)>& exists) {
  if (set.type != 0) {
    const char16_t* format = size == kWeatherIconSmall    ? u"HH_WEATHER_%02dsmall.png"
                             : size == kWeatherIconMedium ? u"HH_WEATHER_%02dmedium.png"
                                                          : u"HH_WEATHER_%02d.png";
    // Returned without asking `exists`; a missing file shows only when the picture is loaded.
    return set.folder + Formatted(format, code);
  }
  std::u16string path;
  for (const char16_t* extension : kExtensions) {
    path = set.folder + Formatted(u"%02d.%s", code, extension);
    if (exists(path)) return path;
    path = set.folder + Formatted(u"%d.%s", code, extension);
    if (exists(path)) return path;
  }
  return path;
}

std::u16string WeatherIconDescription(int city, int shownDay, int size) {
  std::u16string text = city == kWeatherHome ? u"Home, " : u"Visiting, ";
  text += shownDay == 0 ? u"Current " : shownDay == 1 ? u"Today " : u"Tomorrow ";
  text += size == kWeatherIconLarge ? u"(Large)" : u"(Small)";
  return text;
}
