// Plain top-level windows for the effects' tests: the main window and the programs that take the
// front from it.
#pragma once

#include <windows.h>

namespace effects_testing {

class TestWindow {
 public:
  explicit TestWindow(RECT rect) {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.hInstance = GetModuleHandle(nullptr);
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      wc.lpszClassName = u"EffectsTestWindow";
      return RegisterClass(&wc) != 0;
    }();
    if (registered) {
      hwnd_ = CreateWindowEx(0, u"EffectsTestWindow", u"", WS_VISIBLE | WS_POPUP, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, GetModuleHandle(nullptr),
                             nullptr);
    }
  }
  ~TestWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// Hands the window's pending messages out (its first paint, ...).
inline void DispatchPending() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

}  // namespace effects_testing
