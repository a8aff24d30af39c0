#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ce/errors.h"
#include "gwes/input/focus_state.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"
#include "shell/desktop/desktop_window.h"

namespace ce::gwes {
namespace {

HWND g_capture = nullptr;  // under the tree lock
// The top-level window that gave up the front only because it was disabled; under the tree lock.
HWND g_disabled_in_front = nullptr;

void SendIfWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd && IsWindow(hwnd)) SendMessage(hwnd, msg, wp, lp);
}

// Whether a top-level window may take the keys when the one in front leaves: shown, enabled, and
// neither a bar of the topmost band nor a window that never activates.
bool TakesActivation(bool visible, DWORD style, DWORD ex_style) {
  return visible && !(style & WS_DISABLED) && !(ex_style & (WS_EX_TOPMOST | WS_EX_NOACTIVATE));
}

bool IsShellDesktop(bool visible, std::u16string_view class_name) {
  return visible && class_name == shell::kDesktopClass;
}

// The window that takes the keys after `gone`: the first in z-order of any process that takes
// activation, else the shell's desktop; null when there is neither.
HWND NextToActivate(DWORD gone) {
  std::optional<std::vector<WindowInfo>> remote;  // asked for once, when a remote window comes up
  HWND desktop = nullptr;
  for (const DWORD id : Server().TopLevelZOrder()) {
    if (id == gone) continue;
    bool visible = false;
    DWORD style = 0, ex_style = 0;
    std::u16string class_name;
    bool found = false;
    {
      std::lock_guard lock(TreeMutex());
      if (Window* window = FindLocked(ToHwnd(id), false); window && !window->destroying) {
        found = true;
        visible = (window->style & WS_VISIBLE) != 0;
        style = window->style;
        ex_style = window->ex_style;
        class_name = window->cls->name;
      }
    }
    if (!found) {
      if (!remote) remote = Server().ListRemote();
      const auto it = std::find_if(remote->begin(), remote->end(), [id](const WindowInfo& w) { return w.id == id; });
      if (it == remote->end()) continue;
      visible = it->visible;
      style = it->style;
      ex_style = it->ex_style;
      class_name = it->class_name;
    }
    if (TakesActivation(visible, style, ex_style)) return ToHwnd(id);
    if (!desktop && IsShellDesktop(visible, class_name)) desktop = ToHwnd(id);
  }
  return desktop;
}

// Another process's window comes to the front of the device; this process's active window, if it
// was in front, is told it lost.
BOOL ActivateRemote(HWND hwnd, bool raise) {
  if (!Server().DescribeRemote(ToId(hwnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD previous_id = Server().Foreground();
  const HWND previous = previous_id == kNoWindow ? nullptr : ToHwnd(previous_id);
  if (raise) Server().PlaceTopLevel(ToId(hwnd), ZPlace::kTop, 0);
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

// Makes a window of this process (its top-level window) the foreground window and activates it
// in its thread; `raise` brings it, and with `with_owned` its owned windows, to the top first.
BOOL ActivateLocal(HWND hwnd, bool raise, bool with_owned) {
  HWND previous = nullptr;
  bool same_thread = false;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return FALSE;
    window = TopLevelOfLocked(window);
    hwnd = window->hwnd();
    const DWORD previous_id = Server().Foreground();
    previous = previous_id == kNoWindow ? nullptr : ToHwnd(previous_id);
    if (raise && with_owned) {
      for (const auto& other : AllWindowsLocked())
        if (other->owner == window && other->IsTopLevel()) Server().PlaceTopLevel(other->id, ZPlace::kTop, 0);
    }
    if (raise) Server().PlaceTopLevel(window->id, ZPlace::kTop, 0);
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

bool IsLocal(HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  return FindLocked(hwnd, false) != nullptr;
}

BOOL Activate(HWND hwnd, bool raise, bool with_owned = false) {
  return IsLocal(hwnd) ? ActivateLocal(hwnd, raise, with_owned) : ActivateRemote(hwnd, raise);
}

}  // namespace

HWND CaptureWindowLocked() { return g_capture; }

void ActivateTopLevel(HWND hwnd) { SetForegroundWindow(hwnd); }

void HiddenWindow(HWND hwnd, bool leaves_screen) {
  HWND lost_focus = nullptr;
  HWND lost_capture = nullptr;
  HWND lost_active = nullptr;
  bool top_level = false;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    if (!window) return;
    top_level = window->IsTopLevel();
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
  // A window in front that leaves the screen hands the keys on; one merely disabled keeps its
  // place (its modal dialog is about to come forward).
  if (!top_level || (!lost_active && !leaves_screen)) return;
  if (Server().Foreground() != ToId(hwnd)) return;
  // Nothing is in front for a moment, so the window that went is not told again that it lost.
  Server().SetForeground(kNoWindow);
  if (!leaves_screen) {
    std::lock_guard lock(TreeMutex());
    g_disabled_in_front = hwnd;
    return;
  }
  if (const HWND next = NextToActivate(ToId(hwnd))) Activate(next, false);
}

void EnabledWindow(HWND hwnd) {
  {
    std::lock_guard lock(TreeMutex());
    if (g_disabled_in_front != hwnd) return;
    g_disabled_in_front = nullptr;
  }
  // Disabling a window does not move the front: unless another window came forward meanwhile (its
  // modal dialog), the window is in front again, and the task bar shows its title again.
  if (Server().Foreground() == kNoWindow && IsWindowVisible(hwnd)) ActivateTopLevel(hwnd);
}

void ForgetWindowLocked(Window* window) {
  ThreadQueue& queue = *window->queue;
  const HWND hwnd = window->hwnd();
  if (g_disabled_in_front == hwnd) g_disabled_in_front = nullptr;
  if (queue.focus == hwnd) queue.focus = nullptr;
  if (queue.active == hwnd) queue.active = nullptr;
  if (g_capture == hwnd) {
    g_capture = nullptr;
    Server().SetPenCapture(kNoWindow);
  }
  if (Server().Foreground() == window->id) Server().SetForeground(kNoWindow);
}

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
  return Activate(ToHwnd(ToId(hwnd) & ~DWORD{1}), true, with_owned);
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
    // Activation within a thread moves the device's foreground only while that thread is in
    // front: a program in the background (the desktop laying itself out again after a turn) must
    // not take the keys from the one the person uses.
    if (hwnd && (foreground == kNoWindow || (front && front->queue.get() == &queue))) Server().SetForeground(ToId(hwnd));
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
