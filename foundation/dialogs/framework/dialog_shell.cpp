// CDialogWnd's thin wrappers of the shell: the menu bar, its buttons, the input panel's edge.
#include <aygshell.h>

#include "foundation/dialogs/framework/dialog_wnd.h"

// SHCMBF_HMENU makes the shell read nToolBarId as a menu resource. SHCreateMenuBar itself only
// reports success, so the bar's handle is taken from the structure.
HWND CDialogWnd::CreateMenuBar(HINSTANCE resources, int menuId, int bitmapId, int bitmapCount) {
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = hwnd;
  bar.dwFlags = SHCMBF_HMENU;
  bar.nToolBarId = static_cast<UINT>(menuId);
  bar.hInstRes = resources;
  bar.nBmpId = bitmapId;
  bar.cBmpImages = bitmapCount;
  return SHCreateMenuBar(&bar) ? bar.hwndMB : nullptr;
}

void CDialogWnd::EnableMenuBarButton(int command, bool enable) {
  const HWND bar = SHFindMenuBar(hwnd);
  if (!bar) return;
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_STATE;
  // Reads the present state first, so that the write below changes the enabled bit and keeps the
  // others.
  SendMessage(bar, TB_GETBUTTONINFO, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
  if (enable) {
    info.fsState |= TBSTATE_ENABLED;
  } else {
    info.fsState &= static_cast<BYTE>(~TBSTATE_ENABLED);
  }
  SendMessage(bar, TB_SETBUTTONINFO, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
}

std::u16string CDialogWnd::GetItemText(HWND control) {
  const int length = GetWindowTextLength(control);
  if (length <= 0) return {};
  // One unit more for the terminator GetWindowText writes: "cat" needs 4, gets 3 back and is cut
  // to 3. The resize also covers a reported length greater than the text.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int got = GetWindowText(control, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// The answer is in screen coordinates. SipGetInfo can succeed while the panel is down, hence the
// test of SIPF_ON.
int CDialogWnd::GetAvailableBottom() const {
  SIPINFO sip{};
  sip.cbSize = sizeof sip;
  if (SipGetInfo(&sip) && (sip.fdwFlags & SIPF_ON)) return sip.rcSipRect.top;
  if (const HWND bar = SHFindMenuBar(hwnd)) {
    RECT rect{};
    GetWindowRect(bar, &rect);
    return rect.top;
  }
  return GetSystemMetrics(SM_CYSCREEN);
}
