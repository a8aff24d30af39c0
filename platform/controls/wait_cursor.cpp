// The cursor. A stylus device shows no pointer; only the wait cursor shows, as a wheel at the
// centre of the screen above every window, while it is the current cursor.
#include <atomic>
#include <mutex>

#include "ce/resources.h"
#include "ce/sync.h"
#include "controls/look.h"
#include "controls/standard_classes.h"

namespace ce::controls {
namespace {

constexpr int kWheelSize = 32;  // at 96 DPI
constexpr UINT kShowWheel = WM_USER + 1;

std::atomic<HCURSOR> g_cursor{nullptr};
std::mutex g_wheel_mutex;
HWND g_wheel = nullptr;  // under g_wheel_mutex

LRESULT WheelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kShowWheel:
      // Shown and hidden by its own thread, whichever thread set the cursor.
      ShowWindow(hwnd, wp ? SW_SHOWNA : SW_HIDE);
      if (wp) UpdateWindow(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      return 3;  // no activation
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(hwnd, &paint);
      RECT client{};
      GetClientRect(hwnd, &client);
      FillSolid(dc, client, Colours().window);
      const int ring = Scale(4);
      const HBRUSH brush = CreateSolidBrush(Colours().highlight);
      const HGDIOBJ old_brush = SelectObject(dc, brush);
      const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, client.left, client.top, client.right, client.bottom);
      SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
      Ellipse(dc, client.left + ring, client.top + ring, client.right - ring, client.bottom - ring);
      SelectObject(dc, old_pen);
      SelectObject(dc, old_brush);
      DeleteObject(brush);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

const bool kRegistered = AddStandardClass({.name = u"WaitCursor", .proc = &WheelProc, .style = 0});

void ShowWheel(bool show) {
  std::lock_guard lock(g_wheel_mutex);
  if (!g_wheel || !IsWindow(g_wheel)) {
    if (!show) return;
    const int size = Scale(kWheelSize);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - size) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - size) / 2;
    g_wheel = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, u"WaitCursor", u"",
                             WS_POPUP | WS_DISABLED, x, y, size, size, nullptr, nullptr, nullptr, nullptr);
    if (!g_wheel) return;
  }
  // On its own thread at once, since the work the cursor waits for usually blocks that thread.
  if (GetWindowThreadProcessId(g_wheel, nullptr) == GetCurrentThreadId()) SendMessage(g_wheel, kShowWheel, show, 0);
  else PostMessage(g_wheel, kShowWheel, show, 0);
}

}  // namespace
}  // namespace ce::controls

extern "C" {

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = ce::controls::g_cursor.exchange(cursor);
  if (previous != cursor) {
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    if (cursor == wait || previous == wait) ce::controls::ShowWheel(cursor == wait);
  }
  return previous;
}

HCURSOR GetCursor() { return ce::controls::g_cursor.load(); }

}  // extern "C"
