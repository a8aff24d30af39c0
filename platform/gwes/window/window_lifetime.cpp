// CreateWindowEx and DestroyWindow, and the end of a thread's windows when the thread ends.
#include <algorithm>

#include "ce/errors.h"
#include "gwes/input/focus_state.h"
#include "gwes/message/dispatch.h"
#include "gwes/screen/display_config.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// For a top-level window x and width each decide for their pair: when x is the default, y is
// ignored. With a work area of (0, 24, 240, 320), x 10, y 50 and a default width, the size becomes
// 230 by 270, reaching the area's far corner.
RECT InitialRect(int x, int y, int width, int height, bool top_level) {
  if (top_level) {
    // Default placement: the work area (below the task bar).
    const RECT work = WorkArea();
    if (x == CW_USEDEFAULT) {
      x = work.left;
      y = work.top;
    }
    if (width == CW_USEDEFAULT) {
      width = work.right - x;
      height = work.bottom - y;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  // A start beyond the work area would give a negative default size; it ends up as zero.
  width = std::max(width, 0);
  height = std::max(height, 0);
  return RECT{x, y, x + width, y + height};
}

// Handles are collected first because DestroyWindow takes the lock itself and changes the window
// list. Children go with their top-level windows. An owned window may already be gone when its
// turn comes, and DestroyWindow then just returns FALSE.
void DestroyThreadWindows(ThreadQueue& queue) {
  std::vector<HWND> tops;
  {
    std::lock_guard lock(TreeMutex());
    for (const auto& window : WindowsOfThreadLocked(&queue))
      if (window->IsTopLevel()) tops.push_back(window->hwnd());
  }
  for (HWND hwnd : tops) DestroyWindow(hwnd);
}

struct ExitHookInstaller {
  ExitHookInstaller() { SetThreadExitHook(&DestroyThreadWindows); }
} g_exit_hook_installer;

// Sends WM_DESTROY to the window, then to its children; the caller frees them afterwards.
void SendDestroy(HWND hwnd) {
  CallWindowProcOf(hwnd, WM_DESTROY, 0, 0);
  // The children are listed only after the window's own WM_DESTROY, since its handler may have
  // destroyed some of them.
  std::vector<HWND> children;
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false))
      for (Window* child : window->children) children.push_back(child->hwnd());
  }
  for (HWND child : children) SendDestroy(child);
}

// Children first: each gets WM_NCDESTROY and leaves the tree.
void FreeWindow(HWND hwnd) {
  // Handles are kept, not pointers, because window procedures run between the locked sections and
  // may free windows.
  std::vector<HWND> children;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    if (!window) return;
    for (Window* child : window->children) children.push_back(child->hwnd());
  }
  for (HWND child : children) FreeWindow(child);
  CallWindowProcOf(hwnd, WM_NCDESTROY, 0, 0);
  std::shared_ptr<Window> keep;
  {
    std::lock_guard lock(TreeMutex());
    // WM_NCDESTROY ran without the lock, so the window has to be looked up again.
    Window* window = FindLocked(hwnd, false);
    if (!window) return;
    // Keeps the object alive past RemoveWindowLocked, so that its id can still be read after the
    // lock is released.
    keep = SharedLocked(window);
    window->destroyed = true;
    // The pending paint is cleared before UpdatePaintStateLocked, which then works from a window
    // with nothing left to paint.
    window->update.Clear();
    window->internal_paint = false;
    UpdatePaintStateLocked(window);
    window->queue->timers().KillWindow(hwnd);
    ForgetWindowLocked(window);
    if (window->parent) {
      std::erase(window->parent->children, window);
    } else {
      Server().RemoveTopLevel(window->id);
    }
    // Windows still owned by this one would keep a dangling owner pointer. They lose their owner
    // and are published again so that the server learns of it.
    for (const auto& other : AllWindowsLocked()) {
      if (other->owner != window) continue;
      other->owner = nullptr;
      if (!other->destroyed) PublishTopLevelLocked(other.get());
    }
    window->cls->window_count--;
    RemoveWindowLocked(window);
  }
  Server().ReleaseWindowId(keep->id);
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

