// Walking the window tree: relations, enumeration, look-ups by name, id and point.
#include <unistd.h>

#include <algorithm>

#include "ce/errors.h"
#include "gwes/message/thread_queue.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

HWND HandleOf(const Window* window) { return window ? window->hwnd() : nullptr; }

// The deepest visible, enabled child under a point in the window's client coordinates.
Window* DeepestChildAtLocked(Window* window, POINT point) {
  for (Window* child : window->children) {
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED) || !PointInRect(child->rect, point))
      continue;
    return DeepestChildAtLocked(child, POINT{point.x - child->rect.left, point.y - child->rect.top});
  }
  return window;
}

}  // namespace

Window* WindowAtPointLocked(POINT screen_point) {
  for (Window* top : TopLevelsLocked()) {
    if (!(top->style & WS_VISIBLE) || !PointInRect(top->rect, screen_point)) continue;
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
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return nullptr;
  if (window->parent) return window->parent->hwnd();
  return (window->style & WS_POPUP) ? HandleOf(window->owner) : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  std::lock_guard lock(TreeMutex());
  if (hwnd == GetDesktopWindow()) {
    if (relation != GW_CHILD) return nullptr;
    const auto tops = TopLevelsLocked();
    return tops.empty() ? nullptr : tops.front()->hwnd();
  }
  Window* window = FindLocked(hwnd);
  if (!window) return nullptr;
  if (relation == GW_OWNER) return HandleOf(window->owner);
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front()->hwnd();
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
  std::vector<HWND> tops;
  {
    std::lock_guard lock(TreeMutex());
    for (Window* top : TopLevelsLocked()) tops.push_back(top->hwnd());
  }
  for (HWND hwnd : tops)
    if (IsWindow(hwnd) && !proc(hwnd, lp)) break;
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  if (!proc) return FALSE;
  std::vector<HWND> all;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(parent);
    if (!window) return FALSE;
    std::vector<Window*> pending(window->children.rbegin(), window->children.rend());
    while (!pending.empty()) {
      Window* next = pending.back();
      pending.pop_back();
      all.push_back(next->hwnd());
      pending.insert(pending.end(), next->children.rbegin(), next->children.rend());
    }
  }
  for (HWND hwnd : all)
    if (IsWindow(hwnd) && !proc(hwnd, lp)) break;
  return TRUE;
}

HWND FindWindow(LPCWSTR class_name, LPCWSTR window_name) {
  const auto cls = class_name ? FindClass(class_name) : nullptr;
  if (class_name && !cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  std::lock_guard lock(TreeMutex());
  for (Window* top : TopLevelsLocked()) {
    if (cls && top->cls != cls) continue;
    if (window_name && top->text != window_name) continue;
    return top->hwnd();
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

HWND WindowFromPoint(POINT point) {
  std::lock_guard lock(TreeMutex());
  return HandleOf(WindowAtPointLocked(point));
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(parent);
  if (!window || !PointInRect(RECT{0, 0, window->Width(), window->Height()}, point)) return nullptr;
  for (Window* child : window->children)
    if (PointInRect(child->rect, point)) return child->hwnd();
  return parent;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  return window ? static_cast<int>(window->control_id) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(dialog);
  if (!window) return nullptr;
  for (Window* child : window->children)
    if (static_cast<int>(child->control_id) == id) return child->hwnd();
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return 0;
  if (process_id) *process_id = static_cast<DWORD>(::getpid());
  return window->queue->thread_id();
}

}  // extern "C"
