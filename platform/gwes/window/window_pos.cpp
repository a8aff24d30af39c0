// Moving, sizing, showing and restacking windows.
#include <algorithm>
#include <memory>
#include <vector>

#include "ce/errors.h"
#include "gwes/input/focus_state.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_bars.h"
#include "gwes/window/window_pos.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// The window is taken out first, so it cannot be its own anchor. Moving A after B in A, B, C
// leaves B, C and then gives B, A, C. An anchor that is not a sibling falls through to the top.
void RestackChildLocked(Window* window, HWND after) {
  auto& siblings = window->parent->children;
  std::erase(siblings, window);
  if (after == HWND_BOTTOM) {
    siblings.push_back(window);
    return;
  }
  if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    Window* anchor = FindLocked(after, false);
    const auto it = std::find(siblings.begin(), siblings.end(), anchor);
    if (it != siblings.end()) {
      siblings.insert(it + 1, window);
      return;
    }
  }
  siblings.insert(siblings.begin(), window);
}

// The two topmost values also change the window's band. The new style is published before the
// placement, so the server already has it when it puts the window on top. The other values leave
// the band bit alone.
void RestackTopLevelLocked(Window* window, HWND after) {
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    const bool topmost = after == HWND_TOPMOST;
    window->ex_style = topmost ? (window->ex_style | WS_EX_TOPMOST) : (window->ex_style & ~WS_EX_TOPMOST);
    PublishTopLevelLocked(window);
    Server().PlaceTopLevel(window->id, ZPlace::kTop, 0);
  } else if (after == HWND_TOP) {
    Server().PlaceTopLevel(window->id, ZPlace::kTop, 0);
  } else if (after == HWND_BOTTOM) {
    Server().PlaceTopLevel(window->id, ZPlace::kBottom, 0);
  } else {
    Server().PlaceTopLevel(window->id, ZPlace::kAfter, ToId(after));
  }
}

// Applies a position change under the lock; returns what changed for the messages after it.
struct Applied {
  bool moved = false;
  bool sized = false;
  // Set only when the window goes from hidden to visible, not when it already was visible.
  bool shown = false;
};

