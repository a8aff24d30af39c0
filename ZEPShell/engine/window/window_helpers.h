// Small services of the main window that other parts of the program call.
#pragma once

#include <windows.h>

void GetMainClientRect(RECT& out);
// A popup menu at (x, y), negative coordinates raised to 0, owned by the main window; the chosen
// command, 0 when none.
int TrackMenu(HMENU menu, int x, int y);
void AddMenuItem(HMENU menu, UINT flags, UINT_PTR command, LPCWSTR text);
int ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT flags);
// Dispatches every message waiting in the thread's queue without waiting for more.
void FlushMessages();
// Posts IDCANCEL to every "dialog" window of the process given in lParam.
BOOL CALLBACK CloseProcessDialogsProc(HWND window, LPARAM processId);
// Cancels this process's open dialogs.
void CloseOwnDialogs();
bool ClassNameIs(HWND window, const char16_t* name, int capacity);
