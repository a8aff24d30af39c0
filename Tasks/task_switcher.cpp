/*
 * Runs Tasks from start to end: the constructor measures the screen and builds the list and
 * painter, CreateTaskWindow shows the window, and Run dispatches messages until a quit arrives.
 * TaskWndProc finds the object through the window's user data and passes messages to the handlers,
 * which share the selection and the list. There are two ways out: Close posts WM_CLOSE, which
 * leads to the quit, and CloseAllAndEnd posts the quit directly. The closing_ flag keeps Close
 * from posting more than once.
 */
#include "task_switcher.h"

#include <aygshell.h>

#include "foundation/handles/gdi_handles.h"
#include "foundation/system/display.h"
#include "resource_ids.h"
#include "task_bar_link.h"
#include "task_closer.h"
#include "task_menus.h"
#include "task_windows.h"

namespace tasks {
namespace {

// The window leaves the task bar above it and the menu bar below it free.
constexpr int kTaskBarHeight = 26;
// On a screen 320 pixels high at 96 DPI the window is 320 - 52 = 268 high and starts at 26, so it
// ends at 294 and leaves 26 below.
constexpr int kBarsHeight = 52;

// The right and bottom edges are excluded, so a point on the border of two cells belongs to just
// one of them.
bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

TaskSwitcher* SwitcherOf(HWND window) {
  return reinterpret_cast<TaskSwitcher*>(GetWindowLongPtr(window, GWLP_USERDATA));
}

}  // namespace

// The resolution has to be read first, since the height, the grid and the painter are all scaled
// by it.
TaskSwitcher::TaskSwitcher(HINSTANCE instance, const SpecialWindows& special) : instance_(instance), list_(special) {
  if (const foundation::ScreenDC screen; screen.get()) {
    dpiX_ = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
  }
  orientationAtStart_ = GetDisplayOrientation();
  barRunning_ = IsTaskBarProgramRunning();
  width_ = GetScreenWidth();
  height_ = GetScreenHeight() - foundation::ScalePixels(kBarsHeight, dpiY_);
  layout_ = GridLayout::ForScreen(width_, dpiX_, dpiY_);
  // Taken before Tasks has a window of its own, which would otherwise be the one in front.
  frontAtStart_ = GetForegroundWindow();
  painter_ = std::make_unique<TaskPainter>(width_, height_, dpiY_);
  if (barRunning_) {
    list_.BuildFromBar(ReadTaskBarWindows(FindFullBar(list_.special().taskBar), instance_));
  } else {
    list_.BuildByWalk();
  }
}

// The window goes before its class, which cannot be unregistered while in use. After a normal
// close window_ still holds the old handle, hence the IsWindow test.
TaskSwitcher::~TaskSwitcher() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  if (classRegistered_) UnregisterClass(kTaskWindowClass, instance_);
}

bool TaskSwitcher::CreateTaskWindow() {
  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = TaskWndProc;
  windowClass.hInstance = instance_;
  windowClass.lpszClassName = kTaskWindowClass;
  classRegistered_ = RegisterClass(&windowClass) != 0;
  window_ = CreateWindowEx(WS_EX_TOPMOST, kTaskWindowClass, kTaskWindowTitle, WS_POPUP | WS_VISIBLE, 0,
                           foundation::ScalePixels(kTaskBarHeight, dpiY_), width_, height_, nullptr, nullptr,
                           instance_, this);
  if (!window_) {
    if (classRegistered_) UnregisterClass(kTaskWindowClass, instance_);
    classRegistered_ = false;
    return false;
  }
  SetForegroundWindow(window_);
  return true;
}

void TaskSwitcher::Run() {
  MSG message{};
  // GetMessage returns 0 for a quit and -1 for an error; both end the loop.
  while (GetMessage(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

LRESULT CALLBACK TaskSwitcher::TaskWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages arrive before CreateWindowEx has returned, so window_ is set here; OnCreate needs it
  // for the menu bar.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
    auto* switcher = static_cast<TaskSwitcher*>(create->lpCreateParams);
    switcher->window_ = window;
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(switcher));
  }
  TaskSwitcher* switcher = SwitcherOf(window);
  // Cuts the link to the object, so that nothing arriving later can reach it through the window.
  if (message == WM_NCDESTROY) SetWindowLongPtr(window, GWLP_USERDATA, 0);
  if (!switcher || message == WM_NCDESTROY) return DefWindowProc(window, message, wParam, lParam);
  if (message == WM_PAINT) {
    switcher->OnPaint();
    return 0;
  }
  // Every other message reaches the default handling too: it passes the soft keys to the menu bar
  // and destroys the window on close.
  switcher->OnMessage(message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// The default handling follows each of these, so WM_CLOSE both posts the quit here and destroys
// the window afterwards.
void TaskSwitcher::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(); break;
    case WM_SIZE: OnSize(); break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam)); break;
    case WM_CLOSE: PostQuitMessage(0); break;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); break;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); break;
    case WM_LBUTTONDOWN: OnTaskTap(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    default: break;
  }
}

void TaskSwitcher::OnCreate() { CreateTaskMenuBar(window_, instance_, barRunning_); }

// A turned screen ends Tasks: the grid was laid out for the other shape.
void TaskSwitcher::OnSize() {
  if (GetDisplayOrientation() != orientationAtStart_) Close();
}

// Another window in front ends Tasks.
void TaskSwitcher::OnActivate(WORD state) {
  if (state == WA_INACTIVE) Close();
}

void TaskSwitcher::OnPaint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  // The selection is first chosen here and stays -1 for an empty list, which HasSelection then
  // reports as none.
  if (selected_ < 0) selected_ = FirstSelection();
  painter_->Paint(dc, paint.rcPaint, list_, selected_, layout_);
  EndPaint(window_, &paint);
}

