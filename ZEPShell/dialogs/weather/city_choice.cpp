/*
 * Turns list positions into row ids and back: position 2 gets row (2 + 1) * 100 = 300, and a
 * checked row 300 gives 300 / 100 - 1 = 2.
 */
#include "dialogs/weather/city_choice.h"

#include <utility>

#include "shared/weather/city_list.h"

namespace {

constexpr int kRowStep = 100;

}  // namespace

CityChoice::CityChoice(std::u16string title, const std::vector<WeatherCity>& cities) : LDialog(std::move(title)) {
  for (std::size_t i = 0; i < cities.size(); ++i) {
    AddRow(static_cast<int>(i + 1) * kRowStep, cities[i].name, kRowRadio);
  }
}

std::optional<std::size_t> CityChoice::Chosen() const {
  const int row = GetCheckedRadio(u"");
  // Ids that are no positive multiple of the step, such as 0, count as no choice.
  if (row < kRowStep || row % kRowStep != 0) return std::nullopt;
  return static_cast<std::size_t>(row / kRowStep - 1);
}

std::optional<std::size_t> ChooseCity(HWND owner, std::u16string title, const std::vector<WeatherCity>& cities) {
  CityChoice list(std::move(title), cities);
  if (!list.DoModal(owner)) return std::nullopt;
  const std::optional<std::size_t> chosen = list.Chosen();
  // Callers can index `cities` with the result.
  if (chosen && *chosen >= cities.size()) return std::nullopt;
  return chosen;
}

bool IsStorableCityName(std::u16string_view name) { return name.find(kCitySeparator) == std::u16string_view::npos; }
