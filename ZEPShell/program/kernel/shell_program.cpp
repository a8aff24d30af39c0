/*
 * Carries the engine's requests to the parts of the program that can meet them. Chrome requests go
 * to the kernel and are dropped while none exists, so the engine may call them during start-up and
 * shutdown. Dialogs run modally, and their callers get edited values back through reference
 * parameters.
 */
#include "program/kernel/shell_program.h"

#include "dialogs/pages/page_props.h"
#include "dialogs/settings/settings_dlg.h"
#include "dialogs/wallpaper/wallpaper_dlg.h"
#include "engine/events/system_event_hub.h"
#include "engine/pages/page_manager.h"
#include "engine/scripts/editor/script_editor.h"
#include "engine/scripts/execution/script_runner.h"
#include "engine/shell/shell_context.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "info/weather/weather_store.h"
#include "items/plugins/plugins_dlg.h"
#include "program/kernel/kernel.h"

void ShellProgram::Quit() {
  // The quit is marked before the close is posted, so the window's closing is already known to be
  // a requested one. Posting returns at once and lets the calling code finish before the window
  // goes.
  RequestQuit();
  if (const HWND window = GetMainWindow()) PostMessage(window, WM_CLOSE, 0, 0);
}

void ShellProgram::RepaintAll() {
  // Sets the flag alone; no paint is requested here.
  if (Kernel* kernel = GetKernel()) kernel->firstPaintPending = true;
}

void ShellProgram::SetSoftKeys(bool shown, const std::u16string& left, const std::u16string& right) {
  if (Kernel* kernel = GetKernel()) kernel->SetSoftKeys(shown, left, right);
}

void ShellProgram::SetTaskbarShown(bool shown) {
  if (Kernel* kernel = GetKernel()) kernel->SetTaskbarShown(shown);
}

void ShellProgram::SetKeyLock(bool locked) {
  if (Kernel* kernel = GetKernel()) kernel->SetKeyLock(locked);
}

void ShellProgram::PublishPageName(const std::u16string& name) { PublishPageNameToHub(name); }

// The :: is needed because the member of the same name hides the global function. A script run
// this way has position 0, 0, no source item and an empty event name.
void ShellProgram::RunScript(const Script& script) { ::RunScript(0, 0, script, nullptr, std::u16string()); }

void ShellProgram::RunItemScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) {
  ::RunScript(x, y, steps, source, std::u16string(event));
}

void ShellProgram::ShowSettings() {
  // The dialog gets the audio restart as a callback, so the settings code needs no link to the
  // kernel.
  SettingsDlg dialog(PageManager::Instance(), RestartAudioService);
  dialog.DoModal(GetMainWindow());
}

bool ShellProgram::ManagePlugins(StringList& pluginNames) { return ManagePagePlugins(pluginNames); }
void ShellProgram::EditPageProperties(Page& page) {
  PageProps dialog(page, PageManager::Instance());
  dialog.DoModal(GetMainWindow());
}

bool ShellProgram::EditWallpaper(WallpaperValues& values) {
  WallPaperDlg dialog;
  dialog.SetValues(values.path, values.kind, static_cast<COLORREF>(values.color1), static_cast<COLORREF>(values.color2),
                   values.interval);
  // A cancelled dialog returns before GetValues, which leaves the caller's values untouched.
  if (!dialog.DoModal(GetMainWindow())) return false;
  COLORREF first = 0;
  COLORREF second = 0;
  // Path, kind, interval and the all-pages choice are written straight into values. The colours
  // pass through locals because the dialog uses COLORREF while values stores signed 32-bit
  // integers.
  dialog.GetValues(values.path, values.kind, first, second, values.interval, values.allPages);
  values.color1 = static_cast<std::int32_t>(first);
  values.color2 = static_cast<std::int32_t>(second);
  return true;
}

void ShellProgram::ApplyWallpaper(const WallpaperValues& values) {
  // SetWallpaper takes the colours by pointer, so they need local copies of the right type.
  auto first = static_cast<COLORREF>(values.color1);
  auto second = static_cast<COLORREF>(values.color2);
  SetWallpaper(values.path, values.kind, &first, &second, values.interval, false);
}

bool ShellProgram::EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event) {
  ScriptEditor editor(item);
  // The editor is bound to the item, while steps is both the script shown and the place for the
  // result.
  return ScriptEditor::Edit(editor, owner, steps, std::u16string(event));
}

void ShellProgram::EditEventScript(const std::u16string& scriptPath) { EditScriptFile(scriptPath, GetMainWindow()); }

// Passes true, where the check at start-up passes false.
void ShellProgram::UpdateWeatherNow() { CheckWeatherUpdate(true); }