HWND CreateWindowEx(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x,
                    int y, int width, int height, HWND parent_hwnd, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
  auto cls = FindClass(class_name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  const bool child = (style & WS_CHILD) != 0;
  auto window = std::make_shared<Window>();
  HWND hwnd = nullptr;
  // The desktop as parent counts as no parent, so a WS_CHILD window given the desktop is refused
  // below.
  const bool wants_parent = parent_hwnd && parent_hwnd != GetDesktopWindow();
  // Another program's window may own a top-level window, never parent a child.
  DWORD foreign_owner = kNoWindow;
  if (wants_parent && !child) {
    bool local = false;
    {
      std::lock_guard lock(TreeMutex());
      local = FindLocked(parent_hwnd, false) != nullptr;
    }
    if (!local && Server().DescribeRemote(ToId(parent_hwnd))) foreign_owner = ToId(parent_hwnd);
  }
  {
    std::lock_guard lock(TreeMutex());
    Window* parent = nullptr;
    if (wants_parent && foreign_owner == kNoWindow) {
      parent = FindLocked(parent_hwnd);
      if (!parent) return nullptr;
    }
    if (child && !parent) {
      SetLastError(ERROR_INVALID_PARAMETER);  // a child needs a parent window
      return nullptr;
    }
    window->id = Server().AllocateWindowId();
    hwnd = window->hwnd();
    window->cls = cls;
    window->queue = CurrentQueue();
    window->proc = cls->info.lpfnWndProc;
    // The window starts hidden even when WS_VISIBLE was asked for. ShowWindow returns early if the
    // visibility already matches, so keeping the bit here would skip the real showing at the end.
    window->style = style & ~WS_VISIBLE;
    window->ex_style = ex_style;
    // For a child, the menu argument carries the control id.
    window->control_id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->instance = instance;
    window->text = window_name && !IsAtomName(window_name) ? window_name : u"";
    window->extra.resize(static_cast<std::size_t>(cls->info.cbWndExtra));
    window->rect = InitialRect(x, y, width, height, !child);
    if (child) {
      window->parent = parent;
      // A new child goes to the front of the list, the top of the z-order.
      parent->children.insert(parent->children.begin(), window.get());
    } else {
      // An owner must be a top-level window, so a child passed as owner is replaced by the
      // top-level window it sits in.
      window->owner = parent ? TopLevelOfLocked(parent) : nullptr;
      window->foreign_owner = foreign_owner;
      window->surface = Server().CreateSurface(window->id, window->Width(), window->Height());
      TopLevelState state;
      state.rect = window->rect;
      state.topmost = (ex_style & WS_EX_TOPMOST) != 0;
      state.surface = window->surface;
      state.thread_id = window->queue->thread_id();
      state.style = window->style;
      state.ex_style = ex_style;
      state.owner = window->OwnerId();
      state.class_name = cls->name;
      state.title = window->text;
      Server().AddTopLevel(window->id, state);
    }
    cls->window_count++;
    AddWindowLocked(window);
  }

  CREATESTRUCT create{param, instance, menu, parent_hwnd, window->Height(), window->Width(),
                      window->rect.top, window->rect.left, static_cast<LONG>(style), window_name,
                      class_name, ex_style};
  // The window is already in the tree, so its handlers can use the handle. WM_NCCREATE refuses
  // with zero, WM_CREATE with -1. The error is set after DestroyWindow because the calls made
  // there may change it.
  if (!CallWindowProcOf(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
      CallWindowProcOf(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_CANNOT_MAKE);
    return nullptr;
  }
  // A creation handler may have destroyed its own window and still reported success.
  if (!IsWindow(hwnd)) return nullptr;
  RECT rect{};
  GetClientRect(hwnd, &rect);
  CallWindowProcOf(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right, rect.bottom));
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Only the thread that owns the window may destroy it. WM_DESTROY goes from the window down to its
// children while the whole subtree still exists; after that FreeWindow sends WM_NCDESTROY and
// removes windows from the deepest children upward.
BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> owned;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return FALSE;
    if (window->queue != CurrentQueue()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A handler that calls DestroyWindow again during the teardown gets TRUE, and the teardown is
    // not started twice.
    if (window->destroying) return TRUE;
    window->destroying = true;
    for (const auto& other : AllWindowsLocked())
      if (other->owner == window && !other->destroying) owned.push_back(other->hwnd());
  }
  // Owned windows go first, while their owner is still whole.
  for (HWND other : owned) DestroyWindow(other);
  ShowWindow(hwnd, SW_HIDE);
  SendDestroy(hwnd);
  FreeWindow(hwnd);
  return TRUE;
}

}  // extern "C"
