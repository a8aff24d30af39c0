// Walking the window tree: relations, enumeration, look-ups by name, id and point.
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "ce/errors.h"
#include "gwes/message/thread_queue.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

HWND HandleOf(const Window* window) { return window ? window->hwnd() : nullptr; }

// The deepest visible, enabled child under a point in the window's client coordinates.
Window* DeepestChildAtLocked(Window* window, POINT point) {
  // Children are in z-order, so the first match wins and lower siblings are not tried. A hidden or
  // disabled child is passed over, which lets a sibling beneath it, or the parent, take the point.
  for (Window* child : window->children) {
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED) || !PointInRect(child->rect, point))
      continue;
    // Rebases the point for the next level: (50,40) in a child at (30,10) becomes (20,30).
    return DeepestChildAtLocked(child, POINT{point.x - child->rect.left, point.y - child->rect.top});
  }
  return window;
}

}  // namespace

Window* WindowAtPointLocked(POINT screen_point) {
  for (Window* top : TopLevelsLocked()) {
    if (!(top->style & WS_VISIBLE) || !PointInRect(top->rect, screen_point)) continue;
    // A disabled top-level window still answers for the point, but its children are not searched.
    if (top->style & WS_DISABLED) return top;
    return DeepestChildAtLocked(top, POINT{screen_point.x - top->rect.left, screen_point.y - top->rect.top});
  }
  return nullptr;
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

HWND GetDesktopWindow() { return ToHwnd(kDesktopWindowId); }

HWND GetParent(HWND hwnd) {
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) {
      // A real parent comes before an owner. A window without a parent reports its owner only if
      // it is a popup.
      if (window->parent) return window->parent->hwnd();
      return (window->style & WS_POPUP) ? ToHwnd(window->OwnerId()) : nullptr;
    }
  }
  // Another process's top-level window: its owner, as the directory knows it.
  const auto remote = Server().DescribeRemote(ToId(hwnd));
  if (!remote) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return (remote->style & WS_POPUP) && remote->owner != kNoWindow ? ToHwnd(remote->owner) : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  // The desktop is answered before any lookup. Its only relation is GW_CHILD, the topmost window
  // of the device's z-order.
  if (hwnd == GetDesktopWindow()) {
    if (relation != GW_CHILD) return nullptr;
    const auto tops = Server().TopLevelZOrder();
    return tops.empty() ? nullptr : ToHwnd(tops.front());
  }
  std::unique_lock lock(TreeMutex());
  Window* window = FindLocked(hwnd, false);
  if (!window || window->IsTopLevel()) {
    // Top-level windows are siblings across processes: walk the device's z-order.
    std::optional<WindowInfo> remote;
    // The directory is asked only when the handle is not a live window here, so below this point
    // exactly one of window and remote is set.
    if (!window && !(remote = Server().DescribeRemote(ToId(hwnd)))) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (window && relation == GW_OWNER) return ToHwnd(window->OwnerId());
    if (window && relation == GW_CHILD)
      return window->children.empty() ? nullptr : window->children.front()->hwnd();
    if (remote && relation == GW_OWNER) return remote->owner == kNoWindow ? nullptr : ToHwnd(remote->owner);
    // Another process's children are its own.
    if (remote && relation == GW_CHILD) return nullptr;
    const auto tops = Server().TopLevelZOrder();
    const auto it = std::find(tops.begin(), tops.end(), ToId(hwnd));
    // A window the server does not list has no neighbours; no error is set for it here.
    if (it == tops.end()) return nullptr;
    // With the order 7, 4, 9, the window after 4 is 9 and the one before it is 7. The ends give
    // null rather than wrapping round.
    switch (relation) {
      case GW_HWNDFIRST: return ToHwnd(tops.front());
      case GW_HWNDLAST: return ToHwnd(tops.back());
      case GW_HWNDNEXT: return it + 1 == tops.end() ? nullptr : ToHwnd(*(it + 1));
      case GW_HWNDPREV: return it == tops.begin() ? nullptr : ToHwnd(*(it - 1));
      default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
  }
  if (relation == GW_OWNER) return ToHwnd(window->OwnerId());
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front()->hwnd();
  // Child windows take their order from the parent's list, with no call to the server.
  std::vector<Window*> siblings = window->parent ? window->parent->children : TopLevelsLocked();
  const auto it = std::find(siblings.begin(), siblings.end(), window);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front()->hwnd();
    case GW_HWNDLAST: return siblings.back()->hwnd();
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : (*(it + 1))->hwnd();
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : (*(it - 1))->hwnd();
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

// The walk tests parents only, so a window is not its own child. It stops at the first window
// without WS_CHILD, even if that window has a parent.
BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  Window* ancestor = FindLocked(parent, false);
  Window* window = FindLocked(hwnd, false);
  if (!ancestor || !window) return FALSE;
  // Only the parent chain of child windows counts, not ownership.
  for (Window* w = window; w->parent && (w->style & WS_CHILD); w = w->parent)
    if (w->parent == ancestor) return TRUE;
  return FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp) {
  if (!proc) return FALSE;
  // Every process's top-level windows, in z-order.
  std::vector<HWND> tops;
  // Handles are gathered first because the callback may create, destroy or restack windows. The
  // IsWindow test then skips those that have gone in the meantime.
  for (const DWORD id : Server().TopLevelZOrder()) tops.push_back(ToHwnd(id));
  for (HWND hwnd : tops)
    if (IsWindow(hwnd) && !proc(hwnd, lp)) break;
  // TRUE even when the callback stopped the enumeration early.
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  if (!proc) return FALSE;
  std::vector<HWND> all;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(parent);
    if (!window) return FALSE;
    // A stack filled in reverse, so the front child is popped first and each window comes before
    // its own children. With children A and B, and A1 inside A, the order is A, A1, B.
    std::vector<Window*> pending(window->children.rbegin(), window->children.rend());
    while (!pending.empty()) {
      Window* next = pending.back();
      pending.pop_back();
      all.push_back(next->hwnd());
      pending.insert(pending.end(), next->children.rbegin(), next->children.rend());
    }
  }
  // The callback runs after the lock is released; otherwise a call such as GetParent from inside
  // it would lock the same mutex again.
  for (HWND hwnd : all)
    if (IsWindow(hwnd) && !proc(hwnd, lp)) break;
  return TRUE;
}

