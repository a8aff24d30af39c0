// SettingsMain: the "General" settings page: the file explorer, the theme export and four display
// options. Its OK refuses an explorer that does not exist.
#pragma once

#include "foundation/dialogs/list/list_dialog.h"

enum GeneralPageRow : int {
  kGeneralExplorer = 100,
  kGeneralExportTheme = 300,
  kGeneralClearType = 400,
  kGeneralShowCarrier = 500,
  kGeneralHideDuringCall = 600,
  kGeneralFloatWindow = 700,
};

class SettingsMain final : public LDialog {
 public:
  SettingsMain();

  // Stores the rows into the settings and answers true; false, after saying so, when the explorer
  // does not exist.
  bool OnOK() override;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
};
