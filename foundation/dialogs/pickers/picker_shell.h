// What both pickers do first: the shell's full-screen dialog with its Done button and the
// "Done" / "Cancel" menu bar. A picker the shell could not make ends at once.
#pragma once

#include <string>

#include <windows.h>

namespace foundation::dialogs {

// True when the dialog is ready; otherwise the dialog has been ended with IDCANCEL.
bool InitPickerShell(HWND dialog);

// A decimal number at the start of the text, as the pickers read their fields: "12a" is 12, text
// that starts with no digit is 0.
int ParseLeadingInt(const WCHAR* text);
std::u16string DecimalText(int value);

}  // namespace foundation::dialogs
