/*
 * Runs the task bar's window: TaskBarProc turns messages into painting, taps, clock updates and
 * hiding. The layout is computed afresh from the client size and the current icon counts whenever
 * it is needed, so drawing and hit-testing follow the same arithmetic. The pressed part lives in
 * the window's user data from pen down to pen up, while the tray and the process that hid the bar
 * are function statics shared by the handlers. CreateTaskBar registers the class before it makes
 * the window, and changes from elsewhere then arrive as registered messages.
 */
#include "shell/taskbar/task_bar.h"

#include <array>

#include "ce/dialog.h"
#include "ce/handle.h"
#include "ce/process.h"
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
// Zero, because a new window's user data starts at zero and the bar must start with nothing
// pressed.
constexpr LONG_PTR kIdle = 0;
constexpr LONG_PTR kStartPressed = 1;
constexpr LONG_PTR kDonePressed = 2;

// Milliseconds until the device's clock turns to the next minute (at least one).
UINT MillisecondsToNextMinute() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // At 59.250 seconds this is 59250, so the timer gets 750 ms. A leap second's 60 would reach
  // 60000, and the caller gets 1 instead of zero or a wrapped unsigned value.
  const UINT into_minute = now.wSecond * 1000u + now.wMilliseconds;
  return into_minute >= 60000u ? 1u : 60000u - into_minute;
}

// Setting a timer with the same window and id replaces the earlier one, so this may be called at
// any time without piling up timers.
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

// The process whose full-screen window hid the bar; 0 while the bar is not hidden that way.
DWORD& HiddenFor() {
  static DWORD process = 0;
  return process;
}

constexpr int kTitleLength = 128;

// The title of the window in front, unless nothing is or the front window is the bar itself.
std::array<char16_t, kTitleLength> ForegroundTitle(HWND bar) {
  std::array<char16_t, kTitleLength> title{};
  HWND front = GetForegroundWindow();
  // Longer titles are cut to 127 characters and the terminator; with no title to read the zeroed
  // array is an empty string.
  if (front && front != bar) GetWindowText(front, title.data(), kTitleLength);
  return title;
}

// The window in front when it asked for the "ok" button (SHDoneButton, or the style it was made
// with); null otherwise.
HWND DoneButtonOwner(HWND bar) {
  const HWND front = GetForegroundWindow();
  if (!front || front == bar) return nullptr;
  // The style is read from the window each time, so a button added or removed while the window is
  // in front is seen at the next paint or tap.
  return (static_cast<DWORD>(GetWindowLong(front, GWL_EXSTYLE)) & WS_EX_CAPTIONOKBTN) ? front : nullptr;
}

TaskBarPress PressedPart(HWND hwnd) {
  switch (GetWindowLongPtr(hwnd, GWLP_USERDATA)) {
    case kStartPressed: return TaskBarPress::kStart;
    case kDonePressed: return TaskBarPress::kDone;
    default: return TaskBarPress::kNothing;
  }
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const auto title = ForegroundTitle(hwnd);
  // The bar goes first because it fills the background; the shell's icons and the tray are drawn
  // over it.
  PaintTaskBar(dc, client, LayoutOf(hwnd), title.data(), DoneButtonOwner(hwnd) != nullptr, PressedPart(hwnd));
  PaintTitleBarItems(dc, client.right, client.bottom);
  Tray().Paint(dc, LayoutOf(hwnd));
  EndPaint(hwnd, &ps);
}

void OnTimer(HWND hwnd) {
  const TaskBarLayout layout = LayoutOf(hwnd);
  InvalidateRect(hwnd, &layout.clock, FALSE);
  // WM_TIMER would otherwise repeat at the last interval, which was measured from some point
  // within a minute; measuring again keeps the redraw at the minute's turn.
  ArmClock(hwnd);
}

void SetPressed(HWND hwnd, LONG_PTR state) {
  // Avoids a repaint when nothing changes. Otherwise both places are invalidated, since either may
  // hold the highlight being drawn or removed.
  if (GetWindowLongPtr(hwnd, GWLP_USERDATA) == state) return;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, state);
  const TaskBarLayout layout = LayoutOf(hwnd);
  InvalidateRect(hwnd, &layout.start_icon, FALSE);
  InvalidateRect(hwnd, &layout.clock, FALSE);
}

void OnPenDown(HWND hwnd, LPARAM lp) {
  const TaskBarLayout layout = LayoutOf(hwnd);
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  if (PointIn(layout.start_icon, x, y)) {
    // Capture brings the pen-up here even when the stylus lifts outside the bar, so the pressed
    // state is cleared.
    SetCapture(hwnd);
    SetPressed(hwnd, kStartPressed);
  } else if (PointIn(layout.clock, x, y) && DoneButtonOwner(hwnd)) {
    SetCapture(hwnd);
    SetPressed(hwnd, kDonePressed);
  }
}

