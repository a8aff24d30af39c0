// A top-level test window whose paint handler runs the test's painter through a PaintBuffer, as
// the main window does, and a way to read the screen.
#pragma once

#include <chrono>
#include <functional>

#include <windows.h>

#include "foundation/surfaces/paint_buffer.h"

class TestWindow {
 public:
  using Painter = std::function<void(Surface&)>;

  TestWindow(RECT rect, Painter painter) : painter_(std::move(painter)) {
    static const ATOM registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &TestWindow::Proc;
      wc.lpszClassName = kClass;
      return RegisterClass(&wc);
    }();
    (void)registered;
    current_ = this;
    hwnd_ = CreateWindowEx(0, kClass, u"", WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  }
  ~TestWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    Pump();
    current_ = nullptr;
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  int paints() const { return paints_; }
  PaintBuffer& buffer() { return buffer_; }

  // Pumps until the window has painted `count` times in all, or a few seconds pass.
  bool WaitForPaints(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (paints_ < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      Pump();
    }
    return true;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

 private:
  static constexpr const WCHAR* kClass = u"FoundationPaintTest";

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT && current_ && current_->hwnd_ == hwnd) {
      std::unique_ptr<Surface> surface = current_->buffer_.BeginPaint(hwnd);
      if (surface && current_->painter_) current_->painter_(*surface);
      current_->buffer_.EndPaint(std::move(surface));
      ++current_->paints_;
      return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
  }

  static inline TestWindow* current_ = nullptr;
  Painter painter_;
  PaintBuffer buffer_;
  HWND hwnd_ = nullptr;
  int paints_ = 0;
};

// The screen's pixel, as the screen stores it (RGB565 widened back to 8 bits a channel).
inline COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return color;
}

// Within `tolerance` in each channel: the screen keeps 5 or 6 bits of each.
inline bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}
