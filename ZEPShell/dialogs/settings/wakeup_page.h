// WakeupPage: the "Wakeup" settings page: where the desktop returns to, and whether it starts
// after a soft reset (a shortcut in the start-up folder, written or deleted at once by its OK)
// after how many seconds.
#pragma once

#include <string>

#include "foundation/dialogs/list/list_dialog.h"

enum WakeupPageRow : int {
  kWakeupReturnToFirstPage = 100,
  kWakeupReturnOnActivate = 200,
  kWakeupRunOnSoftReset = 300,
  kWakeupBootDelay = 400,
};

// The start-up shortcut: "ZEPShell.lnk" in the shell's start-up folder.
std::u16string StartupShortcutPath();
// What the shortcut runs: the start-up helper in the Windows folder, quoted, with "/boot".
std::u16string StartupShortcutTarget();

class WakeupPage final : public LDialog {
 public:
  WakeupPage();

  // Stores the rows and writes or deletes the shortcut; always true.
  bool OnOK() override;

  const std::u16string shortcutPath;
};
