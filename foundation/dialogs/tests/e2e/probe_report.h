// What the dialogs probe tells the end-to-end tests, as lines of the device log (source
// "dlgprobe"): results as the dialogs return them, and, whenever the dialog in front changes or
// moves, a numbered report of where its parts are on the screen:
//   r<n> front <title>            r<n> control <id> L T R B
//   r<n> row <index> L T R B      r<n> area <name> L T R B        r<n> end
#pragma once

#include <functional>
#include <string>

#include <windows.h>

namespace probe {

void Log(const std::string& line);
std::string Narrow(const std::u16string& text);
std::string Rect(const RECT& r);

// Further report lines ("area <name> L T R B\n") of the dialog in front.
using ExtraAreas = std::function<std::string(HWND front)>;

// Reports the dialog in front every 100 ms while it changes; `extra` adds areas of its own.
void StartReports(ExtraAreas extra = nullptr);

}  // namespace probe
