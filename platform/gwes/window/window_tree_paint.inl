// Template part of window_tree.h.
#pragma once

namespace ce::gwes {

namespace detail {
template <class Filter>
Window* FindPaintableIn(Window* window, const ThreadQueue* queue, Filter& filter) {
  if (!(window->style & WS_VISIBLE) || !window->redraw) return nullptr;
  if (window->queue.get() == queue && NeedsPaintLocked(window) && filter(window)) return window;
  for (Window* child : window->children)
    if (Window* found = FindPaintableIn(child, queue, filter)) return found;
  return nullptr;
}
}  // namespace detail

template <class Filter>
Window* FindPaintableLocked(const ThreadQueue* queue, Filter filter) {
  for (Window* top : TopLevelsLocked())
    if (Window* found = detail::FindPaintableIn(top, queue, filter)) return found;
  return nullptr;
}

}  // namespace ce::gwes
