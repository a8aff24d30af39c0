// What a listed window tells of its program: the program's device path, the path under which the
// hide command stores it, and whether the window's class is one of the dialog-like classes whose
// windows belong with another window of their process.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace tasks {

// "dialog", "bookwin", "worker" or "wordpad", ignoring case.
bool IsDialogClass(std::u16string_view className);

// The device path of the program the process runs ("\Windows\calendar.exe"); empty when the
// process is gone or cannot be opened.
std::u16string ProcessProgramPath(DWORD processId);

// The program path of a window's entry in lower case. Pocket Outlook's windows stand for the
// program whose part they show, told by the class of the window's top owner.
std::u16string GetTaskProgramPath(HWND window, DWORD processId);

// The text in lower case, as the platform lowers it.
std::u16string ToLower(std::u16string_view text);

}  // namespace tasks
