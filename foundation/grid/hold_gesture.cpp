#include "foundation/grid/hold_gesture.h"

#include <chrono>
#include <cstdlib>

namespace foundation::grid {

bool RecognizeHold(HWND hwnd, POINT point) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldDelayMs);
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) return false;
    while (PeekMessage(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
      const int x = static_cast<short>(LOWORD(msg.lParam)), y = static_cast<short>(HIWORD(msg.lParam));
      if (std::abs(x - point.x) > kHoldTolerance || std::abs(y - point.y) > kHoldTolerance) return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
  }
}

}  // namespace foundation::grid
