/*
 * Makes, finds and places the scroll bar children of a window. Each bar's handle is kept as a
 * property on the window, one name per direction, and both functions reach the bar through it.
 * Creating a bar lays it out at once, and the layout function is also hooked into the window
 * system. Layout only looks bars up and doesn't create them, so the two functions can't recurse
 * without end.
 */
#include "controls/scrollbar/window_bars.h"

#include "controls/scrollbar/scroll_bar.h"
#include "gwes/window/window_bars.h"

namespace ce::controls {
namespace {

LPCWSTR PropName(int bar) { return bar == SB_VERT ? u"ce.VertScrollBar" : u"ce.HorzScrollBar"; }

// The window system calls back here when a window with bars changes size.
[[maybe_unused]] const bool kHooked = (gwes::SetBarLayoutHook(&LayoutWindowBars), true);

}  // namespace

HWND WindowBar(HWND hwnd, int bar, bool create) {
  if (bar != SB_VERT && bar != SB_HORZ) return nullptr;
  HWND existing = static_cast<HWND>(GetProp(hwnd, PropName(bar)));
  // The property can outlive the bar, so a handle that is no longer a window is passed over and
  // may be replaced below.
  if (existing && IsWindow(existing)) return existing;
  if (!create || !IsWindow(hwnd)) return nullptr;
  // The bar starts hidden and with no size; the layout call gives it both. The tag's address marks
  // it as a window's own bar.
  HWND made = CreateWindowEx(0, WC_SCROLLBAR, nullptr, WS_CHILD | (bar == SB_VERT ? SBS_VERT : SBS_HORZ),
                             0, 0, 0, 0, hwnd, nullptr, nullptr,
                             const_cast<int*>(&ScrollBar::kWindowBarTag));
  if (!made) return nullptr;
  // The property must be set before the layout runs, since that is where the layout finds the bar.
  SetProp(hwnd, PropName(bar), made);
  LayoutWindowBars(hwnd);
  return made;
}

void LayoutWindowBars(HWND hwnd) {
  RECT window{};
  if (!GetWindowRect(hwnd, &window)) return;
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const int cy = GetSystemMetrics(SM_CYHSCROLL);
  // A bordered window draws its frame around the bars too.
  const int inset = (style & WS_BORDER) ? 1 : 0;
  constexpr UINT kFlags = SWP_NOACTIVATE;
  if (HWND vbar = WindowBar(hwnd, SB_VERT, false)) {
    const bool show = (style & WS_VSCROLL) != 0;
    // With both bars in a bordered 200 by 100 window and 13-pixel bars, this one sits at x 186, y
    // 1 and is 85 high, leaving the corner free.
    SetWindowPos(vbar, HWND_TOP, width - cx - inset, inset, cx, height - 2 * inset - ((style & WS_HSCROLL) ? cy : 0),
                 kFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  if (HWND hbar = WindowBar(hwnd, SB_HORZ, false)) {
    const bool show = (style & WS_HSCROLL) != 0;
    SetWindowPos(hbar, HWND_TOP, inset, height - cy - inset, width - 2 * inset - ((style & WS_VSCROLL) ? cx : 0), cy,
                 kFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

}  // namespace ce::controls
