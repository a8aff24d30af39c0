// Small services of the main window that other parts of the program call.
#pragma once

#include <windows.h>

// Dispatches every message waiting in the thread's queue without waiting for more.
void FlushMessages();
bool ClassNameIs(HWND window, const char16_t* name, int capacity);
