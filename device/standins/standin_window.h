// A stand-in's window: full screen between the task bar and the menu bar, showing its lines, with
// the soft keys of its menu ("OK", also Enter, closes it). A window of the dialog class comes from
// the program's dialog template, any other from a class of that name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "standin_ids.h"
#include "windows.h"

namespace standins {

struct WindowContent {
  std::u16string window_class;
  std::u16string title;
  std::u16string name;                // the program the window logs under
  std::vector<std::u16string> lines;  // top down, each wrapped to the window's width
  UINT menu = IDM_STANDIN;
  // A line that is an edit field with the line as its first text, focused; -1 for none.
  int field = -1;
  // Commands before the window's own (OK and Cancel close it): true when handled.
  std::function<bool(HWND, WORD)> on_command;
};

// A window of the class showing `lines` under `title`, with "OK" alone.
WindowContent PlainWindow(std::u16string window_class, std::u16string title, std::u16string name,
                          std::vector<std::u16string> lines);

// Opens and shows the window; false when it cannot. The thread's message loop ends (WM_QUIT)
// once the last window it opened is closed.
bool OpenStandInWindow(HINSTANCE instance, WindowContent content);

// Closes the window as its OK does, logged, and brings back the window it was opened from.
void CloseStandInWindow(HWND hwnd);

// Shows other lines from now on.
void SetStandInLines(HWND hwnd, std::vector<std::u16string> lines);

// The text of the window's edit field; empty when it has none.
std::u16string FieldText(HWND hwnd);

// A line for the device log under the window's program.
void LogFor(HWND hwnd, std::string_view text);

}  // namespace standins
