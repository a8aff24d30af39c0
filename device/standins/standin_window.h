// A stand-in's window: full screen between the task bar and the menu bar, showing its program's
// name and command line, with an "OK" soft key (also F1 and Enter) that closes it. A window of
// the dialog class comes from the program's dialog template, any other from a class of that name.
#pragma once

#include <string>

#include "windows.h"

namespace standins {

struct WindowContent {
  std::u16string window_class;
  std::u16string title;
  std::u16string name;          // the program's file name, for the first line and the log
  std::u16string command_line;  // the second line
};

// Opens and shows the window; false when it cannot. The thread's message loop ends (WM_QUIT)
// once the last window it opened is closed.
bool OpenStandInWindow(HINSTANCE instance, const WindowContent& content);

}  // namespace standins
