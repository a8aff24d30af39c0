/*
 * Fills the wakeup rows from the settings and from the start-up folder, and on OK writes both
 * back. The two plain options go through the kChecks table in both directions, so a further check
 * option needs only a table entry and a row id. The soft-reset row has no setting: the shortcut
 * file itself is its state.
 */
#include "dialogs/settings/wakeup_page.h"

#include <array>

#include <ce/shell_folders.h>

#include "dialogs/settings/option_rows.h"
#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"

namespace {

constexpr std::array<OptionCheckRow, 2> kChecks = {{
    {kWakeupReturnToFirstPage, u"Return to first page on wakeup", &ProgramSettings::returnToFirstPage},
    {kWakeupReturnOnActivate, u"Return to first page on activation", &ProgramSettings::returnOnActivate},
}};

}  // namespace

std::u16string StartupShortcutPath() { return GetStartupFolder() + u"ZEPShell.lnk"; }

std::u16string StartupShortcutTarget() {
  return u"\"" + GetSpecialFolder(nullptr, CSIDL_WINDOWS) + u"ZEPStartup.exe\" /boot";
}

WakeupPage::WakeupPage() : LDialog(u"Wakeup"), shortcutPath(StartupShortcutPath()) {
  const ProgramSettings& settings = Settings();
  AddOptionCheckRows(*this, kChecks, settings);
  AddRow(kWakeupRunOnSoftReset, u"Run on a soft-reset", kRowCheck);
  // A shortcut removed by other means therefore shows as unchecked the next time the page is
  // built.
  SetCheck(kWakeupRunOnSoftReset, FileExists(shortcutPath));
  AddRow(kWakeupBootDelay, u"Soft-reset delay (in seconds)", kRowText);
  std::u16string delay;
  FormatText(delay, u"%d", settings.bootDelay);
  SetText(kWakeupBootDelay, delay);
}

bool WakeupPage::OnOK() {
  ProgramSettings& settings = Settings();
  StoreOptionCheckRows(*this, kChecks, settings);
  settings.bootDelay = ParseDecimal(GetText(kWakeupBootDelay));
  // Failures of either file step leave the start-up folder as it was; the page has no message for
  // them.
  std::u16string path = shortcutPath;
  // Done whether or not the row is checked, so that a checked row replaces an existing shortcut.
  DeleteFile(path.c_str());
  if (GetCheck(kWakeupRunOnSoftReset)) {
    std::u16string target = StartupShortcutTarget();
    // The call takes writable text, hence the local copies of the path and target.
    SHCreateShortcut(path.data(), target.data());
  }
  return true;
}
