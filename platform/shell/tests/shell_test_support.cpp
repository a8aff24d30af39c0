/*
 * Gives the shell tests solid-colour windows and a screen fill to tell painted pixels from
 * untouched ones. Each window carries its colour in its user data, where ColourProc reads it on
 * every paint; windows passed to Keep are destroyed when the test ends.
 */
#include "shell_test_support.h"

namespace ce::shell::testing {
namespace {

LRESULT CALLBACK ColourProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

constexpr char16_t kColourClass[] = u"ShellTestColour";

}  // namespace

void FillScreen(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  FillRect(screen, &all, brush);
  DeleteObject(brush);
  ReleaseDC(nullptr, screen);
}

HWND MakeColourWindow(RECT rect, COLORREF colour, const char16_t* title) {
  // The class is registered once per process, on first use, because registering the same name
  // again would fail.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ColourProc;
    wc.lpszClassName = kColourClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  HWND hwnd = CreateWindowEx(0, kColourClass, title, WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  // Set while the window is still hidden, so its first paint already finds the colour.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

HWND ShellWindowTest::Keep(HWND hwnd) {
  windows_.push_back(hwnd);
  return hwnd;
}

void ShellWindowTest::TearDown() {
  for (HWND hwnd : windows_) DestroyWindow(hwnd);
  // Handles the messages the destruction leaves behind before the next test starts.
  Pump();
}

}  // namespace ce::shell::testing
