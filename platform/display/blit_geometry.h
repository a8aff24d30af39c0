// Where a blit lands once clipped: rectangles of the rasterizer reduced to the pixels that are
// both read from inside the source and written inside the clip.
#pragma once

#include <optional>

#include "ce/display_kit.h"

namespace ce::display {

struct BlitSpan {
  int dst_x;
  int dst_y;
  int src_x;
  int src_y;
  int width;
  int height;
};

// The context's clip within its target's bounds; nullopt without a target or pixels, or when empty.
std::optional<RECT> TargetClip(const RasterContext& context);

std::optional<RECT> Intersect(const RECT& a, const RECT& b);

// The source rectangle (null: all of `source_bounds`) drawn with its top left at (x, y), cut to
// the source bounds and the clip. Arithmetic is 64-bit, so far-away coordinates cannot overflow.
std::optional<BlitSpan> ClipBlit(const RECT& clip, long long x, long long y, const RECT& source_bounds,
                                 const RECT* source_rect);

}  // namespace ce::display
