#include "info/cities/city_dialog.h"

#include <algorithm>

#include <windows.h>

#include "foundation/files/folders.h"

namespace {

constexpr int kRowStep = 100;

bool IsUnitedStates(const IniSection& section) {
  const std::u16string name(section.name);
  return _wcsicmp(name.c_str(), u"United States") == 0;
}

bool CountryBefore(const IniSection* a, const IniSection* b) {
  const bool aFirst = IsUnitedStates(*a);
  if (aFirst != IsUnitedStates(*b)) return aFirst;
  return _wcsicmp(std::u16string(a->name).c_str(), std::u16string(b->name).c_str()) < 0;
}

}  // namespace

CityDlg::CityDlg() : CityDlg(GetAppFolder() + kWeatherCitiesFile) {}

CityDlg::CityDlg(const std::u16string& listPath) : LDialog(u"Select a Country") {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  cities_.Load(listPath.c_str());
  BuildRows();
  SetCursor(previous);
}

void CityDlg::BuildRows() {
  for (const IniSection& section : cities_.GetSections()) countries_.push_back(&section);
  std::stable_sort(countries_.begin(), countries_.end(), CountryBefore);
  for (std::size_t i = 0; i < countries_.size(); ++i) {
    const int row = static_cast<int>(i + 1) * kRowStep;
    AddRow(row, std::u16string(countries_[i]->name), kRowChoice);
    for (const IniEntry& city : countries_[i]->entries) AddOption(row, std::u16string(city.key), 0);
    SetChoiceIndex(row, -1);
  }
}

void CityDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != kRowChoicePicked) return;
  const int row = LOWORD(wParam);
  const int country = row / kRowStep - 1;
  const int city = GetChoiceIndex(row);
  if (row % kRowStep != 0 || country < 0 || static_cast<std::size_t>(country) >= countries_.size()) return;
  const auto& entries = countries_[static_cast<std::size_t>(country)]->entries;
  if (city < 0 || static_cast<std::size_t>(city) >= entries.size()) return;
  result_.name = GetOptionText(row, city);
  result_.locationCode = std::u16string(entries[static_cast<std::size_t>(city)].value);
  pickedRow_ = row;
  EndDialog(hwnd, IDOK);
}
