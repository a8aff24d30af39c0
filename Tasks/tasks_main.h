// The program's entry: "--closeAll" closes the listed programs without a window; otherwise the
// switcher, or the running one brought to the front.
#pragma once

#include <windows.h>

namespace tasks {

int TasksMain(HINSTANCE instance, LPCWSTR commandLine);

}  // namespace tasks