HWND FindWindow(LPCWSTR class_name, LPCWSTR window_name) {
  // A null class or window name matches anything. A class that is not found here rules out this
  // process's windows, so their search is skipped and only the remote list is tried.
  const auto cls = class_name ? FindClass(class_name) : nullptr;
  if (!class_name || cls) {
    std::lock_guard lock(TreeMutex());
    for (Window* top : TopLevelsLocked()) {
      // Compares class objects, not names, since FindClass has already resolved the name.
      if (cls && top->cls != cls) continue;
      if (window_name && top->text != window_name) continue;
      return top->hwnd();
    }
  }
  // Other processes' windows: class names compare without regard to case, titles exactly.
  const auto same_class = [](std::u16string_view a, std::u16string_view b) {
    // Folds only a to z; other letters must match exactly.
    const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
             return fold(x) == fold(y);
           });
  };
  // Reached only when no window here matched, so this process's windows win over others whatever
  // the z-order.
  for (const WindowInfo& remote : Server().ListRemote()) {
    if (class_name && !same_class(remote.class_name, class_name)) continue;
    if (window_name && remote.title != window_name) continue;
    return ToHwnd(remote.id);
  }
  // The class is blamed only if it was given and not found here; otherwise the window itself is
  // what was missing.
  SetLastError(class_name && !cls ? ERROR_CLASS_DOES_NOT_EXIST : ERROR_FILE_NOT_FOUND);
  return nullptr;
}

HWND WindowFromPoint(POINT point) {
  // Held across the search and the handle lookup, since the window pointer is valid only under the
  // lock.
  std::lock_guard lock(TreeMutex());
  return HandleOf(WindowAtPointLocked(point));
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(parent);
  if (!window || !PointInRect(RECT{0, 0, window->Width(), window->Height()}, point)) return nullptr;
  // Looks one level down and, unlike WindowFromPoint, accepts hidden and disabled children. The
  // point is in the parent's client coordinates; where no child covers it, the parent is returned.
  for (Window* child : window->children)
    if (PointInRect(child->rect, point)) return child->hwnd();
  return parent;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  // Zero can also be a real id; a failed lookup differs by setting the last error.
  return window ? static_cast<int>(window->control_id) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(dialog);
  if (!window) return nullptr;
  // Direct children only; where ids repeat, the first in z-order is returned.
  for (Window* child : window->children)
    if (static_cast<int>(child->control_id) == id) return child->hwnd();
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id) {
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) {
      if (process_id) *process_id = static_cast<DWORD>(::getpid());
      return window->queue->thread_id();
    }
  }
  // Asked after the lock is released. If this fails too, the caller's process_id is left
  // unwritten.
  const auto remote = Server().DescribeRemote(ToId(hwnd));
  if (!remote) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (process_id) *process_id = remote->pid;
  return remote->thread_id;
}

}  // extern "C"
