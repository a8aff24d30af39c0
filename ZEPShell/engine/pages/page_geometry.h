// The rectangle pages and their items are laid out in.
#pragma once

#include <windows.h>

// The main window's client rectangle; the screen's size while there is no main window.
RECT MainClientArea();

// A rectangle of the main window's client area in screen coordinates (unchanged without a window).
RECT MainClientToScreen(RECT area);
