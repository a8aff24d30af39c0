/*
 * Edits an icon folder and a layout type through a path row and a choice of two; the owner reads
 * the public members after the dialog has run.
 */
#include "dialogs/weather/icon_page.h"

#include <utility>

IconPage::IconPage(std::u16string title, std::u16string folder_, std::int32_t type_)
    : LDialog(std::move(title)), folder(std::move(folder_)), type(type_) {
  AddRow(kIconFolder, u"Directory:", kRowPath);
  PathRowSpec spec;
  spec.folderMode = true;
  SetPathSpec(kIconFolder, spec);
  SetText(kIconFolder, folder);
  AddRow(kIconType, u"Type of Icons", kRowChoice);
  AddOption(kIconType, u"WeatherPanel/PocketWeather", kIconTypeWeatherPanel);
  AddOption(kIconType, u"HTC/Accuweather", kIconTypeAccuweather);
  // Indexes follow the order of the AddOption calls above; OnOK relies on the same order.
  SetChoiceIndex(kIconType, type != kIconTypeWeatherPanel ? 1 : 0);
}

bool IconPage::OnOK() {
  folder = GetText(kIconFolder);
  type = GetChoiceIndex(kIconType) == 1 ? kIconTypeAccuweather : kIconTypeWeatherPanel;
  return true;
}
