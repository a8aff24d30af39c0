// Program: what the engine asks of the program around it (the main window's chrome, menus and
// message boxes, quitting, running and editing scripts, the dialogs that live above the engine).
// The program installs its one implementation at start (SetProgram); until then, and in tests that
// install none, each request does what the engine can do alone: nothing, or a menu or message box
// over the main window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

#include "engine/scripts/script_entry.h"
#include "engine/serial/serializer.h"

class Item;
class Page;

struct WallpaperValues {
  std::u16string path;
  std::int32_t kind = 0;
  std::int32_t color1 = 0;
  std::int32_t color2 = 0;
  std::int32_t interval = 0;
  bool allPages = false;  // out: give every page the same wallpaper
};

class Program {
 public:
  virtual ~Program() = default;

  // Marks the quit and closes the main window.
  virtual void Quit() {}
  // The next paint repaints the whole screen, as the first one does.
  virtual void RepaintAll() {}

  // A popup menu at (x, y) of the main window's client area, negative coordinates raised to 0,
  // owned by the main window; the chosen command, 0 when none.
  virtual int TrackMenu(HMENU menu, int x, int y);
  virtual int ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT flags);

  virtual void SetSoftKeys(bool /*shown*/, const std::u16string& /*left*/, const std::u16string& /*right*/) {}
  virtual void SetTaskbarShown(bool /*shown*/) {}
  virtual void SetKeyLock(bool /*locked*/) {}
  // Tells the event hub's listeners the name of the page shown now.
  virtual void PublishPageName(const std::u16string& /*name*/) {}

  // Runs a theme or page event script (its tap section, without an item).
  virtual void RunScript(const Script& /*script*/) {}
  // Runs the section of `event` (the tap section when empty) at (x, y) with `source` as the item
  // whose script runs (none for the Enter key).
  virtual void RunItemScript(int /*x*/, int /*y*/, const Script& /*steps*/, Item* /*source*/,
                             std::u16string_view /*event*/) {}
  // Edits the section of `event` of `steps` for `item` in a dialog owned by `owner`; true on OK.
  virtual bool EditItemScript(HWND /*owner*/, Item* /*item*/, Script& /*steps*/, std::u16string_view /*event*/) {
    return false;
  }
  // Edits the script file at the path.
  virtual void EditEventScript(const std::u16string& /*scriptPath*/) {}

  // The dialogs the page menus open, modal over the main window.
  virtual void ShowSettings() {}
  virtual void EditPageProperties(Page& /*page*/) {}
  // Edits the values in place; true on OK.
  virtual bool EditWallpaper(WallpaperValues& /*values*/) { return false; }
  // Shows the wallpaper of the values on the screen.
  virtual void ApplyWallpaper(const WallpaperValues& /*values*/) {}
  // The page's hosted Today plugins chosen in a dialog; true on OK, with the list replaced and
  // applied.
  virtual bool ManagePlugins(StringList& /*pluginNames*/) { return false; }

  // Starts the weather download at once when a city is configured, stale data or not.
  virtual void UpdateWeatherNow() {}
};

// The installed program, or the engine's own defaults when none is.
Program& TheProgram();
// Installs `program` (not owned); null goes back to the defaults.
void SetProgram(Program* program);

// Reads the script file (a missing file is an empty script) and runs it; true when it had steps.
bool RunScriptFile(const std::u16string& path);
