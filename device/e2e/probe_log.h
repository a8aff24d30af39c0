// The dialog probe's record of what it hears, a line at a time in "\Temp\e2e.log" on the device,
// where the end-to-end tests read it.
#pragma once

#include <string>

#include "windows.h"

namespace probe {

// Opens the log afresh on first use; each line is written through at once so that a test that
// waits for it sees it.
void Log(const std::string& line);

// "rect ID L T R B": where MapDialogRect puts the item's template rectangle on the screen;
// "window ID L T R B": where the control's window is.
void ReportItem(HWND dialog, int id, RECT units);
// "window ID L T R B" alone, for controls made without a template the probe knows.
void ReportWindow(int id, HWND control);

// Dialog units from the shared x, y, width, height lists.
constexpr RECT Units(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

}  // namespace probe
