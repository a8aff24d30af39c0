// The scroll calls: on a scroll bar control (SB_CTL) they are its messages; on a window they
// reach the window's own bars, which are made on first use and shown or hidden as the range
// calls for.
#include <span>

#include "controls/scrollbar/window_bars.h"

namespace ce::controls {
namespace {

// Setters pass create as true so that a window's bar comes into being when first set; readers pass
// false, and must expect null.
HWND TargetOf(HWND hwnd, int bar, bool create) {
  if (bar == SB_CTL) return IsWindow(hwnd) ? hwnd : nullptr;
  return WindowBar(hwnd, bar, create);
}

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Sets or clears the window's bar styles; when the client area changed the window gets WM_SIZE.
void ShowBars(HWND hwnd, int bar, bool show) {
  const DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : StyleBit(bar);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (show) {
    if (bits & WS_VSCROLL) WindowBar(hwnd, SB_VERT, true);
    if (bits & WS_HSCROLL) WindowBar(hwnd, SB_HORZ, true);
  }
  // No change means no layout and no WM_SIZE. This also lets a WM_SIZE handler set its scroll
  // range again without calling itself endlessly once the style has settled.
  if (wanted == style) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  // The layout comes first so that the client size read next, and sent in WM_SIZE, takes the
  // changed bars into account.
  LayoutWindowBars(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

}  // namespace
}  // namespace ce::controls

using namespace ce::controls;

extern "C" {

// Returns the position after the change, as the bar reports it. For a window's own bar it then
// decides whether the bar should be seen at all.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  HWND target = TargetOf(hwnd, bar, true);
  if (!target) return 0;
  const int pos = static_cast<int>(SendMessage(target, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_CTL) {
    // Read back in full, because info may carry only some fields and the decision needs the range
    // and page together.
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    SendMessage(target, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&now));
    // The range includes both ends, so 0 to 99 holds 100 positions: a page of 99 still scrolls, a
    // page of 100 shows everything and hides the bar. Page 0 means no page size is set. The wide
    // type keeps nMax - nMin from overflowing.
    const bool scrollable = now.nMax > now.nMin &&
                            (now.nPage == 0 || static_cast<long long>(now.nPage) <= static_cast<long long>(now.nMax) - now.nMin);
    // SIF_DISABLENOSCROLL keeps a bar with nothing to scroll on view.
    if (scrollable || (info->fMask & SIF_DISABLENOSCROLL)) ShowBars(hwnd, bar, true);
    else ShowBars(hwnd, bar, false);
  }
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HWND target = TargetOf(hwnd, bar, false);
  if (!target) {
    SetLastError(ERROR_NO_SCROLLBARS);
    return FALSE;
  }
  return static_cast<BOOL>(SendMessage(target, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO before{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  // A window without a bar yet is no failure: before stays at 0 and SetScrollInfo below makes the
  // bar. Only a missing control ends the call here.
  if (!GetScrollInfo(hwnd, bar, &before) && bar == SB_CTL) return 0;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return before.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min_pos, max_pos, 0, 0, 0};
  // Makes the bar up front, as the position SetScrollInfo returns could not tell failure from a
  // real 0.
  if (!TargetOf(hwnd, bar, true)) return FALSE;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min_pos, LPINT max_pos) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  const BOOL ok = GetScrollInfo(hwnd, bar, &info);
  // When there is no bar both results are written as 0; a null pointer skips that result.
  if (min_pos) *min_pos = info.nMin;
  if (max_pos) *max_pos = info.nMax;
  return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    // SB_CTL means hwnd is itself the bar, so the control is shown, without activation, and no
    // style changes.
    ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
    return TRUE;
  }
  if (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ShowBars(hwnd, bar, show != FALSE);
  return TRUE;
}

// Reaches only bars that exist and makes none; TRUE means at least one was found.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  BOOL ok = FALSE;
  const int both[] = {SB_VERT, SB_HORZ};
  const int one[] = {static_cast<int>(bar)};
  for (int each : bar == SB_BOTH ? std::span<const int>(both) : std::span<const int>(one)) {
    if (HWND target = TargetOf(hwnd, each, false)) {
      SendMessage(target, SBM_ENABLE_ARROWS, arrows, 0);
      ok = TRUE;
    }
  }
  return ok;
}

}  // extern "C"
