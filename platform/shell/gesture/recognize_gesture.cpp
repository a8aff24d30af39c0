// SHRecognizeGesture: after a press, waits for the stylus to lift, move away, or stay put long
// enough to be a hold. The lift or the move that ends a tap stays in the queue for the caller.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ce/shell_gesture.h"
#include "gwes/screen/display_config.h"
#include "shell/gesture/hold_circle.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr DWORD kAnimationStepMilliseconds = 40;

enum class Verdict { kTap, kWait };

bool BeyondTolerance(POINT down, LPARAM lp) {
  const int tolerance = gwes::ScaleForDpi(kGestureToleranceAt96);
  return std::abs(GET_X_LPARAM(lp) - down.x) > tolerance || std::abs(GET_Y_LPARAM(lp) - down.y) > tolerance;
}

// Handles every queued message; a lift, or a move beyond the tolerance, ends the gesture as a tap.
Verdict DrainQueue(HWND hwnd, POINT down) {
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_LBUTTONUP) return Verdict::kTap;
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd && BeyondTolerance(down, msg.lParam)) return Verdict::kTap;
    if (msg.message == WM_QUIT) return Verdict::kTap;
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return Verdict::kWait;
}

void NotifyParent(HWND hwnd, POINT down) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  NMRGINFO info{};
  info.hdr.hwndFrom = hwnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  info.hdr.code = GN_CONTEXTMENU;
  info.ptAction = down;
  ClientToScreen(hwnd, &info.ptAction);
  SendMessage(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

bool WaitForHold(HWND hwnd, POINT down, DWORD hold, bool animate) {
  std::optional<HoldCircle> circle;
  if (animate) circle.emplace(hwnd, down);
  const DWORD start = GetTickCount();
  for (;;) {
    if (DrainQueue(hwnd, down) == Verdict::kTap) return false;
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= hold) return true;
    if (circle) circle->Show(static_cast<double>(elapsed) / hold);
    const DWORD wait = animate ? std::min(hold - elapsed, kAnimationStepMilliseconds) : hold - elapsed;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

}  // namespace
}  // namespace ce::shell

extern "C" DWORD SHRecognizeGesture(SHRGINFO* info) {
  if (!info || info->cbSize < sizeof(SHRGINFO) || !IsWindow(info->hwndClient)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  HWND hwnd = info->hwndClient;
  const DWORD hold = (info->dwFlags & SHRG_LONGDELAY) ? 2 * ce::shell::kGestureHoldMilliseconds : ce::shell::kGestureHoldMilliseconds;
  HWND previous_capture = SetCapture(hwnd);
  const bool held = ce::shell::WaitForHold(hwnd, info->ptDown, hold, !(info->dwFlags & SHRG_NOANIMATION));
  if (GetCapture() == hwnd && previous_capture != hwnd) ReleaseCapture();
  if (!held) return 0;
  if (info->dwFlags & SHRG_NOTIFYPARENT) ce::shell::NotifyParent(hwnd, info->ptDown);
  return GN_CONTEXTMENU;
}