// The "ok" button accepts the window in front as its own OK would: the command goes to the window
// that is in front when the stylus lifts, and only when it still has the button.
void OnDonePenUp(HWND hwnd, LPARAM lp) {
  if (GetCapture() == hwnd) ReleaseCapture();
  SetPressed(hwnd, kIdle);
  // Lifting outside the button cancels the tap.
  if (!PointIn(LayoutOf(hwnd).clock, GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) return;
  // Posted, so the bar does not wait for the other window to act on the command.
  if (const HWND owner = DoneButtonOwner(hwnd)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}

void OnPenUp(HWND hwnd, LPARAM lp) {
  // The state set at pen down chooses the branch, so a press that began on the start icon cannot
  // end as a tap on a tray icon. With nothing pressed the tray is asked first, and the shell's
  // icons only if it did not take the tap.
  if (GetWindowLongPtr(hwnd, GWLP_USERDATA) == kDonePressed) {
    OnDonePenUp(hwnd, lp);
    return;
  }
  if (GetWindowLongPtr(hwnd, GWLP_USERDATA) != kStartPressed) {
    if (Tray().Tap(hwnd, LayoutOf(hwnd), GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    TapTitleBarItem(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), client.right, client.bottom);
    return;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  SetPressed(hwnd, kIdle);
  if (PointIn(LayoutOf(hwnd).start_icon, GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) OpenStartMenu();
}

// The control panel host shows the applets.
void OpenControlPanel() {
  PROCESS_INFORMATION started{};
  if (!CreateProcess(u"\\Windows\\ctlpnl.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                     &started)) {
    AppendDeviceLog("taskbar", "cannot start the control panel");
    return;
  }
  // Closing the handles does not end the program; keeping them would leak two for each start.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  AppendDeviceLog("taskbar", "control panel");
}

// The number is assigned at run time, the same for every process that registers the name, so it
// cannot be a case label and is compared in the default branch.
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
      // Claims the erase as done: painting covers the whole client area, and an erase before it
      // would flicker.
      return 1;
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_TIMER:
      if (wp == kClockTimer) OnTimer(hwnd);
      return 0;
    case WM_SETTINGCHANGE:
      InvalidateRect(hwnd, nullptr, FALSE);
      // The clock may have been set, which makes the pending interval wrong.
      ArmClock(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      OnPenDown(hwnd, lp);
      return 0;
    case WM_LBUTTONUP:
      OnPenUp(hwnd, lp);
      return 0;
    case kTaskBarControlPanelMessage:
      OpenControlPanel();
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
        ApplyTaskBarFullScreen(hwnd, static_cast<DWORD>(wp), static_cast<DWORD>(lp));
        return 0;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

bool RegisterTaskBarClass() {
  // Runs once; a failed registration is remembered, and later calls return false without trying
  // again.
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

void OpenStartMenu() { AppendDeviceLog("taskbar", "start"); }

int TaskBarHeight() { return gwes::ScaleForDpi(kTaskBarHeightAt96); }

HWND CreateTaskBar() {
  if (!RegisterTaskBarClass()) return nullptr;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = TaskBarHeight();
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTaskBarClass, u"", WS_POPUP, 0, 0, width, height,
                             nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return nullptr;
  // The window is made without WS_VISIBLE and shown here, so that appearing does not take the
  // activation from the window in front.
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  return hwnd;
}

void RefreshTaskBarTitle(HWND task_bar) {
  const TaskBarLayout layout = LayoutOf(task_bar);
  InvalidateRect(task_bar, &layout.title, FALSE);
  // The window in front decides between the time and the "ok" button.
  InvalidateRect(task_bar, &layout.clock, FALSE);
  if (HiddenFor() == 0) return;
  const HWND front = GetForegroundWindow();
  // With no window in front, or only the bar, there is no sign that the full-screen program has
  // been left, so the bar stays hidden.
  if (!front || front == task_bar) return;
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  // If process 40 hid the bar, another window of 40 in front changes nothing, while one of process
  // 52 brings the bar back.
  if (process != HiddenFor()) ApplyTaskBarFullScreen(task_bar, SHFS_SHOWTASKBAR, process);
}

// The two bits are handled in turn, so a state with both ends with the bar shown, and one with
// neither changes nothing. The process matters only for hiding.
void ApplyTaskBarFullScreen(HWND task_bar, DWORD state, DWORD process) {
  if (state & SHFS_HIDETASKBAR) {
    HiddenFor() = process;
    ShowWindow(task_bar, SW_HIDE);
  }
  if (state & SHFS_SHOWTASKBAR) {
    HiddenFor() = 0;
    ShowWindow(task_bar, SW_SHOWNOACTIVATE);
  }
}

}  // namespace ce::shell
