/*
 * Decides whether a press becomes a hold by watching the window's queue until the delay runs out.
 * A release or too much movement ends the wait early with false.
 */
#include "foundation/grid/hold_gesture.h"

#include <chrono>
#include <cstdlib>

namespace foundation::grid {

namespace {

// Holds the stylus for the window while the press is judged, so a release anywhere reaches it.
class CaptureScope {
 public:
  // Capture the window already had is left in place, and only capture taken here is released.
  explicit CaptureScope(HWND hwnd) : taken_(GetCapture() != hwnd) {
    if (taken_) SetCapture(hwnd);
  }
  ~CaptureScope() {
    if (taken_) ReleaseCapture();
  }
  CaptureScope(const CaptureScope&) = delete;
  CaptureScope& operator=(const CaptureScope&) = delete;

 private:
  bool taken_;
};

}  // namespace

bool RecognizeHold(HWND hwnd, POINT point) {
  CaptureScope capture(hwnd);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldDelayMs);
  for (;;) {
    MSG msg;
    // The release is only looked at, so the window's own handler still receives it. Moves, in
    // contrast, are removed.
    if (PeekMessage(&msg, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) return false;
    while (PeekMessage(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
      const int x = static_cast<short>(LOWORD(msg.lParam)), y = static_cast<short>(HIWORD(msg.lParam));
      // A shift of 5 pixels on either axis is still a hold; 6 is not.
      if (std::abs(x - point.x) > kHoldTolerance || std::abs(y - point.y) > kHoldTolerance) return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    // Wakes for any input, so the time left is worked out again on each pass.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
  }
}

}  // namespace foundation::grid
