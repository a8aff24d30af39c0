// Repainting another program's window with everything inside it, such as the shell's task bar
// after a page change drew over it.
#pragma once

#include <windows.h>

// Invalidates the window (no erase) and, the same way, each of its children and theirs. Nothing
// for `skip` or the main window.
void InvalidateWindowTree(HWND window, HWND skip);
