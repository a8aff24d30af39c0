// The slides: both pages move together by an offset that accelerates by about a fifth of itself
// per frame (scaled by the screen's density).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/effects/page_transition.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_frame.h"
#include "engine/shell/shell_context.h"

namespace {

enum class Axis { Horizontal, Vertical };

// v is the distance travelled, and direction turns it into a signed offset. Moving left on a
// 240-pixel screen, v = 60 puts the old page at x = -60 and the new one at (60 - 240) * -1 = 180,
// just where the old one ends.
void Slide(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool towardsOrigin, Axis axis) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const PixelSurfacePtr oldCopy = CopyPagePicture(oldPage);
  const PixelSurfacePtr newCopy = CopyPagePicture(newPage);
  if (!oldCopy || !newCopy) return;

  const int dpiX = GetScreenMetrics().dpiX;
  const int direction = towardsOrigin ? -1 : 1;
  // The share of v added per frame: about 0.2 at 96 DPI, where v = 62 moves on by 12 to 74, and
  // about 0.4 at 192 DPI.
  const double acceleration = dpiX * (1.0 / 96) * 0.2;
  const int limit = axis == Axis::Horizontal ? display->Width() : display->Height();
  const int oldWidth = PixelSurfaceGetWidth(oldCopy.get());
  const int oldHeight = PixelSurfaceGetHeight(oldCopy.get());
  const RECT oldBand{0, top, oldWidth, bottom};
  const RECT newBand{0, top, PixelSurfaceGetWidth(newCopy.get()), bottom};

  // At least one pixel per frame, whatever density the screen reports.
  for (int v = std::max(1, (dpiX + 48) / 96); v < limit;
       v += std::max(1, static_cast<int>(std::floor(std::abs(v) * acceleration)))) {
    const DisplayFrame frame(*display);
    if (!frame) continue;
    if (axis == Axis::Horizontal) {
      RasterBlit(display, v * direction, top, oldCopy.get(), &oldBand);
      RasterBlit(display, (v - oldWidth) * direction, top, newCopy.get(), &newBand);
    } else {
      RasterBlit(display, 0, top + v * direction, oldCopy.get(), &oldBand);
      RasterBlit(display, 0, top + (v - oldHeight) * direction, newCopy.get(), &newBand);
    }
    // Drawn after the pages, because a vertical slide carries them across the rows above and below
    // the band, and these two calls cover those rows again.
    DrawTopBand(display, oldCopy.get(), top);
    DrawBottomBand(display, oldCopy.get(), bottom);
  }

  // The loop ends before v is drawn at the limit, so the new page at rest needs a frame of its
  // own. It is presented when last goes out of scope.
  const DisplayFrame last(*display);
  if (!last) return;
  RasterBlit(display, 0, top, newCopy.get(), &newBand);
  DrawTopBand(display, oldCopy.get(), top);
  DrawBottomBand(display, oldCopy.get(), bottom);
}

}  // namespace

void TransitionSlideHorizontal(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool leftward) {
  Slide(oldPage, newPage, top, bottom, leftward, Axis::Horizontal);
}

void TransitionSlideVertical(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool upward) {
  Slide(oldPage, newPage, top, bottom, upward, Axis::Vertical);
}
