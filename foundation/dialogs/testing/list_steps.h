// Script steps for the list dialog's tests (header only, beside scripted_dialog.h): its list view,
// a row's place in it, a stylus tap on a row and a command posted to the dialog.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <functional>

#include "foundation/dialogs/list/list_dialog.h"

namespace foundation::dialogs::testing {

inline HWND ListOf(HWND dialog) { return GetDlgItem(dialog, kListDialogList); }

// The row's bounds in the list view's client area.
inline RECT RowRect(HWND dialog, int index) {
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessage(ListOf(dialog), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// A stylus tap on a row of the dialog's list, as the list view receives it.
inline std::function<void(HWND)> TapRow(int index) {
  return [index](HWND dialog) {
    SendMessage(ListOf(dialog), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    const RECT rect = RowRect(dialog, index);
    const LPARAM point = MAKELPARAM(static_cast<WORD>((rect.left + rect.right) / 2),
                                    static_cast<WORD>((rect.top + rect.bottom) / 2));
    SendMessage(ListOf(dialog), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessage(ListOf(dialog), WM_LBUTTONUP, 0, point);
  };
}

inline std::function<void(HWND)> Command(int id) {
  return [id](HWND dialog) { PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); };
}

}  // namespace foundation::dialogs::testing
