// The rasterizer's context (target and clip) and its fills.
#include <algorithm>

#include "ce/display_kit.h"
#include "display/blit_geometry.h"
#include "display/pixel_surface.h"

namespace {

using ce::display::TargetClip;

// A null target gets an empty clip.
void SetWholeTarget(RasterContext* context, PixelSurface* target) {
  context->target = target;
  context->clip = target != nullptr ? target->Bounds() : RECT{0, 0, 0, 0};
}

// Row checks nothing, so r must already lie inside the target; callers pass rectangles limited by
// TargetClip.
void Fill(PixelSurface& target, const RECT& r, WORD colour) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (std::uint32_t* bits = target.PixmanBits()) {
    // The filler is a 32-bit word holding two pixels, so colour 0x1234 becomes 0x12341234.
    const std::uint32_t doubled = (static_cast<std::uint32_t>(colour) << 16) | colour;
    // pixman may decline the fill by returning false, and the row loop below then does the work.
    if (pixman_fill(bits, target.pitch() / 4, 16, r.left, r.top, width, height, doubled)) return;
  }
  for (int y = r.top; y < r.bottom; ++y) std::fill_n(target.Row(y) + r.left, width, colour);
}

}  // namespace

extern "C" {

void RasterInit(RasterContext* context, PixelSurface* target) {
  if (context != nullptr) SetWholeTarget(context, target);
}

// Any earlier clip is lost, even when the target is the same one, so a clip has to be set after
// the target.
void RasterSetTarget(RasterContext* context, PixelSurface* target) {
  if (context != nullptr) SetWholeTarget(context, target);
}

void RasterSetClip(RasterContext* context, const RECT* clip) {
  if (context == nullptr) return;
  if (clip == nullptr) {
    SetWholeTarget(context, context->target);
  } else {
    // The rectangle is copied as given, without being cut to the target; each fill passes it
    // through TargetClip when drawing.
    context->clip = *clip;
  }
}

void RasterFillRect(RasterContext* context, const RECT* rect, WORD colour) {
  if (context == nullptr || rect == nullptr) return;
  const auto clip = TargetClip(*context);
  if (!clip) return;
  if (const auto r = ce::display::Intersect(*rect, *clip)) Fill(*context->target, *r, colour);
}

void RasterFillRectCoords(RasterContext* context, int left, int top, int right, int bottom, WORD colour) {
  const RECT rect{left, top, right, bottom};
  RasterFillRect(context, &rect, colour);
}

// Only the clip is filled, so the whole target is cleared only while no smaller clip is set.
void RasterClear(RasterContext* context, WORD colour) {
  if (context == nullptr) return;
  if (const auto clip = TargetClip(*context)) Fill(*context->target, *clip, colour);
}

}  // extern "C"
