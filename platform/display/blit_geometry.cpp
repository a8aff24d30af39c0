/*
 * Reduces a blit to the pixels that can really be copied. ClipBlit first cuts the requested source
 * to the source's bounds, then cuts the destination to the clip, moving the other side along at
 * each step so that source and destination pixels stay paired. An empty result at either step is
 * nullopt, so callers get no zero-sized spans.
 */
#include "display/blit_geometry.h"

#include <algorithm>

#include "display/pixel_surface.h"

namespace ce::display {

// Right and bottom edges are exclusive, so rectangles that only touch do not intersect: 0 to 10
// and 10 to 20 give left = right = 10.
std::optional<RECT> Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return std::nullopt;
  return r;
}

std::optional<RECT> TargetClip(const RasterContext& context) {
  if (context.target == nullptr || !context.target->HasPixels()) return std::nullopt;
  return Intersect(context.clip, context.target->Bounds());
}

std::optional<BlitSpan> ClipBlit(const RECT& clip, long long x, long long y, const RECT& source_bounds,
                                 const RECT* source_rect) {
  const RECT wanted = source_rect != nullptr ? *source_rect : source_bounds;
  const auto src = Intersect(wanted, source_bounds);
  if (!src) return std::nullopt;
  // Cutting the source at its left or top moves the destination by as much.
  x += src->left - static_cast<long long>(wanted.left);
  y += src->top - static_cast<long long>(wanted.top);
  long long left = x, top = y;
  long long right = x + (src->right - src->left), bottom = y + (src->bottom - src->top);
  long long sx = src->left, sy = src->top;
  // Cutting the destination skips as many source pixels. A 10-wide source at x = -5 with a clip
  // from 0 to 100 gives sx = 5, left = 0 and a width of 5.
  if (left < clip.left) {
    sx += clip.left - left;
    left = clip.left;
  }
  if (top < clip.top) {
    sy += clip.top - top;
    top = clip.top;
  }
  right = std::min<long long>(right, clip.right);
  bottom = std::min<long long>(bottom, clip.bottom);
  if (left >= right || top >= bottom) return std::nullopt;
  return BlitSpan{static_cast<int>(left), static_cast<int>(top), static_cast<int>(sx), static_cast<int>(sy),
                  static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

}  // namespace ce::display
