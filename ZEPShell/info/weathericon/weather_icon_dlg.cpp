/*
 * Offers an icon's city, day and size as choice rows and carries them to and from the edited icon.
 * Each option's value is the very number the icon stores, so the rows are filled and read back
 * without any translation. OK copies the fields first and then subscribes the icon again, which
 * makes it load the newly chosen picture.
 */
#include "info/weathericon/weather_icon_dlg.h"

#include <string>

#include "engine/items/item_host.h"
#include "info/weathericon/weather_icon.h"

WeatherIconDlg::WeatherIconDlg() : ItemLDialog(u"Weather Icon") {
  AddRow(kWeatherCityRow, u"City", kRowChoice);
  int value = 0;
  for (const char16_t* name : {u"Home", u"Visiting", u"Script-Controlled City"}) AddOption(kWeatherCityRow, name, value++);
  AddRow(kWeatherDayRow, u"Icon to display", kRowChoice);
  value = 0;
  for (const char16_t* name : {u"Current Conditions", u"Today Forecast (Day 0)", u"Tomorrow Forecast (Day 1)"})
    AddOption(kWeatherDayRow, name, value++);
  // `value` goes on from 3, so day 2 is stored as 3 and day 9 as 10: a forecast day is stored one
  // higher than its number because 0 means the current conditions.
  for (int day = 2; day <= 9; ++day) {
    WCHAR name[32];
    wsprintf(name, u"Day %d Forecast", day);
    AddOption(kWeatherDayRow, name, value++);
  }
  AddRow(kWeatherSizeRow, u"Size", kRowChoice);
  value = 0;
  // The order follows the size constants, large 0, small 1, medium 2, and not the sizes
  // themselves.
  for (const char16_t* name : {u"Large Icon", u"Small Icon", u"Medium Icon"}) AddOption(kWeatherSizeRow, name, value++);
  AddRow(kWeatherTapScriptRow, u"Script (OnTap)", kRowButton);
  AddRow(kWeatherHoldScriptRow, u"Script (OnHold)", kRowButton);
}

// Null when no item is set or it is of another type, so callers check before use.
WeatherIcon* WeatherIconDlg::Edited() const { return dynamic_cast<WeatherIcon*>(item); }

void WeatherIconDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const WeatherIcon* icon = Edited();
  if (!icon) return;
  script = icon->script;
  SetChoiceIndex(kWeatherCityRow, icon->city);
  SetChoiceIndex(kWeatherDayRow, icon->shownDay);
  SetChoiceIndex(kWeatherSizeRow, icon->size);
}

void WeatherIconDlg::OnCommand(WPARAM wParam, LPARAM) {
  // A button click arrives with notification code 0; other notifications are ignored.
  if (HIWORD(wParam) != 0 || !item) return;
  if (LOWORD(wParam) == kWeatherTapScriptRow) item->Host().EditScript(hwnd, item, script, u"");
  if (LOWORD(wParam) == kWeatherHoldScriptRow) item->Host().EditScript(hwnd, item, script, u"OnHold");
}

bool WeatherIconDlg::OnOK() {
  WeatherIcon* icon = Edited();
  if (!icon) return true;
  icon->city = GetChoiceIndex(kWeatherCityRow);
  icon->shownDay = GetChoiceIndex(kWeatherDayRow);
  icon->size = GetChoiceIndex(kWeatherSizeRow);
  icon->script = script;
  icon->Subscribe();
  return true;
}