// The program that was in front when Tasks started, else the first entry.
int TaskSwitcher::FirstSelection() const {
  if (list_.empty()) return -1;
  DWORD frontProcess = 0;
  if (frontAtStart_) GetWindowThreadProcessId(frontAtStart_, &frontProcess);
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const RunningTask& task = list_[i];
    if (frontAtStart_ && (task.window() == frontAtStart_ || task.companion == frontAtStart_)) return static_cast<int>(i);
    if (frontProcess && task.processId() == frontProcess) return static_cast<int>(i);
  }
  return 0;
}

void TaskSwitcher::OnKeyDown(UINT key) {
  if (key == VK_ESCAPE) {
    Close();
    return;
  }
  if (key == VK_RETURN) {
    if (HasSelection()) ActivateTask(selected_);
    return;
  }
  // Keys that don't move the selection give no value and are ignored.
  if (const auto next = MoveTaskSelection(selected_, key, static_cast<int>(list_.size()), layout_.Columns()))
    Select(*next);
}

void TaskSwitcher::OnCommand(WORD id) {
  switch (id) {
    case ID_ACTIVATE:
      if (HasSelection()) ActivateTask(selected_);
      break;
    case ID_CLOSE:
      if (HasSelection()) CloseTaskWindow(list_.special(), list_[static_cast<std::size_t>(selected_)].window());
      break;
    case ID_CLOSE_ALL: CloseAllAndEnd(nullptr); break;
    case ID_CLOSE_ALL_BUT_BACKGROUND: CloseAllAndEnd(frontAtStart_); break;
    case ID_BAR_SETTINGS: RunBarSettings(list_.special().taskBar); break;
    case ID_BAR_EXIT:
      ExitTaskBarProgram(list_.special().taskBar);
      Close();
      break;
    case ID_EXIT: Close(); break;
    default: break;
  }
}

// Hit testing uses the cells stored by the last paint. The first entry is activated at once and
// has no hold menu, just as closing all passes over it.
void TaskSwitcher::OnTaskTap(POINT point) {
  int hit = -1;
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (Contains(list_[i].cell, point)) {
      hit = static_cast<int>(i);
      break;
    }
  }
  if (hit < 0) return;
  Select(hit);
  if (hit == 0) {
    ActivateTask(hit);
    return;
  }
  SHRGINFO gesture{sizeof(SHRGINFO), window_, point, SHRG_RETURNCMD};
  // Waits until the stylus is lifted or held long enough; SHRG_RETURNCMD makes the outcome the
  // return value rather than a message to the window.
  if (SHRecognizeGesture(&gesture) == GN_CONTEXTMENU) {
    ShowHoldMenu(hit, point);
  } else {
    ActivateTask(hit);
  }
}

// Invalidates just the cell losing the frame and the one gaining it; previous is -1 when nothing
// was selected. UpdateWindow paints at once, so a tapped entry shows its frame while the gesture
// is still being recognized.
void TaskSwitcher::Select(int index) {
  if (index == selected_) return;
  const int previous = selected_;
  selected_ = index;
  for (const int changed : {previous, index}) {
    if (changed >= 0 && static_cast<std::size_t>(changed) < list_.size()) {
      const RECT cell = list_[static_cast<std::size_t>(changed)].cell;
      InvalidateRect(window_, &cell, FALSE);
    }
  }
  UpdateWindow(window_);
}

// Brings the program's window to the front with its owned windows. ZEPShell stands in the Today
// screen's place: after the Today screen it comes to the front.
void TaskSwitcher::ActivateTask(int index) {
  // The index must be valid; callers check it first. Bringing another window to the front
  // deactivates Tasks, which may already call Close through OnActivate; the call at the end then
  // does nothing, but still ends Tasks if no deactivation came.
  const RunningTask& task = list_[static_cast<std::size_t>(index)];
  SetForegroundWindow(WithOwnedWindows(task.window()));
  const HWND shell = list_.special().shell;
  if (task.window() == list_.special().today && shell && IsWindow(shell)) SetForegroundWindow(shell);
  Close();
}

void TaskSwitcher::ShowHoldMenu(int index, POINT point) {
  const HoldMenu menu(barRunning_);
  // The tap is in client coordinates, while the menu opens at a screen point.
  ClientToScreen(window_, &point);
  const RunningTask& task = list_[static_cast<std::size_t>(index)];
  switch (menu.Track(window_, point)) {
    case ID_HOLD_CLOSE:
      CloseTaskWindow(list_.special(), task.window());
      Close();
      break;
    case ID_HOLD_CLOSE_ALL_BUT_THIS: CloseAllAndEnd(task.window()); break;
    // Hiding leaves Tasks open and the entry in the grid.
    case ID_HOLD_HIDE: list_.HideProgram(task); break;
    default: break;
  }
}

bool TaskSwitcher::HasSelection() const { return selected_ >= 0 && static_cast<std::size_t>(selected_) < list_.size(); }

// Closing all first dispatches what waits in the queue and drops a quit found there, so Tasks
// ends by a quit of its own afterwards.
void TaskSwitcher::CloseAllAndEnd(HWND kept) {
  CloseAllTasks(list_, kept);
  closing_ = true;
  PostQuitMessage(0);
}

// Posts rather than sends, so the handler that called it finishes before the window is destroyed.
void TaskSwitcher::Close() {
  if (closing_) return;
  closing_ = true;
  PostMessage(window_, WM_CLOSE, 0, 0);
}

}  // namespace tasks
