/*
 * Derives the fold's sizes from the screen's density, squeezes a page into the scratch surface and
 * stretches slices of it onto the display; the squeeze has to come first, because DrawColumn reads
 * whatever SqueezeInto last left there.
 */
#include "engine/effects/transition_fold.h"

#include <algorithm>

#include "engine/effects/transition_frame.h"
#include "engine/shell/shell_context.h"

FoldGeometry FoldGeometryFor(const DisplaySurface& display) {
  const ScreenMetrics& metrics = GetScreenMetrics();
  // Both sizes are rounded to the nearest pixel: 192 DPI gives 2-pixel columns and a lift of 120.
  // The column loops advance by this width, so a 0 would keep them from ending.
  return FoldGeometry{display.Width(), std::max(1, (metrics.dpiX + 48) / 96), (metrics.dpiY * 60 + 48) / 96};
}

FoldScratch::FoldScratch(const DisplaySurface& display)
    : surface(PixelSurfaceCreate(display.Width(), display.Height())) {
  RasterInit(&context, surface.get());
}

// Scratch columns from width onwards keep what an earlier call drew.
void SqueezeInto(FoldScratch& scratch, PixelSurface* page, int width, int top, int bottom) {
  const RECT dest{0, top, width, bottom};
  const RECT source{0, top, PixelSurfaceGetWidth(page), bottom};
  RasterBlitStretched(&scratch.context, &dest, page, &source);
}

void DrawColumn(RasterContext* display, FoldScratch& scratch, const PathPoint& point, int column, int sourceX,
                int top, int bottom) {
  // With top 26, bottom 294 and a lift of 20, the 268 source rows shrink into rows 46 to 274.
  const RECT dest{point.x, top + point.y, point.x + column, bottom - point.y};
  const RECT source{sourceX, top, sourceX + column, bottom};
  RasterBlitStretched(display, &dest, scratch.surface.get(), &source);
}

void DrawIncomingTopBand(RasterContext* display, PixelSurface* oldCopy, PixelSurface* newCopy, int top) {
  if (top == 0) return;
  const int taskBar = GetScreenMetrics().workAreaTop;
  int from = 0;
  // When the band starts within the task bar's rows, the new page supplies everything above it.
  if (top >= taskBar) {
    DrawRows(display, oldCopy, 0, taskBar, 0, 0);
    from = taskBar;
  }
  DrawRows(display, newCopy, from, top, 0, from);
}

void DrawFoldLastFrame(RasterContext* display, PixelSurface* oldCopy, PixelSurface* newCopy, int top, int bottom) {
  DrawRows(display, newCopy, top, bottom, 0, top);
  DrawTopBand(display, newCopy, top);
  DrawBottomBand(display, oldCopy, bottom);
}
