// The stretched blit: a source rectangle scaled into a destination rectangle, nearest pixel.
//
// Destination column i of a rectangle dw wide samples source column
//   left + floor(((2i + 1) * sw - 1) / (2 * dw))
// that is the source pixel under the column's centre, the lower one when the centre falls exactly
// on a boundary between two; rows likewise. pixman's nearest filter picks the same pixels, so
// plain copies go to pixman and keyed ones (or sources partly outside their surface) to our loop.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ce/display_kit.h"
#include "display/blit_geometry.h"
#include "display/pixel_ops.h"
#include "display/pixel_surface.h"

namespace {

using ce::display::Pixel;

// Beyond this pixman's 16.16 fixed-point coordinates would overflow.
constexpr long kPixmanLimit = 16384;

// 128-bit, since far-away rectangles of 32-bit coordinates would overflow 64 bits here.
long long Sample(long long i, long long source_size, long long dest_size) {
  return static_cast<long long>((static_cast<__int128>(2 * i + 1) * source_size - 1) / (2 * static_cast<__int128>(dest_size)));
}

bool Small(const RECT& r) {
  return std::labs(r.left) <= kPixmanLimit && std::labs(r.right) <= kPixmanLimit &&
         std::labs(r.top) <= kPixmanLimit && std::labs(r.bottom) <= kPixmanLimit;
}

bool StretchWithPixman(PixelSurface& target, PixelSurface& source, const RECT& dest, const RECT& src,
                       const RECT& visible) {
  if (&target == &source || !Small(dest)) return false;
  pixman_image_t* from = source.PixmanImage();
  pixman_image_t* to = target.PixmanImage();
  if (from == nullptr || to == nullptr) return false;
  const double sx = static_cast<double>(src.right - src.left) / (dest.right - dest.left);
  const double sy = static_cast<double>(src.bottom - src.top) / (dest.bottom - dest.top);
  // Maps destination coordinates onto source coordinates.
  pixman_transform_t transform{{{pixman_double_to_fixed(sx), 0, pixman_double_to_fixed(src.left - dest.left * sx)},
                                {0, pixman_double_to_fixed(sy), pixman_double_to_fixed(src.top - dest.top * sy)},
                                {0, 0, pixman_fixed_1}}};
  if (!pixman_image_set_transform(from, &transform)) return false;
  pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
  pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, visible.left, visible.top, 0, 0, visible.left,
                           visible.top, visible.right - visible.left, visible.bottom - visible.top);
  return true;
}

void StretchWithLoop(PixelSurface& target, const PixelSurface& source, const RECT& dest, const RECT& src,
                     const RECT& visible) {
  const long long sw = static_cast<long long>(src.right) - src.left;
  const long long sh = static_cast<long long>(src.bottom) - src.top;
  const long long dw = static_cast<long long>(dest.right) - dest.left;
  const long long dh = static_cast<long long>(dest.bottom) - dest.top;
  const int width = visible.right - visible.left;
  // Source column of each visible column; the table is kept from blit to blit. Columns map in
  // order, so those falling outside the source are at the ends and are cut off.
  thread_local std::vector<int> columns;
  if (columns.size() < static_cast<std::size_t>(width)) columns.resize(width);
  int first = 0, end = 0;
  for (int i = 0; i < width; ++i) {
    const long long c = src.left + Sample(visible.left + i - static_cast<long long>(dest.left), sw, dw);
    if (c < 0) {
      first = i + 1;
    } else if (c < source.width()) {
      columns[i] = static_cast<int>(c);
      end = i + 1;
    }
  }
  if (first >= end) return;
  // Each source row is gathered once into a scratch row, which the target rows that repeat it
  // (every other row of a doubling) then take with a vectorised copy. The scratch also keeps a
  // stretch within one surface from reading what its own row wrote.
  const int run = end - first;
  thread_local std::vector<Pixel> gathered;
  if (gathered.size() < static_cast<std::size_t>(run)) gathered.resize(run);
  const auto key = source.colour_key();
  long long last_row = -1;
  for (int y = visible.top; y < visible.bottom; ++y) {
    const long long r = src.top + Sample(y - static_cast<long long>(dest.top), sh, dh);
    if (r < 0 || r >= source.height()) continue;
    if (r != last_row) {
      ce::display::GatherRow(gathered.data(), source.Row(static_cast<int>(r)), columns.data() + first, run);
      last_row = r;
    }
    Pixel* to = target.Row(y) + visible.left + first;
    if (key) {
      ce::display::KeyedRow(to, gathered.data(), run, *key);
    } else {
      std::memcpy(to, gathered.data(), static_cast<std::size_t>(run) * sizeof(Pixel));
    }
  }
}

}  // namespace

extern "C" {

void RasterBlitStretched(RasterContext* context, const RECT* dest_rect, PixelSurface* source,
                         const RECT* source_rect) {
  if (context == nullptr || dest_rect == nullptr || source == nullptr || !source->HasPixels()) return;
  const RECT src = source_rect != nullptr ? *source_rect : source->Bounds();
  const RECT dest = *dest_rect;
  if (src.right <= src.left || src.bottom <= src.top || dest.right <= dest.left || dest.bottom <= dest.top) return;
  const auto clip = ce::display::TargetClip(*context);
  if (!clip) return;
  const auto visible = ce::display::Intersect(dest, *clip);
  if (!visible) return;
  const auto inside = ce::display::Intersect(src, source->Bounds());
  const bool whole_source = inside && inside->left == src.left && inside->top == src.top &&
                            inside->right == src.right && inside->bottom == src.bottom;
  if (!source->colour_key() && whole_source && StretchWithPixman(*context->target, *source, dest, src, *visible)) {
    return;
  }
  StretchWithLoop(*context->target, *source, dest, src, *visible);
}

}  // extern "C"
