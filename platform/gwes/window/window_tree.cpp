/*
 * Holds the process's windows in one map from id to shared pointer, and derives geometry,
 * visibility and paint state from the parent and child links between them. Functions with names
 * ending in Locked take no lock themselves: the caller must already hold TreeMutex, which is not
 * recursive. Invalidating and validating change a window's update region, then pass through
 * UpdatePaintStateLocked, which turns the result into its thread's paint count. Top-level state
 * goes out to the server as a whole snapshot, and the z-order comes back from there.
 */
#include "gwes/window/window_tree.h"

#include <algorithm>
#include <unordered_map>

#include "ce/errors.h"
#include "gwes/message/thread_queue.h"
#include "gwes/server/window_server.h"

namespace ce::gwes {
namespace {

// Never deleted, so the map stays usable while static objects are destroyed at exit.
std::unordered_map<DWORD, std::shared_ptr<Window>>& Windows() {
  static auto* windows = new std::unordered_map<DWORD, std::shared_ptr<Window>>;
  return *windows;
}

}  // namespace

std::mutex& TreeMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

Window* FindLocked(HWND hwnd, bool report) {
  auto& windows = Windows();
  const auto it = windows.find(ToId(hwnd));
  // A window marked destroyed counts as missing here even while the map still holds it;
  // SharedLocked still finds it.
  if (it == windows.end() || it->second->destroyed) {
    if (report) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

std::shared_ptr<Window> SharedLocked(const Window* window) {
  auto& windows = Windows();
  const auto it = windows.find(window->id);
  return it == windows.end() ? nullptr : it->second;
}

void AddWindowLocked(std::shared_ptr<Window> window) {
  const DWORD id = window->id;
  // emplace does not overwrite: with an id already present, the earlier window stays.
  Windows().emplace(id, std::move(window));
}

// Drops only the map's reference; the object lives on while another shared pointer holds it.
void RemoveWindowLocked(Window* window) { Windows().erase(window->id); }

// The shared pointers keep the windows alive after the caller releases the lock. Their order is
// the map's, not the z-order.
std::vector<std::shared_ptr<Window>> WindowsOfThreadLocked(const ThreadQueue* queue) {
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& [id, window] : Windows())
    if (window->queue.get() == queue && !window->destroyed) result.push_back(window);
  return result;
}

std::vector<std::shared_ptr<Window>> AllWindowsLocked() {
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& [id, window] : Windows())
    if (!window->destroyed) result.push_back(window);
  return result;
}

std::vector<Window*> TopLevelsLocked() {
  std::vector<Window*> result;
  // The server's order spans processes, so ids that are not found here are skipped without
  // touching the last error.
  for (const DWORD id : Server().TopLevelZOrder())
    if (Window* window = FindLocked(ToHwnd(id), false)) result.push_back(window);
  return result;
}

Window* TopLevelOfLocked(Window* window) {
  while (window->parent) window = window->parent;
  return window;
}

// Sums the offsets up to and including the top-level window. With a top-level window at (100,50)
// and a child at (10,20), the child's origin is (110,70), while SurfaceOriginLocked gives (10,20).
POINT ScreenOriginLocked(const Window* window) {
  POINT origin{0, 0};
  for (; window; window = window->parent) {
    origin.x += window->rect.left;
    origin.y += window->rect.top;
  }
  return origin;
}

POINT SurfaceOriginLocked(const Window* window) {
  POINT origin{0, 0};
  for (; window->parent; window = window->parent) {
    origin.x += window->rect.left;
    origin.y += window->rect.top;
  }
  return origin;
}

RECT ScreenRectLocked(const Window* window) {
  const POINT origin = ScreenOriginLocked(window);
  return RECT{origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
}

bool IsVisibleLocked(const Window* window) {
  for (; window; window = window->parent)
    if (!(window->style & WS_VISIBLE)) return false;
  return true;
}

bool IsDescendantLocked(const Window* ancestor, const Window* window) {
  // Starts at the parent, so a window is not its own descendant.
  for (window = window ? window->parent : nullptr; window; window = window->parent)
    if (window == ancestor) return true;
  return false;
}

Region VisibleRegionLocked(const Window* window, bool clip_children) {
  const POINT origin = SurfaceOriginLocked(window);
  Region visible(RECT{origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()});
  // Each step up cuts the region by one more ancestor and tests that level's own style, so
  // siblings of an ancestor can hide the window too.
  for (const Window* child = window; child->parent; child = child->parent) {
    const Window* parent = child->parent;
    const POINT parent_origin = SurfaceOriginLocked(parent);
    visible.Intersect(RECT{parent_origin.x, parent_origin.y, parent_origin.x + parent->Width(),
                           parent_origin.y + parent->Height()});
    // Siblings above this one hide it where it clips siblings.
    if (child->style & WS_CLIPSIBLINGS) {
      // Children are listed topmost first, so only those before this one cover it. If A spans x 0
      // to 50 above B at 25 to 100, B keeps 50 to 100.
      for (const Window* sibling : parent->children) {
        if (sibling == child) break;
        if (sibling->style & WS_VISIBLE)
          visible.Subtract(OffsetRectBy(sibling->rect, parent_origin.x, parent_origin.y));
      }
    }
  }
  if (clip_children || (window->style & WS_CLIPCHILDREN)) {
    for (const Window* child : window->children)
      if (child->style & WS_VISIBLE) visible.Subtract(OffsetRectBy(child->rect, origin.x, origin.y));
  }
  return visible;
}

void PublishTopLevelLocked(Window* window) {
  if (!window->IsTopLevel()) return;
  TopLevelState state;
  state.rect = window->rect;
  state.visible = (window->style & WS_VISIBLE) != 0;
  state.topmost = (window->ex_style & WS_EX_TOPMOST) != 0;
  state.surface = window->surface;
  state.thread_id = window->queue ? window->queue->thread_id() : 0;
  state.style = window->style;
  state.ex_style = window->ex_style;
  state.owner = window->OwnerId();
  state.class_name = window->cls->name;
  state.title = window->text;
  Server().UpdateTopLevel(window->id, state);
}

bool NeedsPaintLocked(const Window* window) {
  return !window->update.Empty() || window->internal_paint;
}

void UpdatePaintStateLocked(Window* window) {
  // Counting a destroyed window as needing nothing lets a call after it is marked take it out of
  // the count.
  const bool needs = NeedsPaintLocked(window) && !window->destroyed;
  // The flag records whether this window is already in the count, so repeated invalidation adds it
  // once and wakes the thread once.
  if (needs == window->counted_for_paint) return;
  window->counted_for_paint = needs;
  ThreadQueue& queue = *window->queue;
  queue.paint_count += needs ? 1 : -1;
  if (needs) queue.Wake(QS_PAINT);
}

void InvalidateLocked(Window* window, const Region& area, bool erase, bool all_children) {
  Region part = area;
  part.Intersect(RECT{0, 0, window->Width(), window->Height()});
  // Also ends the recursion for children the area does not reach.
  if (part.Empty()) return;
  window->update.Union(part);
  if (erase) window->erase_pending = true;
  UpdatePaintStateLocked(window);
  if ((window->style & WS_CLIPCHILDREN) && !all_children) return;
  for (Window* child : window->children) {
    if (!(child->style & WS_VISIBLE)) continue;
    Region child_part = part;
    // Moves the area into the child's coordinates: (30,30)-(60,60) becomes (10,20)-(40,50) for a
    // child at (20,10).
    child_part.Translate(-child->rect.left, -child->rect.top);
    InvalidateLocked(child, child_part, erase, all_children);
  }
}

void ValidateLocked(Window* window, const Region& area, bool children) {
  window->update.Subtract(area);
  // A pending erase or internal paint survives a partial validation and is dropped only when
  // nothing is left to update.
  if (window->update.Empty()) {
    window->erase_pending = false;
    window->internal_paint = false;
  }
  UpdatePaintStateLocked(window);
  if (!children) return;
  // Hidden children are validated too, unlike in InvalidateLocked.
  for (Window* child : window->children) {
    Region child_part = area;
    child_part.Translate(-child->rect.left, -child->rect.top);
    ValidateLocked(child, child_part, true);
  }
}

}  // namespace ce::gwes
