#include <mutex>

#include "ce/errors.h"
#include "gwes/input/focus_state.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

HWND g_capture = nullptr;  // under the tree lock

void SendIfWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd && IsWindow(hwnd)) SendMessage(hwnd, msg, wp, lp);
}

}  // namespace

HWND CaptureWindowLocked() { return g_capture; }

void ActivateTopLevel(HWND hwnd) { SetForegroundWindow(hwnd); }

void HiddenWindow(HWND hwnd) {
  HWND lost_focus = nullptr;
  HWND lost_capture = nullptr;
  HWND lost_active = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    if (!window) return;
    ThreadQueue& queue = *window->queue;
    auto inside = [&](HWND other) {
      Window* w = FindLocked(other, false);
      return w && (w == window || IsDescendantLocked(window, w));
    };
    if (queue.focus && inside(queue.focus)) {
      lost_focus = queue.focus;
      queue.focus = nullptr;
    }
    if (g_capture && inside(g_capture)) {
      lost_capture = g_capture;
      g_capture = nullptr;
      Server().SetPenCapture(kNoWindow);
    }
    if (queue.active == hwnd) {
      lost_active = hwnd;
      queue.active = nullptr;
    }
  }
  SendIfWindow(lost_focus, WM_KILLFOCUS, 0, 0);
  SendIfWindow(lost_capture, WM_CAPTURECHANGED, 0, 0);
  SendIfWindow(lost_active, WM_ACTIVATE, WA_INACTIVE, 0);
  if (lost_active && Server().Foreground() == ToId(lost_active)) Server().SetForeground(kNoWindow);
}

void ForgetWindowLocked(Window* window) {
  ThreadQueue& queue = *window->queue;
  const HWND hwnd = window->hwnd();
  if (queue.focus == hwnd) queue.focus = nullptr;
  if (queue.active == hwnd) queue.active = nullptr;
  if (g_capture == hwnd) {
    g_capture = nullptr;
    Server().SetPenCapture(kNoWindow);
  }
  if (Server().Foreground() == window->id) Server().SetForeground(kNoWindow);
}

namespace {

// Another process's window comes to the front of the device; this process's active window, if it
// was in front, is told it lost.
BOOL SetRemoteForeground(HWND hwnd) {
  if (!Server().DescribeRemote(ToId(hwnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD previous_id = Server().Foreground();
  const HWND previous = previous_id == kNoWindow ? nullptr : ToHwnd(previous_id);
  Server().PlaceTopLevel(ToId(hwnd), ZPlace::kTop, 0);
  Server().SetForeground(ToId(hwnd));
  bool previous_here = false;
  {
    std::lock_guard lock(TreeMutex());
    if (Window* old = FindLocked(previous, false)) {
      if (old->queue->active == previous) old->queue->active = nullptr;
      previous_here = true;
    }
  }
  if (previous_here) SendNotifyMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  PostMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  return TRUE;
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

HWND GetForegroundWindow() {
  const DWORD id = Server().Foreground();
  return id == kNoWindow ? nullptr : ToHwnd(id);
}

BOOL SetForegroundWindow(HWND hwnd) {
  // Window ids are even: HWND | 1 asks for the window's owned windows to come along.
  const bool with_owned = (ToId(hwnd) & 1) != 0;
  hwnd = ToHwnd(ToId(hwnd) & ~DWORD{1});
  bool local = false;
  {
    std::lock_guard lock(TreeMutex());
    local = FindLocked(hwnd, false) != nullptr;
  }
  if (!local) return SetRemoteForeground(hwnd);
  HWND previous = nullptr;
  bool same_thread = false;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return FALSE;
    window = TopLevelOfLocked(window);
    hwnd = window->hwnd();
    previous = GetForegroundWindow();
    if (with_owned) {
      for (const auto& other : AllWindowsLocked())
        if (other->owner == window && other->IsTopLevel()) Server().PlaceTopLevel(other->id, ZPlace::kTop, 0);
    }
    Server().PlaceTopLevel(window->id, ZPlace::kTop, 0);
    Server().SetForeground(window->id);
    same_thread = window->queue == CurrentQueue();
    if (!same_thread) {
      // The previous foreground window of another thread loses activation there.
      if (Window* old = FindLocked(previous, false); old && old->queue != window->queue) {
        old->queue->active = nullptr;
      } else {
        previous = window->queue->active;
      }
      window->queue->active = hwnd;
    }
  }
  if (same_thread) {
    SetActiveWindow(hwnd);
    return TRUE;
  }
  if (previous && previous != hwnd) SendNotifyMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  SendNotifyMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  return TRUE;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND previous = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    ThreadQueue& queue = *CurrentQueue();
    previous = queue.active;
    if (hwnd) {
      Window* window = FindLocked(hwnd);
      if (!window || window->queue.get() != &queue) return nullptr;
      window = TopLevelOfLocked(window);
      hwnd = window->hwnd();
    }
    if (previous == hwnd) return previous;
    queue.active = hwnd;
    const DWORD foreground = Server().Foreground();
    Window* front = FindLocked(ToHwnd(foreground), false);
    if (hwnd && (!front || front->queue.get() == &queue)) Server().SetForeground(ToId(hwnd));
  }
  SendIfWindow(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  SendIfWindow(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  return previous;
}

HWND GetActiveWindow() {
  std::lock_guard lock(TreeMutex());
  return CurrentQueue()->active;
}

HWND SetFocus(HWND hwnd) {
  HWND top = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    if (hwnd) {
      Window* window = FindLocked(hwnd);
      if (!window || window->queue != CurrentQueue() || (window->style & WS_DISABLED)) return nullptr;
      top = TopLevelOfLocked(window)->hwnd();
    }
  }
  if (top && GetActiveWindow() != top) SetActiveWindow(top);
  HWND previous = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    ThreadQueue& queue = *CurrentQueue();
    previous = queue.focus;
    if (previous == hwnd) return previous;
    queue.focus = hwnd;
  }
  SendIfWindow(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  SendIfWindow(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  std::lock_guard lock(TreeMutex());
  return CurrentQueue()->focus;
}

HWND SetCapture(HWND hwnd) {
  HWND previous = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window || window->queue != CurrentQueue()) return nullptr;
    previous = g_capture;
    g_capture = hwnd;
    Server().SetPenCapture(TopLevelOfLocked(window)->id);  // the directory knows top-level windows
  }
  if (previous && previous != hwnd) SendIfWindow(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    previous = g_capture;
    g_capture = nullptr;
    if (previous) Server().SetPenCapture(kNoWindow);
  }
  SendIfWindow(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(g_capture, false);
  return window && window->queue == CurrentQueue() ? g_capture : nullptr;
}

}  // extern "C"
