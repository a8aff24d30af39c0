/*
 * Builds the weather page from the program's settings and writes it back when confirmed. The
 * constructor copies the icon sets and the city list into members, the command rows change those
 * copies through nested modal dialogs, and OnOK stores copies and row values together, so a
 * cancelled page leaves the stored ones alone. The weather lock is held only while the list is
 * copied in or out, never while a dialog is open.
 */
#include "dialogs/weather/weather_page.h"

#include <array>
#include <optional>

#include "dialogs/settings/option_rows.h"
#include "dialogs/settings/settings_apply.h"
#include "dialogs/weather/city_choice.h"
#include "dialogs/weather/city_list_download.h"
#include "dialogs/weather/icon_page.h"
#include "engine/settings/program_settings.h"
#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"
#include "info/cities/city_dialog.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_state.h"

namespace {

// Each entry ties a row to the settings member behind it. The constructor and OnOK both go through
// this table, so a check row added here is shown and stored alike.
constexpr std::array<OptionCheckRow, 2> kChecks = {{
    {kWeatherAutoconnect, u"Automatically Connect to Internet", &ProgramSettings::autoconnectToInternet},
    {kWeatherAutoUpdate, u"Automatically Update Weather", &ProgramSettings::automaticallyUpdateWeather},
}};

// Each text serves as the row's label and as the title of the icon dialog it opens.
constexpr const char16_t* kLargeIcons = u"Large Icon Set";
constexpr const char16_t* kMediumIcons = u"Medium Icon Set";
constexpr const char16_t* kSmallIcons = u"Small Icon Set";

}  // namespace

WeatherPage::WeatherPage() : LDialog(u"Weather") {
  const ProgramSettings& settings = Settings();
  largeIcons = {settings.weatherIconPath, settings.weatherIconType};
  mediumIcons = {settings.weatherMediumIconPath, settings.weatherMediumIconType};
  smallIcons = {settings.weatherSmallIconPath, settings.weatherSmallIconType};
  {
    WeatherLockGuard guard;
    cities = WeatherCities();
  }
  AddRow(kWeatherAddCity, u"Add City", kRowButton);
  AddRow(kWeatherRemoveCity, u"Remove City", kRowButton);
  AddRow(kWeatherRenameCity, u"Rename City", kRowButton);
  AddRow(kWeatherLargeIcons, kLargeIcons, kRowButton);
  AddRow(kWeatherMediumIcons, kMediumIcons, kRowButton);
  AddRow(kWeatherSmallIcons, kSmallIcons, kRowButton);
  AddRow(kWeatherUnits, u"Display Metrics", kRowChoice);
  // The choice is set and read by index, so the options must be added in the order of the kUnits
  // constants.
  AddOption(kWeatherUnits, u"United States", kUnitsUnitedStates);
  AddOption(kWeatherUnits, u"Metric System", kUnitsMetric);
  SetChoiceIndex(kWeatherUnits, settings.fahrenheit ? kUnitsUnitedStates : kUnitsMetric);
  AddRow(kWeatherInterval, u"Update Interval (in minutes)", kRowText);
  std::u16string interval;
  FormatText(interval, u"%d", settings.weatherUpdate);
  SetText(kWeatherInterval, interval);
  AddOptionCheckRows(*this, kChecks, settings);
  AddRow(kWeatherUpdateCityList, u"Update City List", kRowButton);
  AddRow(kWeatherSupportNote, u"Don't see your city, email support@murrelkin.example", kRowNote);
}

void WeatherPage::OnCommand(WPARAM wParam, LPARAM) {
  // The high word carries the notification code. Only code 0, such as a button click, runs a
  // command; an edit control's change notice does not.
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kWeatherAddCity: AddCity(); break;
    case kWeatherRemoveCity: RemoveCity(); break;
    case kWeatherRenameCity: RenameCity(); break;
    case kWeatherLargeIcons: EditIcons(kLargeIcons, largeIcons); break;
    case kWeatherMediumIcons: EditIcons(kMediumIcons, mediumIcons); break;
    case kWeatherSmallIcons: EditIcons(kSmallIcons, smallIcons); break;
    case kWeatherUpdateCityList: UpdateCityList(hwnd); break;
    default: break;
  }
}

void WeatherPage::AddCity() {
  CityDlg picker;
  // The city goes to the end without a check for duplicates, so the same one can be added twice.
  if (picker.DoModal(hwnd)) cities.push_back(picker.Result());
}

void WeatherPage::RemoveCity() {
  // The result is empty when the list was cancelled or nothing was checked. Otherwise it is an
  // index into cities: 1 in Oslo, Rome, Lima removes Rome.
  if (const std::optional<std::size_t> chosen = ChooseCity(hwnd, u"Remove a City", cities)) {
    cities.erase(cities.begin() + static_cast<std::ptrdiff_t>(*chosen));
  }
}

void WeatherPage::RenameCity() {
  const std::optional<std::size_t> chosen = ChooseCity(hwnd, u"Rename a City", cities);
  if (!chosen) return;
  EDialog editor(u"Rename City", cities[*chosen].name, false);
  if (!editor.DoModal(hwnd)) return;
  // A refused name ends the command with the old one in place. An empty name passes.
  if (!IsStorableCityName(editor.GetText())) {
    foundation::dialogs::ModalMessageBox(hwnd, u"A city name cannot contain \"::\".", u"Error", MB_OK | MB_ICONERROR);
    return;
  }
  cities[*chosen].name = editor.GetText();
}

void WeatherPage::EditIcons(const char16_t* title, WeatherIconSet& set) {
  IconPage page(title, set.folder, set.type);
  if (!page.DoModal(hwnd)) return;
  set.folder = page.folder;
  set.type = page.type;
}

bool WeatherPage::OnOK() {
  ProgramSettings& settings = Settings();
  const bool fahrenheit = GetChoiceIndex(kWeatherUnits) == kUnitsUnitedStates;
  // The comparison must come before the next line overwrites the stored units; after it, no change
  // would ever be seen.
  const bool unitsChanged = fahrenheit != settings.fahrenheit;
  settings.fahrenheit = fahrenheit;
  // The leading number counts: "15 minutes" stores 15, while empty text stores 0.
  settings.weatherUpdate = ParseDecimal(GetText(kWeatherInterval));
  StoreOptionCheckRows(*this, kChecks, settings);
  settings.weatherIconPath = largeIcons.folder;
  settings.weatherIconType = largeIcons.type;
  settings.weatherMediumIconPath = mediumIcons.folder;
  settings.weatherMediumIconType = mediumIcons.type;
  settings.weatherSmallIconPath = smallIcons.folder;
  settings.weatherSmallIconType = smallIcons.type;
  {
    // Weather items and texts read the list from other threads.
    WeatherLockGuard guard;
    WeatherCities() = cities;
    // Clamping under the same lock keeps a thread that takes it from seeing the shorter list with
    // an old index, such as 2 with two cities left.
    ClampWeatherCityIndex();
  }
  if (unitsChanged) RequestWeatherRefresh();
  return true;
}
