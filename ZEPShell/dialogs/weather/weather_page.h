// WeatherPage: the "Weather" settings page: the cities whose weather ZEPSky fetches, the units,
// the update interval, connecting and updating on its own, the three icon sets, and a newer city
// list from the maker. The rows and the nested dialogs work on copies; OK hands them to the
// program's settings and the weather store at once, and the settings dialog's OK saves them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dialogs/list/list_dialog.h"
#include "shared/weather/weather_city.h"

enum WeatherPageRow : int {
  kWeatherAddCity = 100,
  kWeatherUnits = 200,
  kWeatherInterval = 300,
  kWeatherAutoconnect = 400,
  kWeatherAutoUpdate = 500,
  kWeatherLargeIcons = 600,
  kWeatherSmallIcons = 700,
  kWeatherRemoveCity = 800,
  kWeatherMediumIcons = 900,
  kWeatherUpdateCityList = 1000,
  kWeatherSupportNote = 1100,
  kWeatherRenameCity = 1200,
};

// The options of the units row, in their order.
inline constexpr int kUnitsUnitedStates = 0;
inline constexpr int kUnitsMetric = 1;

struct WeatherIconSet {
  std::u16string folder;
  std::int32_t type = 0;
};

class WeatherPage final : public LDialog {
 public:
  WeatherPage();

  // Stores the rows, the icon sets and the cities (under the weather lock, the shown city kept in
  // the list); changed units ask the settings' OK for fresh weather. Always true.
  bool OnOK() override;

  // The working copies the command rows edit.
  WeatherIconSet largeIcons;
  WeatherIconSet mediumIcons;
  WeatherIconSet smallIcons;
  std::vector<WeatherCity> cities;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void AddCity();
  void RemoveCity();
  void RenameCity();
  void EditIcons(const char16_t* title, WeatherIconSet& set);
};
