// Script steps for the list dialog's tests (header only, beside scripted_dialog.h): its list view,
// the rows it shows, a row's place in it, a stylus tap on a row and a command posted to the dialog.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "foundation/dialogs/list/list_dialog.h"

namespace foundation::dialogs::testing {

inline HWND ListOf(HWND dialog) { return GetDlgItem(dialog, kListDialogList); }

// The rows in the order the list shows them.
inline std::vector<const LDialogRow*> ListedRows(HWND dialog) {
  std::vector<const LDialogRow*> rows;
  const HWND list = ListOf(dialog);
  const auto count = SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (const auto* row = reinterpret_cast<const LDialogRow*>(item.lParam)) rows.push_back(row);
  }
  return rows;
}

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