// Works in a fixed order: rectangle and visibility first, then z-order, then the surface or the
// parent's repaint, and last the window's own repaint. The later steps compare against the old
// rectangle and visibility saved at the start.
Applied ApplyLocked(Window* window, const WINDOWPOS& pos) {
  Applied applied;
  const RECT old_rect = window->rect;
  const bool was_visible = (window->style & WS_VISIBLE) != 0;
  RECT rect = old_rect;
  // A move keeps the size, and a resize starts from the moved corner. From (10, 10, 50, 40), a
  // move to 20, 30 gives (20, 30, 60, 60); a cx of 100 then puts right at 120.
  if (!(pos.flags & SWP_NOMOVE)) rect = OffsetRectBy(rect, pos.x - rect.left, pos.y - rect.top);
  if (!(pos.flags & SWP_NOSIZE)) {
    rect.right = rect.left + std::max(pos.cx, 0);
    rect.bottom = rect.top + std::max(pos.cy, 0);
  }
  // Results are compared, not flags, so a move to the same place counts as no move.
  applied.moved = rect.left != old_rect.left || rect.top != old_rect.top;
  applied.sized = (rect.right - rect.left) != (old_rect.right - old_rect.left) ||
                  (rect.bottom - rect.top) != (old_rect.bottom - old_rect.top);
  window->rect = rect;
  if (pos.flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
  // Hiding is applied last, so it wins when both flags are set.
  if (pos.flags & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
  const bool visible = (window->style & WS_VISIBLE) != 0;
  applied.shown = visible && !was_visible;

  if (!(pos.flags & SWP_NOZORDER)) {
    if (window->IsTopLevel()) RestackTopLevelLocked(window, pos.hwndInsertAfter);
    else RestackChildLocked(window, pos.hwndInsertAfter);
  }

  if (window->IsTopLevel()) {
    if (applied.sized) {
      // The part the old surface does not cover starts as the screen beneath.
      const int old_width = window->surface->width();
      const int old_height = window->surface->height();
      window->surface->Resize(window->Width(), window->Height());
      if (window->Width() > old_width || window->Height() > old_height) {
        Surface beneath(window->Width(), window->Height());
        Server().ReadScreen(window->rect, beneath);
        // The new area is filled as two strips. Growing from 100 by 50 to 120 by 80 copies (100,
        // 0, 120, 80) on the right, then (0, 50, 100, 80) below the old part.
        window->surface->CopyFrom(beneath, RECT{old_width, 0, window->Width(), window->Height()},
                                  POINT{old_width, 0});
        window->surface->CopyFrom(beneath, RECT{0, old_height, old_width, window->Height()},
                                  POINT{0, old_height});
      }
    }
    // The screen is read before the window is published as visible, so the surface starts with
    // what lies beneath it and not with the window itself.
    if (applied.shown) Server().ReadScreen(window->rect, *window->surface);
    PublishTopLevelLocked(window);
  } else if (was_visible && (applied.moved || applied.sized || !visible) && IsVisibleLocked(window->parent)) {
    // What the child covered belongs to its parent again.
    InvalidateLocked(window->parent, Region(old_rect), true, false);
  }

  // A top-level window that only moves takes its surface along and needs no repaint, while a child
  // has to be painted again at its new place in its parent.
  if (visible && !(pos.flags & SWP_NOREDRAW) &&
      (applied.shown || applied.sized || (applied.moved && !window->IsTopLevel()))) {
    InvalidateLocked(window, Region(RECT{0, 0, window->Width(), window->Height()}), true, true);
  }
  if (!visible && was_visible) {
    // The old rectangle is the area the window covered on screen, even if the same call also moved
    // it.
    if (window->IsTopLevel()) Server().Damage(old_rect);
  }
  return applied;
}

}  // namespace

// Runs in three steps: WM_WINDOWPOSCHANGING, the change under the lock, then WM_WINDOWPOSCHANGED.
// The first handler may edit pos, and the edited values are the ones applied. Activation still
// follows the caller's own flags.
bool SetWindowPosition(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
  {
    std::lock_guard lock(TreeMutex());
    if (!FindLocked(hwnd)) return false;
  }
  if (!(flags & SWP_NOSENDCHANGING))
    CallWindowProcOf(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool top_level_shown = false;
  bool bars_to_place = false;
  {
    std::lock_guard lock(TreeMutex());
    // The handler ran without the lock and may have destroyed the window, so the earlier lookup no
    // longer counts.
    Window* window = FindLocked(hwnd);
    if (!window) return false;
    const Applied applied = ApplyLocked(window, pos);
    top_level_shown = applied.shown && window->IsTopLevel();
    bars_to_place = applied.sized && (window->style & (WS_VSCROLL | WS_HSCROLL));
    // OnWindowPosChanged relies on these bits to leave out WM_MOVE and WM_SIZE when nothing
    // changed.
    if (!applied.moved) pos.flags |= SWP_NOMOVE;
    if (!applied.sized) pos.flags |= SWP_NOSIZE;
    // The message carries the resulting place and size, even when the caller passed zeros with
    // SWP_NOMOVE or SWP_NOSIZE.
    pos.x = window->rect.left;
    pos.y = window->rect.top;
    pos.cx = window->Width();
    pos.cy = window->Height();
  }
  // This must come before WM_WINDOWPOSCHANGED, because the default handling of that message sends
  // WM_SIZE.
  if (bars_to_place) RunBarLayoutHook(hwnd);
  CallWindowProcOf(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (top_level_shown && !(flags & SWP_NOACTIVATE)) ActivateTopLevel(hwnd);
  return true;
}

// Registering the same string gives the same number in every process, so the sender here and
// DefWindowProc in the owning process agree on it.
UINT RemoteShowMessage() {
  static const UINT message = RegisterWindowMessage(u"ce_RemoteShowWindow");
  return message;
}

}  // namespace ce::gwes

using namespace ce::gwes;

namespace {

struct DeferredPositions {
  std::vector<WINDOWPOS> positions;
};

}  // namespace

extern "C" {

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  bool local = false;
  {
    std::lock_guard lock(TreeMutex());
    local = FindLocked(hwnd, false) != nullptr;
  }
  // The server is asked only for handles that are not local, and after the lock is released. Size
  // and position arguments have no effect on such a window, and the result is still TRUE.
  if (!local && Server().DescribeRemote(ToId(hwnd))) {
    // Another process's window: only its place in the z-order can change from here (its band,
    // position and size belong to its own process).
    if (!(flags & SWP_NOZORDER)) {
      if (insert_after == HWND_BOTTOM) Server().PlaceTopLevel(ToId(hwnd), ZPlace::kBottom, 0);
      else if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST)
        Server().PlaceTopLevel(ToId(hwnd), ZPlace::kTop, 0);
      else Server().PlaceTopLevel(ToId(hwnd), ZPlace::kAfter, ToId(insert_after));
    }
    return TRUE;
  }
  return SetWindowPosition(hwnd, insert_after, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // This restacks without activating a window that is already visible, since SetWindowPosition
  // activates only one that becomes visible.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The handle is a pointer to a heap record. The caller holds it until EndDeferWindowPos frees it
// or a failed DeferWindowPos does. The count only reserves room, so more entries may follow.
HDWP BeginDeferWindowPos(int count) {
  if (count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto deferred = std::make_unique<DeferredPositions>();
  deferred->positions.reserve(static_cast<std::size_t>(count));
  return reinterpret_cast<HDWP>(deferred.release());
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    UINT flags) {
  // After a null result the earlier handle must not be used again; passing the null on is
  // harmless, as this call and EndDeferWindowPos both accept it.
  if (!info) return nullptr;
  auto* deferred = reinterpret_cast<DeferredPositions*>(info);
  if (!IsWindow(hwnd)) {
    delete deferred;  // the platform frees the record when an entry is invalid
    return nullptr;
  }
  deferred->positions.push_back(WINDOWPOS{hwnd, insert_after, x, y, cx, cy, flags});
  return info;
}

BOOL EndDeferWindowPos(HDWP info) {
  if (!info) return FALSE;
  std::unique_ptr<DeferredPositions> deferred(reinterpret_cast<DeferredPositions*>(info));
  BOOL ok = TRUE;
  // Entries are applied one by one in the order they were added. A failure does not stop the rest,
  // but it makes the result FALSE.
  for (const WINDOWPOS& p : deferred->positions)
    if (!SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags)) ok = FALSE;
  return ok;
}

// Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hwnd, int command) {
  bool was_visible = false;
  bool child = false;
  bool local = false;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    local = window != nullptr;
  }
  if (!local) {
    // Another process's window: its owner shows or hides it when the request arrives.
    const BOOL visible = IsWindowVisible(hwnd);
    if (IsWindow(hwnd)) PostMessage(hwnd, RemoteShowMessage(), static_cast<WPARAM>(command), 0);
    return visible;
  }
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return FALSE;
    was_visible = (window->style & WS_VISIBLE) != 0;
    child = !window->IsTopLevel();
  }
  // Minimizing is treated as hiding.
  const bool show = command != SW_HIDE && command != SW_MINIMIZE;
  // Nothing is sent when the visibility already matches, so showing a visible window neither
  // raises nor activates it.
  if (show == was_visible) return was_visible ? TRUE : FALSE;
  CallWindowProcOf(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  UINT flags = SWP_NOSIZE | SWP_NOMOVE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  const bool no_activate = child || !show || command == SW_SHOWNA ||
                           command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE;
  // Children, hidden windows and shows without activation keep their place in the z-order. A plain
  // show of a top-level window raises it and lets SetWindowPosition activate it.
  if (no_activate) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  SetWindowPosition(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
  if (!show) HiddenWindow(hwnd, true);
  return was_visible ? TRUE : FALSE;
}

// The local tree is tried before the server, and the lock is released in between. The desktop has
// no entry in the tree and is handled first.
BOOL IsWindow(HWND hwnd) {
  if (hwnd == GetDesktopWindow()) return TRUE;
  {
    std::lock_guard lock(TreeMutex());
    if (FindLocked(hwnd, false)) return TRUE;
  }
  return Server().DescribeRemote(ToId(hwnd)) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) return IsVisibleLocked(window) ? TRUE : FALSE;
  }
  const auto remote = Server().DescribeRemote(ToId(hwnd));
  return remote && remote->visible ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd, false);
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool was_disabled = false;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return FALSE;
    was_disabled = (window->style & WS_DISABLED) != 0;
    // Disabling an already disabled window compares true with true, so it returns TRUE and sends
    // no WM_ENABLE.
    if (was_disabled == !enable) return was_disabled ? TRUE : FALSE;
    if (enable) window->style &= ~WS_DISABLED;
    else window->style |= WS_DISABLED;
  }
  // This comes before WM_ENABLE, so the handler runs after the window has been told to give up
  // focus and capture.
  if (!enable) HiddenWindow(hwnd, false);  // a disabled window gives up focus and capture
  CallWindowProcOf(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (enable) EnabledWindow(hwnd);
  return was_disabled ? TRUE : FALSE;
}

