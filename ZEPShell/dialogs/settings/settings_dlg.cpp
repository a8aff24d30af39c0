/*
 * Maps row ids to factory functions through one table, which both fills the list and finds the
 * page to open. A pressed row builds its page, runs it over this dialog and destroys it again.
 * Confirmed pages have already changed the running values, and OK here passes the manager and the
 * audio restart on to ApplySettings.
 */
#include "dialogs/settings/settings_dlg.h"

#include <array>
#include <string_view>
#include <utility>

#include "dialogs/about/about.h"
#include "dialogs/settings/general_page.h"
#include "dialogs/settings/misc_page.h"
#include "dialogs/settings/pim_page.h"
#include "dialogs/settings/settings_apply.h"
#include "dialogs/settings/wakeup_page.h"
#include "dialogs/tabs/tabs_page.h"
#include "dialogs/weather/weather_page.h"

namespace {

using PageMaker = std::unique_ptr<CDialogWnd> (*)(PageManager* manager);

// Ignores the manager, so that pages built without arguments fit the same function pointer type as
// those that need it.
template <typename PageType>
std::unique_ptr<CDialogWnd> Make(PageManager*) {
  return std::make_unique<PageType>();
}

std::unique_ptr<CDialogWnd> MakeMiscPage(PageManager* manager) { return std::make_unique<MiscPage>(manager); }
std::unique_ptr<CDialogWnd> MakeTabsPage(PageManager* manager) { return std::make_unique<TabsPage>(manager); }

struct SettingsRow {
  int id;
  std::u16string_view label;
  PageMaker make;  // null while the row's page is not part of the program: the row does nothing
};

// In the order shown; the list is not sorted.
constexpr std::array<SettingsRow, 7> kRows = {{
    {kSettingsGeneral, u"General", &Make<SettingsMain>},
    {kSettingsWakeup, u"Wakeup", &Make<WakeupPage>},
    {kSettingsWeather, u"Weather", &Make<WeatherPage>},
    {kSettingsPim, u"PIM Setup", &Make<PIMPage>},
    {kSettingsMiscellaneous, u"Miscellaneous", &MakeMiscPage},
    {kSettingsTabs, u"Tabs", &MakeTabsPage},
    {kSettingsAbout, u"About", &Make<About>},
}};

}  // namespace

SettingsDlg::SettingsDlg(PageManager* manager, std::function<void()> restartAudioService)
    : LDialog(u"Settings"), manager_(manager), restartAudioService_(std::move(restartAudioService)) {
  for (const SettingsRow& row : kRows) AddRow(row.id, std::u16string(row.label), kRowButton);
}

// Builds a new page on each call and gives it to the caller; an unknown id gives null, as a null
// factory does.
std::unique_ptr<CDialogWnd> SettingsDlg::MakePage(int row) const {
  for (const SettingsRow& entry : kRows) {
    if (entry.id == row && entry.make) return entry.make(manager_);
  }
  return nullptr;
}

void SettingsDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  // The page is built at the press, so it shows the values as they are now, including those
  // changed by a page confirmed earlier.
  if (const std::unique_ptr<CDialogWnd> page = MakePage(LOWORD(wParam))) page->DoModal(hwnd);
}

bool SettingsDlg::OnOK() {
  ApplySettings(manager_, restartAudioService_);
  return true;
}
