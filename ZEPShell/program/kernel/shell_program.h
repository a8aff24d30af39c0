// ShellProgram: the program as the engine sees it. The main window's chrome goes to the kernel,
// scripts to the script engine and the script editor, the page name to the event hub, the settings
// the page properties and the wallpaper to their dialogs.
#pragma once

#include "engine/shell/program.h"

class ShellProgram : public Program {
 public:
  void Quit() override;
  void RepaintAll() override;
  void SetSoftKeys(bool shown, const std::u16string& left, const std::u16string& right) override;
  void SetTaskbarShown(bool shown) override;
  void SetKeyLock(bool locked) override;
  void PublishPageName(const std::u16string& name) override;
  void RunScript(const Script& script) override;
  void RunItemScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) override;
  void ShowSettings() override;
  // The page properties over the main window; the page and its files change only on its OK.
  void EditPageProperties(Page& page) override;
  // The wallpaper dialog over the main window; the values shown without forcing a redraw.
  bool EditWallpaper(WallpaperValues& values) override;
  bool ManagePlugins(StringList& pluginNames) override;
  void ApplyWallpaper(const WallpaperValues& values) override;
  // The script editor, for the item or, for an event script file, for no item over the main
  // window; the file is written only when the edit is confirmed.
  bool EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event) override;
  void EditEventScript(const std::u16string& scriptPath) override;
  void UpdateWeatherNow() override;
};