// The result is in screen coordinates, also for a child, whose own rect is relative to its parent.
// Another process's window is answered from the server's record.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    const SIZE size = Server().ScreenSize();
    *rect = RECT{0, 0, size.cx, size.cy};
    return TRUE;
  }
  {
    std::lock_guard lock(TreeMutex());
    if (Window* window = FindLocked(hwnd, false)) {
      *rect = ScreenRectLocked(window);
      return TRUE;
    }
  }
  const auto remote = Server().DescribeRemote(ToId(hwnd));
  if (!remote) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = remote->rect;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  // The desktop's client area is the whole screen.
  if (hwnd == GetDesktopWindow()) return GetWindowRect(hwnd, rect);
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return FALSE;
  *rect = ClientRectLocked(window);
  return TRUE;
}

// Null or the desktop stands for the screen, with origin 0, 0. From a window at (100, 50) to one
// at (30, 20) the shift is 70, 30, so the point (5, 5) becomes (75, 35).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT from_origin{0, 0};
  POINT to_origin{0, 0};
  {
    std::lock_guard lock(TreeMutex());
    if (from && from != GetDesktopWindow()) {
      Window* window = FindLocked(from);
      if (!window) return 0;
      from_origin = ScreenOriginLocked(window);
    }
    if (to && to != GetDesktopWindow()) {
      Window* window = FindLocked(to);
      if (!window) return 0;
      to_origin = ScreenOriginLocked(window);
    }
  }
  const LONG dx = from_origin.x - to_origin.x;
  const LONG dy = from_origin.y - to_origin.y;
  // With null points nothing is changed, but the shift is still returned.
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Two windows with the same origin give a shift of zero, which is also the failure result, so
  // the error is cleared on success.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point || !IsWindow(hwnd)) return FALSE;
  // The null target means the screen, so the window's origin is added to the point.
  MapWindowPoints(hwnd, nullptr, point, 1);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point || !IsWindow(hwnd)) return FALSE;
  // With the screen as the source, the window's origin is subtracted.
  MapWindowPoints(nullptr, hwnd, point, 1);
  return TRUE;
}

}  // extern "C"
