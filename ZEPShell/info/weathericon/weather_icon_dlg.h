// WeatherIconDlg ("Weather Icon"): the city, the day and the size of a weather icon and its two
// scripts; the script editor works on the dialog's copy, and only OK writes the rows back and has
// the icon listen and load anew.
#pragma once

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"

class WeatherIcon;

enum WeatherIconDlgRow : int {
  kWeatherCityRow = 100,
  kWeatherDayRow = 200,
  kWeatherSizeRow = 300,
  kWeatherTapScriptRow = 400,
  kWeatherHoldScriptRow = 500,
};

class WeatherIconDlg final : public ItemLDialog {
 public:
  WeatherIconDlg();

  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  WeatherIcon* Edited() const;
};
