/*
 * Makes the page copies that a transition draws from frame after frame, and blits full-width
 * ranges of rows out of them.
 */
#include "engine/effects/transition_frame.h"

#include "engine/effects/screen_effects.h"

PixelSurfacePtr CopyPagePicture(PixelSurface* picture) {
  if (!picture) return nullptr;
  PixelSurfacePtr copy(PixelSurfaceCreate(PixelSurfaceGetWidth(picture), PixelSurfaceGetHeight(picture)));
  if (!copy) return nullptr;
  RasterContext context{};
  RasterInit(&context, copy.get());
  RasterBlit(&context, 0, 0, picture, nullptr);
  // This follows the blit, which would otherwise cover the tab bar.
  DrawTabBarOntoPicture(copy.get());
  return copy;
}

void DrawRows(RasterContext* context, PixelSurface* copy, int from, int to, int x, int y) {
  if (from >= to) return;
  const RECT rows{0, from, PixelSurfaceGetWidth(copy), to};
  RasterBlit(context, x, y, copy, &rows);
}

void DrawTopBand(RasterContext* context, PixelSurface* copy, int top) {
  if (top != 0) DrawRows(context, copy, 0, top, 0, 0);
}

void DrawBottomBand(RasterContext* context, PixelSurface* copy, int bottom) {
  // The band ends at the copy's own height, which need not be the display's.
  const int height = PixelSurfaceGetHeight(copy);
  if (bottom != height) DrawRows(context, copy, bottom, height, 0, bottom);
}
