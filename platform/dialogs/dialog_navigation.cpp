// The dialog manager's keyboard handling: Tab and the arrows move the focus between controls,
// Enter, Escape and the soft keys go to the dialog procedure as keys (it decides what they mean).
#include "ce/controls.h"
#include "dialogs/dialog_state.h"

using namespace ce::dialogs;

namespace {

bool Usable(HWND control) {
  const LONG style = GetWindowLong(control, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The control's direct child of the dialog (a control may have children of its own).
HWND DialogChild(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
  return hwnd;
}

HWND Step(HWND dialog, HWND from, bool previous) {
  if (!from) return previous ? GetWindow(GetWindow(dialog, GW_CHILD), GW_HWNDLAST) : GetWindow(dialog, GW_CHILD);
  HWND next = GetWindow(from, previous ? GW_HWNDPREV : GW_HWNDNEXT);
  if (!next) next = GetWindow(from, previous ? GW_HWNDLAST : GW_HWNDFIRST);
  return next;
}

UINT DialogCode(HWND control, const MSG* msg) {
  return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)))
                 : 0;
}

void MoveFocus(HWND to) {
  if (!to) return;
  SetFocus(to);
  if (SendMessage(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(to, EM_SETSEL, 0, -1);
}

}  // namespace

extern "C" {

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  HWND start = control ? DialogChild(dialog, control) : nullptr;
  HWND at = start;
  for (HWND first = nullptr;;) {
    at = Step(dialog, at, previous);
    if (!at || at == first) return nullptr;
    if (!first) first = at;
    if (Usable(at) && (GetWindowLong(at, GWL_STYLE) & WS_TABSTOP)) return at;
    if (at == start) return nullptr;
  }
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  HWND start = control ? DialogChild(dialog, control) : GetWindow(dialog, GW_CHILD);
  if (!start) return nullptr;
  // The group runs from a WS_GROUP control to the control before the next one.
  HWND group_first = start;
  while (!(GetWindowLong(group_first, GWL_STYLE) & WS_GROUP)) {
    const HWND prev = GetWindow(group_first, GW_HWNDPREV);
    if (!prev) break;
    group_first = prev;
  }
  HWND at = start;
  for (;;) {
    HWND next = nullptr;
    if (previous) {
      if (at == group_first) {
        for (next = at;;) {  // wrap to the group's last control
          const HWND after = GetWindow(next, GW_HWNDNEXT);
          if (!after || (GetWindowLong(after, GWL_STYLE) & WS_GROUP)) break;
          next = after;
        }
      } else {
        next = GetWindow(at, GW_HWNDPREV);
      }
    } else {
      next = GetWindow(at, GW_HWNDNEXT);
      if (!next || (GetWindowLong(next, GWL_STYLE) & WS_GROUP)) next = group_first;
    }
    at = next;
    if (at == start) return start;
    if (Usable(at)) return at;
  }
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  const bool is_dialog = FindDialogState(dialog) != nullptr;
  const bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR;
  if (!key) {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  }
  const HWND focus = msg->hwnd;
  const UINT code = focus == dialog ? 0 : DialogCode(focus, msg);
  const auto vk = static_cast<BYTE>(msg->wParam);
  if (code & DLGC_WANTMESSAGE) {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && vk == VK_TAB && !(code & DLGC_WANTTAB)) {
    const bool back = GetKeyState(VK_SHIFT) < 0;
    MoveFocus(GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, back));
    return TRUE;
  }
  if (msg->message == WM_CHAR && (vk == '\t' || vk == '\r' || vk == 0x1B) && !(code & DLGC_WANTCHARS)) return TRUE;
  if (!is_dialog) {
    // Not a dialog: only Tab moves the focus; arrows, Enter and the soft keys reach the window.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  }
  const bool arrow = vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN;
  if (msg->message == WM_KEYDOWN && arrow && !(code & DLGC_WANTARROWS) && focus != dialog) {
    const HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
    if (next && next != focus) {
      SetFocus(next);
      if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
    }
    return TRUE;
  }
  const bool to_dialog = vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_F1 || vk == VK_F2;
  if (to_dialog && msg->message != WM_CHAR && focus != dialog) {
    SendMessage(dialog, msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

}  // extern "C"
