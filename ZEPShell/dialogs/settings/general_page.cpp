/*
 * Shows the file explorer path, an export button and a table of check rows, all filled from the
 * running program's settings. OK checks the path first and then writes the rows back into the same
 * settings object, in memory; the settings dialog's own OK saves them. The export button acts at
 * once and does not wait for either OK.
 */
#include "dialogs/settings/general_page.h"

#include <array>

#include "dialogs/settings/option_rows.h"
#include "engine/export/theme_export.h"
#include "engine/pages/page_manager.h"
#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

// Adding and storing both walk this table, so a new option needs one entry here and an id in the
// enum.
constexpr std::array<OptionCheckRow, 4> kChecks = {{
    {kGeneralClearType, u"Fonts Use ClearType", &ProgramSettings::clearType},
    {kGeneralShowCarrier, u"Display Carrier in Titlebar", &ProgramSettings::showCarrier},
    {kGeneralHideDuringCall, u"Hide During a Phone Call", &ProgramSettings::hideDuringPhoneCall},
    {kGeneralFloatWindow, u"Detach from Today Screen", &ProgramSettings::floatWindow},
}};

}  // namespace

SettingsMain::SettingsMain() : LDialog(u"General") {
  const ProgramSettings& settings = Settings();
  AddRow(kGeneralExplorer, u"Preferred File Explorer", kRowPath);
  PathRowSpec explorer;
  explorer.offerInstalledPrograms = true;
  explorer.offerApplets = true;
  explorer.filter = u"Executables|*.exe;*.lnk|All Files|*.*";
  explorer.browseName = u"Executables";
  SetPathSpec(kGeneralExplorer, explorer);
  SetText(kGeneralExplorer, settings.explorer);
  AddRow(kGeneralExportTheme, u"Export Theme", kRowButton);
  AddOptionCheckRows(*this, kChecks, settings);
}

void SettingsMain::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != kGeneralExportTheme) return;
  // The export is written at once: the settings dialog's Cancel does not undo it.
  if (PageManager* manager = PageManager::Instance()) RunThemeExport(*manager, hwnd);
}

bool SettingsMain::OnOK() {
  const std::u16string explorer = GetText(kGeneralExplorer);
  if (!FileExists(explorer)) {
    foundation::dialogs::ModalMessageBox(hwnd, u"The specified file explorer does not exist.", u"Error", MB_OK | MB_ICONERROR);
    return false;
  }
  // Reached only with an existing path, so a refused OK leaves the old explorer and the options as
  // they were.
  ProgramSettings& settings = Settings();
  settings.explorer = explorer;
  StoreOptionCheckRows(*this, kChecks, settings);
  return true;
}
