// The city lists of the weather page's "Remove City" and "Rename City": one radio row per city,
// and the check of a new name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "foundation/dialogs/list/list_dialog.h"
#include "shared/weather/weather_city.h"

// An LDialog titled `title` with the radio row 100 x (position + 1) for each city, in list order.
class CityChoice final : public LDialog {
 public:
  CityChoice(std::u16string title, const std::vector<WeatherCity>& cities);

  // The position of the checked city; none when no row is checked.
  std::optional<std::size_t> Chosen() const;
};

// Runs the list; the position of the city checked when it was confirmed.
std::optional<std::size_t> ChooseCity(HWND owner, std::u16string title, const std::vector<WeatherCity>& cities);

// A name the city list can keep: it is stored as "<name>::<code>", so a name holding "::" would
// cut the name and spoil the location code.
bool IsStorableCityName(std::u16string_view name);
