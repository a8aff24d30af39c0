// SHRecognizeGesture: after a press, waits for the stylus to lift, move away, or stay put long
// enough to be a hold. The lift or the move that ends a tap stays in the queue for the caller.
// The hold is timed from the press itself, by the times the messages carry: a thread that was busy
// when the stylus went down may see the press late, its lift already queued behind it, and the
// stylus has still been held.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ce/shell_gesture.h"
#include "gwes/message/dispatch.h"
#include "gwes/screen/display_config.h"
#include "shell/gesture/hold_circle.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr DWORD kAnimationStepMilliseconds = 40;
// A press older than this is not the one being recognised (the caller did not come from its
// WM_LBUTTONDOWN): the hold is timed from now.
constexpr DWORD kPressAgeLimitMilliseconds = 60000;

enum class Verdict { kTap, kHold, kWait };

bool BeyondTolerance(POINT down, LPARAM lp) {
  const int tolerance = gwes::ScaleForDpi(kGestureToleranceAt96);
  return std::abs(GET_X_LPARAM(lp) - down.x) > tolerance || std::abs(GET_Y_LPARAM(lp) - down.y) > tolerance;
}

// Handles every queued message; a lift, or a move beyond the tolerance, ends the gesture: a tap,
// or a hold when it came the hold's time or later after the press.
Verdict DrainQueue(HWND hwnd, POINT down, DWORD pressed, DWORD hold) {
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    const bool ends = msg.message == WM_LBUTTONUP ||
                      (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd && BeyondTolerance(down, msg.lParam));
    // Signed: a lift queued before the moment the hold is timed from (a press not found) is a tap.
    if (ends) return static_cast<LONG>(msg.time - pressed) >= static_cast<LONG>(hold) ? Verdict::kHold : Verdict::kTap;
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

// When the press: the time of the last press the thread took when it is the one at this point
// (the caller's WM_LBUTTONDOWN), else now.
DWORD PressTime(HWND hwnd, POINT down) {
  POINT on_screen = down;
  ClientToScreen(hwnd, &on_screen);
  const MSG press = gwes::TakeLastPress();
  const DWORD now = GetTickCount();
  const bool is_press = press.message != 0 && press.pt.x == on_screen.x && press.pt.y == on_screen.y;
  return is_press && now - press.time < kPressAgeLimitMilliseconds ? press.time : now;
}

bool WaitForHold(HWND hwnd, POINT down, DWORD hold, bool animate) {
  std::optional<HoldCircle> circle;
  if (animate) circle.emplace(hwnd, down);
  const DWORD start = PressTime(hwnd, down);
  for (;;) {
    if (const Verdict verdict = DrainQueue(hwnd, down, start, hold); verdict != Verdict::kWait)
      return verdict == Verdict::kHold;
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
