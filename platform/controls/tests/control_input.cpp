#include "control_input.h"

#include <set>
#include <string>

namespace ce::controls::testing {

POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

RECT ScreenRectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

RECT ToScreen(HWND hwnd, RECT rect) {
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

HWND CreateHostWindow(LPCWSTR class_name, WNDPROC procedure) {
  static std::set<std::u16string> registered;
  if (!registered.contains(class_name)) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = class_name;
    if (RegisterClass(&wc) == 0) return nullptr;
    registered.insert(class_name);
  }
  HWND host = CreateWindowEx(0, class_name, u"host", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  if (!host) return nullptr;
  SetForegroundWindow(host);
  SetFocus(host);
  Pump();
  return host;
}

HWND CreateChild(HWND host, LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text) {
  HWND hwnd = CreateWindowEx(0, class_name, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  Pump();
  return hwnd;
}

}  // namespace ce::controls::testing
