// A program for tests: each request goes to the function a test put in its field; an empty field
// leaves the engine's default.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/shell/program.h"

// Each override looks at its field when it is called, so a test can set or replace a function
// after the program is installed. Calling an empty std::function throws, hence the check before
// each call. Requests without a field, such as Quit or ShowSettings, keep the behaviour of
// Program.
struct ProgramStandIn : Program {
  std::function<void(bool shown, const std::u16string& left, const std::u16string& right)> setSoftKeys;
  std::function<void(bool shown)> setTaskbarShown;
  std::function<void(bool locked)> setKeyLock;
  std::function<void(const std::u16string& name)> publishPageName;
  std::function<void(const Script& script)> runScript;
  std::function<void(int x, int y, const Script& steps, Item* source, std::u16string_view event)> runItemScript;
  std::function<bool(HWND owner, Item* item, Script& steps, std::u16string_view event)> editItemScript;
  std::function<void(const std::u16string& path)> editEventScript;
  std::function<bool(WallpaperValues& values)> editWallpaper;
  // Menus and message boxes: the command or button the test answers with.
  std::function<int(HMENU menu, int x, int y)> trackMenu;
  std::function<int(LPCWSTR text, LPCWSTR caption, UINT flags)> showMessageBox;

  int TrackMenu(HMENU menu, int x, int y) override {
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override without end.
    return trackMenu ? trackMenu(menu, x, y) : Program::TrackMenu(menu, x, y);
  }
  int ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT flags) override {
    return showMessageBox ? showMessageBox(text, caption, flags) : Program::ShowMessageBox(text, caption, flags);
  }
  void SetSoftKeys(bool shown, const std::u16string& left, const std::u16string& right) override {
    if (setSoftKeys) setSoftKeys(shown, left, right);
  }
  void SetTaskbarShown(bool shown) override {
    if (setTaskbarShown) setTaskbarShown(shown);
  }
  void SetKeyLock(bool locked) override {
    if (setKeyLock) setKeyLock(locked);
  }
  void PublishPageName(const std::u16string& name) override {
    if (publishPageName) publishPageName(name);
  }
  void RunScript(const Script& script) override {
    if (runScript) runScript(script);
  }
  void RunItemScript(int x, int y, const Script& steps, Item* source, std::u16string_view event) override {
    if (runItemScript) runItemScript(x, y, steps, source, event);
  }
  bool EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event) override {
    // An empty field answers false like the base class, which callers take as an edit that was not
    // confirmed.
    return editItemScript ? editItemScript(owner, item, steps, event) : false;
  }
  void EditEventScript(const std::u16string& path) override {
    if (editEventScript) editEventScript(path);
  }
  bool EditWallpaper(WallpaperValues& values) override { return editWallpaper ? editWallpaper(values) : false; }
};

// Installs a stand-in for the life of the scope.
class InstalledProgram {
 public:
  // The member is fully built before the constructor body runs, so the installed pointer refers to
  // a complete object.
  InstalledProgram() { SetProgram(&program); }
  // Runs before the member is destroyed, so TheProgram() does not keep a dangling pointer. It goes
  // back to the engine's defaults and not to a program installed earlier, so these scopes do not
  // nest.
  ~InstalledProgram() { SetProgram(nullptr); }
  // A copy would hold a second, uninstalled program, and its destructor would uninstall the first.
  InstalledProgram(const InstalledProgram&) = delete;
  InstalledProgram& operator=(const InstalledProgram&) = delete;

  ProgramStandIn program;
};
