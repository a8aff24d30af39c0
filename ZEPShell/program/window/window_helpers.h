// Small services of the main window that other parts of the program call.
#pragma once

#include <windows.h>

// Dispatches every message waiting in the thread's queue without waiting for more.
void FlushMessages();
// Posts IDCANCEL to every "dialog" window of the process given in lParam.
BOOL CALLBACK CloseProcessDialogsProc(HWND window, LPARAM processId);
// Cancels this process's open dialogs.
void CloseOwnDialogs();
bool ClassNameIs(HWND window, const char16_t* name, int capacity);
