// The process's windows: the lock that guards them, lookup by handle, the tree's geometry and
// the bookkeeping that ties a window to its top-level surface and its thread's paint count.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "gwes/window/window.h"

namespace ce::gwes {

std::mutex& TreeMutex();
using TreeLock = std::unique_lock<std::mutex>;

// A live window of this process, or null (and ERROR_INVALID_WINDOW_HANDLE when `report`).
Window* FindLocked(HWND hwnd, bool report = true);
std::shared_ptr<Window> SharedLocked(const Window* window);
void AddWindowLocked(std::shared_ptr<Window> window);
void RemoveWindowLocked(Window* window);
std::vector<std::shared_ptr<Window>> WindowsOfThreadLocked(const ThreadQueue* queue);
std::vector<std::shared_ptr<Window>> AllWindowsLocked();

// Top-level windows of this process in z-order, topmost first.
std::vector<Window*> TopLevelsLocked();
Window* TopLevelOfLocked(Window* window);
// The client origin in screen coordinates, and in its top-level surface's coordinates.
POINT ScreenOriginLocked(const Window* window);
POINT SurfaceOriginLocked(const Window* window);
RECT ScreenRectLocked(const Window* window);
bool IsVisibleLocked(const Window* window);  // it and all its ancestors have WS_VISIBLE
// The window under a screen point: the topmost visible top-level window there, then its deepest
// visible, enabled child.
Window* WindowAtPointLocked(POINT screen_point);
bool IsDescendantLocked(const Window* ancestor, const Window* window);

// What of the window can be seen inside its top-level surface (surface coordinates): its rect
// cut by its ancestors, less the siblings above it when it or they clip siblings, less its
// children when it clips children (or `clip_children` asks for it).
Region VisibleRegionLocked(const Window* window, bool clip_children);

// Tells the server the top-level window's rect, visibility and surface.
void PublishTopLevelLocked(Window* window);

// Keeps the window's thread's paint_count in step with its update region; wakes the thread.
void UpdatePaintStateLocked(Window* window);

// Adds to the update region (client coordinates) and, unless the window clips its children,
// to its visible children's; `erase` asks for WM_ERASEBKGND.
void InvalidateLocked(Window* window, const Region& area, bool erase, bool all_children);
void ValidateLocked(Window* window, const Region& area, bool children);

// The first window of the thread, parents before children and in z-order, that should get
// WM_PAINT now (visible, redraw on, something to paint) and passes `filter`.
template <class Filter>
Window* FindPaintableLocked(const ThreadQueue* queue, Filter filter);
bool NeedsPaintLocked(const Window* window);

}  // namespace ce::gwes

#include "gwes/window/window_tree_paint.inl"
