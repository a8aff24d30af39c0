/*
 * Makes the full-screen desktop window and keeps it at the bottom of the z-order.
 * CreateDesktopWindow registers the class, creates the window hidden and then shows it;
 * DesktopProc handles painting, restacking and settings changes from there.
 */
#include "shell/desktop/desktop_window.h"

#include "ce/gdi.h"
#include "shell/gdi_owner.h"
#include "shell/shell_colours.h"

namespace ce::shell {
namespace {

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  const GdiOwner<HBRUSH> brush(CreateSolidBrush(TodayBackgroundColour()));
  FillRect(dc, &ps.rcPaint, brush.get());
  EndPaint(hwnd, &ps);
}

// Whatever asks to raise the desktop, it stays behind everything.
void OnPositionChanging(WINDOWPOS& pos) {
  // With SWP_NOZORDER the insertion position is ignored, so only real restacking is redirected.
  if (!(pos.flags & SWP_NOZORDER)) pos.hwndInsertAfter = HWND_BOTTOM;
}

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the erase as done, because OnPaint fills the whole update area itself.
      return 1;
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGING:
      OnPositionChanging(*reinterpret_cast<WINDOWPOS*>(lp));
      return 0;
    case WM_SETTINGCHANGE:
      // OnPaint asks for the colour each time, so a repaint is enough to pick up a new theme.
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

bool RegisterDesktopClass() {
  // Runs once per process; a failed registration is remembered and not tried again.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DesktopProc;
    wc.lpszClassName = kDesktopClass;
    return RegisterClass(&wc) != 0;
  }();
  return registered;
}

}  // namespace

HWND CreateDesktopWindow() {
  if (!RegisterDesktopClass()) return nullptr;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HWND hwnd = CreateWindowEx(WS_EX_NOACTIVATE, kDesktopClass, u"Desktop", WS_POPUP, 0, 0, width, height, nullptr,
                             nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  // The window was created without WS_VISIBLE, so it first appears already at the bottom.
  SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  return hwnd;
}

}  // namespace ce::shell
