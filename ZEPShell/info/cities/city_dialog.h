// CityDlg ("Select a Country"): the weather city picker. One choice row per country of
// "Weather Cities.ini", one option per city; picking a city ends the dialog with OK and the city's
// name and location code in Result(). Its own OK does nothing: only a pick or Cancel ends it.
#pragma once

#include <string>
#include <vector>

#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/ini/ini_file.h"
#include "shared/weather/weather_city.h"

inline constexpr const char16_t* kWeatherCitiesFile = u"Weather Cities.ini";

class CityDlg : public LDialog {
 public:
  // The list file of the program folder, or the one given.
  CityDlg();
  explicit CityDlg(const std::u16string& listPath);

  const WeatherCity& Result() const { return result_; }
  int PickedRow() const { return pickedRow_; }

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override { return false; }

 private:
  // Rows 100, 200, ...: the countries, "United States" first, the others by name.
  void BuildRows();

  IniFile cities_;
  std::vector<const IniSection*> countries_;
  WeatherCity result_;
  int pickedRow_ = 0;
};
