// The rectangle pages and their items are laid out in.
#pragma once

#include <windows.h>

// The main window's client rectangle; the screen's size while there is no main window.
RECT MainClientArea();
