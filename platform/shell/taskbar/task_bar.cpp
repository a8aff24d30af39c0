#include "shell/taskbar/task_bar.h"

#include <array>

#include "ce/shell_dialogs.h"
#include "ce/time.h"
#include "gwes/screen/display_config.h"
#include "kernel/device/device_log.h"
#include "shell/taskbar/task_bar_layout.h"
#include "shell/taskbar/task_bar_paint.h"
#include "shell/taskbar/task_bar_tray.h"
#include "shell/title_bar/title_bar_items.h"

namespace ce::shell {
namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr LONG_PTR kIdle = 0;
constexpr LONG_PTR kStartPressed = 1;

// Milliseconds until the device's clock turns to the next minute (at least one).
UINT MillisecondsToNextMinute() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const UINT into_minute = now.wSecond * 1000u + now.wMilliseconds;
  return into_minute >= 60000u ? 1u : 60000u - into_minute;
}

void ArmClock(HWND hwnd) { SetTimer(hwnd, kClockTimer, MillisecondsToNextMinute(), nullptr); }

// The bar's tray icons; the bar is one window on one thread of its process.
TaskBarTray& Tray() {
  static TaskBarTray tray;
  return tray;
}

TaskBarLayout LayoutOf(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return LayOutTaskBar(client.right, client.bottom, ShownTitleBarItems(), Tray().Count());
}

constexpr int kTitleLength = 128;

// The title of the window in front, unless nothing is or the front window is the bar itself.
std::array<char16_t, kTitleLength> ForegroundTitle(HWND bar) {
  std::array<char16_t, kTitleLength> title{};
  HWND front = GetForegroundWindow();
  if (front && front != bar) GetWindowText(front, title.data(), kTitleLength);
  return title;
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const auto title = ForegroundTitle(hwnd);
  PaintTaskBar(dc, client, LayoutOf(hwnd), title.data(), GetWindowLongPtr(hwnd, GWLP_USERDATA) == kStartPressed);
  PaintTitleBarItems(dc, client.right, client.bottom);
  Tray().Paint(dc, LayoutOf(hwnd));
  EndPaint(hwnd, &ps);
}

void OnTimer(HWND hwnd) {
  const TaskBarLayout layout = LayoutOf(hwnd);
  InvalidateRect(hwnd, &layout.clock, FALSE);
  ArmClock(hwnd);
}

void SetPressed(HWND hwnd, LONG_PTR state) {
  if (GetWindowLongPtr(hwnd, GWLP_USERDATA) == state) return;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, state);
  const TaskBarLayout layout = LayoutOf(hwnd);
  InvalidateRect(hwnd, &layout.start_icon, FALSE);
}

void OnPenDown(HWND hwnd, LPARAM lp) {
  if (!PointIn(LayoutOf(hwnd).start_icon, GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) return;
  SetCapture(hwnd);
  SetPressed(hwnd, kStartPressed);
}

void OnPenUp(HWND hwnd, LPARAM lp) {
  if (GetWindowLongPtr(hwnd, GWLP_USERDATA) != kStartPressed) {
    if (Tray().Tap(hwnd, LayoutOf(hwnd), GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    TapTitleBarItem(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), client.right, client.bottom);
    return;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  SetPressed(hwnd, kIdle);
  // The start menu belongs to the shell that replaces this bar's owner; the tap is recorded.
  if (PointIn(LayoutOf(hwnd).start_icon, GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) AppendDeviceLog("taskbar", "start");
}

UINT TitleChangedMessage() {
  static const UINT message = RegisterWindowMessage(kTaskBarTitleChangedMessage);
  return message;
}

UINT TrayChangedMessage() {
  static const UINT message = RegisterWindowMessage(kTaskBarTrayChangedMessage);
  return message;
}

UINT FullScreenMessage() {
  static const UINT message = RegisterWindowMessage(kTaskBarFullScreenMessage);
  return message;
}

LRESULT CALLBACK TaskBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      Tray().Refresh();
      ArmClock(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_TIMER:
      if (wp == kClockTimer) OnTimer(hwnd);
      return 0;
    case WM_SETTINGCHANGE:
      InvalidateRect(hwnd, nullptr, FALSE);
      ArmClock(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      OnPenDown(hwnd, lp);
      return 0;
    case WM_LBUTTONUP:
      OnPenUp(hwnd, lp);
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd, kClockTimer);
      return 0;
    default:
      if (msg == TitleChangedMessage()) {
        RefreshTaskBarTitle(hwnd);
        return 0;
      }
      if (msg == TrayChangedMessage()) {
        Tray().Refresh();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      }
      if (msg == FullScreenMessage()) {  // a full-screen program elsewhere hides or shows the bar
        if (wp & SHFS_HIDETASKBAR) ShowWindow(hwnd, SW_HIDE);
        if (wp & SHFS_SHOWTASKBAR) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

bool RegisterTaskBarClass() {
  static const bool registered = [] {
    TitleChangedMessage();
    TrayChangedMessage();
    WNDCLASS wc{};
    wc.lpfnWndProc = TaskBarProc;
    wc.lpszClassName = kTaskBarClass;
    return RegisterClass(&wc) != 0;
  }();
  return registered;
}

}  // namespace

int TaskBarHeight() { return gwes::ScaleForDpi(kTaskBarHeightAt96); }

HWND CreateTaskBar() {
  if (!RegisterTaskBarClass()) return nullptr;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = TaskBarHeight();
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTaskBarClass, u"", WS_POPUP, 0, 0, width, height,
                             nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  return hwnd;
}

void RefreshTaskBarTitle(HWND task_bar) {
  const TaskBarLayout layout = LayoutOf(task_bar);
  InvalidateRect(task_bar, &layout.title, FALSE);
}

}  // namespace ce::shell
