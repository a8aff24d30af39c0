// A message box counted as one of the thread's modal loops (ModalLoop): closing the loops ends it
// with IDCANCEL, and while they close it does not open and answers IDCANCEL.
#pragma once

#include <windows.h>

namespace foundation::dialogs {

int ModalMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags);

}  // namespace foundation::dialogs
