// SettingsDlg: the root of the program's settings, a list of rows that each open a settings page.
// The pages change the running program's values at their own OK; this dialog's OK saves them all
// and applies their effects (dialogs/settings/settings_apply.h).
#pragma once

#include <functional>
#include <memory>

#include "foundation/dialogs/list/list_dialog.h"

class PageManager;

enum SettingsDlgRow : int {
  kSettingsGeneral = 100,
  kSettingsWakeup = 200,
  kSettingsWeather = 300,
  kSettingsPim = 400,
  kSettingsMiscellaneous = 500,
  kSettingsAbout = 600,
  kSettingsTabs = 700,
};

class SettingsDlg final : public LDialog {
 public:
  // `manager` holds the theme flags the pages edit and saves them; `restartAudioService` is the
  // program's restart of the volume service, run by the OK.
  SettingsDlg(PageManager* manager, std::function<void()> restartAudioService);

  // The page of the row, or none for a row whose page is not part of the program.
  std::unique_ptr<CDialogWnd> MakePage(int row) const;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  PageManager* manager_;
  std::function<void()> restartAudioService_;
};
