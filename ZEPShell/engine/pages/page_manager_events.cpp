/*
 * Reacts to the device waking up and to ActiveSync starting or ending, mostly by running the
 * theme's scripts. At wake-up it first looks for the system's off-screen dialog and does nothing
 * more if it finds one. Both handlers use the pages directly, so they have to run on the UI
 * thread.
 */
#include <windows.h>

#include "engine/pages/page_manager.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/launch/process_lookup.h"
#include "foundation/registry/registry.h"

namespace {

// Adding 48, half of 96, rounds a positive length to the nearest pixel: 10 at 131 DPI gives 1358 /
// 96 = 14. Callers negate the result, not the length, as division truncates toward zero.
int Scale(int length, int dpi) { return (length * dpi + 48) / 96; }

struct OffscreenSearch {
  RECT expected{};
  DWORD gwesProcess = 0;
  bool found = false;
};

// Returning TRUE goes on to the next window and FALSE ends the search, so the answer travels in
// the found field.
BOOL CALLBACK MatchOffscreenDialog(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<OffscreenSearch*>(context);
  WCHAR name[51] = {};
  GetClassName(window, name, 51);
  if (_wcsicmp(name, u"dialog") != 0) return TRUE;
  RECT r{};
  GetWindowRect(window, &r);
  const RECT& e = search.expected;
  // The right and bottom of the expected rectangle hold a width and a height. At 192 DPI the match
  // is at -200, -200 and measures 20 by 20.
  if (r.left != e.left || r.top != e.top || r.right - r.left != e.right || r.bottom - r.top != e.bottom) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search.gwesProcess) return TRUE;
  search.found = true;
  return FALSE;
}

// The system parks a small dialog of its own off the screen while it asks something at wake-up;
// the page manager then leaves the screen to it.
bool FindOffscreenSystemDialog() {
  const ScreenMetrics& screen = GetScreenMetrics();
  OffscreenSearch search;
  // left, top, width, height
  search.expected = RECT{-Scale(100, screen.dpiX), -Scale(100, screen.dpiY), Scale(10, screen.dpiX), Scale(10, screen.dpiY)};
  search.gwesProcess = FindProcessId(u"gwes.exe");
  if (search.gwesProcess == 0) return false;
  EnumWindows(MatchOffscreenDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void PageManager::OnWakeUp() {
  if (FindOffscreenSystemDialog()) return;
  const HWND window = GetMainWindow();
  if (Settings().returnToFirstPage) {
    if (window) SetForegroundWindow(window);
    if (const HWND slide = FindWindow(u"SlideClass", u"Slide")) SetForegroundWindow(slide);
    // The switch leaves the key lock alone; the message posted next carries the new page's
    // setting.
    GoToPageByName(firstPageName, kTransitionNone, false, false);
    if (window && current_) PostMessage(window, kKeyLockRequestMessage, current_->record.lockHardwareKeys ? 1 : 0, 0);
  }
  if (window) InvalidateRect(window, nullptr, FALSE);
  RunScriptFile(themeFolder_ + u"Wakeup.script");
}

void PageManager::OnActiveSyncChanged() {
  // Stays 0 when the key cannot be opened, which runs the end script.
  int synchronizing = 0;
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  if (key.Open(u"System\\State\\ActiveSync")) key.ReadDWORDDef(u"Synchronizing", synchronizing, 0);
  RunScriptFile(themeFolder_ + (synchronizing != 0 ? u"SyncStart.script" : u"SyncEnd.script"));
}
