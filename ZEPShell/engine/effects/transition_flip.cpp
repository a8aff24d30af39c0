// The flip: the old page folds towards its centre line, its left edge lifting, until edge-on;
// then the new page unfolds from the centre. The turn speeds up the further it has turned.
#include <algorithm>
#include <cmath>

#include "engine/effects/page_transition.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_fold.h"
#include "engine/effects/transition_frame.h"
#include "engine/shell/shell_context.h"

namespace {

// The paths of one flip: A and B give each step's end points, P the columns between them.
struct FlipPaths {
  // Edge a keeps a lift of 0 in both halves of the flip, while edge b carries the lift. Both are
  // rebuilt for the second half.
  PointPath a;
  PointPath b;
  PointPath columns;
};

// The columns run from the lifted left edge b to the right edge a. On a 240-pixel display, step 50
// puts the edges near x = 50 and x = 190, and the page is squeezed to 240 - 2 * 50 = 140 columns
// to fill the space between.
void DrawFlipFoldStep(int step, int top, int bottom, const FoldGeometry& geometry, FlipPaths& paths,
                      FoldScratch& scratch, RasterContext* display, PixelSurface* oldCopy) {
  BuildPointPath(paths.b[step].x, paths.b[step].y, paths.a[step].x, paths.a[step].y, paths.columns);
  SqueezeInto(scratch, oldCopy, geometry.width - 2 * step, top, bottom);
  const int n = static_cast<int>(paths.columns.size());
  for (int g = 0; g < n; g += geometry.column) {
    DrawColumn(display, scratch, paths.columns[g], geometry.column, g, top, bottom);
  }
}

void DrawFlipUnfoldStep(int step, int top, int bottom, const FoldGeometry& geometry, FlipPaths& paths,
                        FoldScratch& scratch, RasterContext* display, PixelSurface* newCopy) {
  BuildPointPath(paths.b[step].x, paths.b[step].y, paths.a[step].x, paths.a[step].y, paths.columns);
  SqueezeInto(scratch, newCopy, 2 * step, top, bottom);
  const int n = static_cast<int>(paths.columns.size());
  for (int f = 0; f < n; f += geometry.column) {
    // Here the path runs from the right edge b to the left edge a, so the source is read from its
    // far end. Reading it at f would mirror the new page.
    DrawColumn(display, scratch, paths.columns[f], geometry.column, n - f - geometry.column, top, bottom);
  }
}

}  // namespace

void TransitionFlip(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const PixelSurfacePtr oldCopy = CopyPagePicture(oldPage);
  const PixelSurfacePtr newCopy = CopyPagePicture(newPage);
  FoldScratch scratch(*display);
  if (!oldCopy || !newCopy || !scratch) return;

  const FoldGeometry geometry = FoldGeometryFor(*display);
  const double turn = GetScreenMetrics().dpiX / 96.0 * 0.8;
  const int half = geometry.width / 2;
  FlipPaths paths;

  BuildPointPath(geometry.width, 0, 0, 0, paths.a);
  BuildPointPath(0, 0, half, geometry.lift, paths.b);
  // At 96 DPI and 240 pixels, e runs 1, 2, 3, 5, 9, 16, 28, 50, 90. The minimum of one column
  // keeps it moving while e * turn still rounds down to 0.
  for (int e = 1; e < half; e += std::max(static_cast<int>(std::floor(e * turn)), geometry.column)) {
    const DisplayFrame frame(*display);
    if (!frame) continue;
    // The narrowed, lifted columns leave part of the screen undrawn, and the clear keeps an
    // earlier picture from showing there. The bands have to be drawn after it.
    RasterClear(display, 0);
    DrawFlipFoldStep(e, top, bottom, geometry, paths, scratch, display, oldCopy.get());
    DrawTopBand(display, oldCopy.get(), top);
    DrawBottomBand(display, oldCopy.get(), bottom);
  }

  BuildPointPath(half, 0, 0, 0, paths.a);
  // The lift starts at its full height and falls to 0, so the page lies flat as its edges reach
  // the sides.
  BuildPointPath(half, geometry.lift, geometry.width, 0, paths.b);
  for (int n = 1; n < half; n += std::max(static_cast<int>(std::floor(n * turn)), 1)) {
    const DisplayFrame frame(*display);
    if (!frame) continue;
    RasterClear(display, 0);
    DrawFlipUnfoldStep(n, top, bottom, geometry, paths, scratch, display, newCopy.get());
    DrawIncomingTopBand(display, oldCopy.get(), newCopy.get(), top);
    DrawBottomBand(display, oldCopy.get(), bottom);
  }

  const DisplayFrame last(*display);
  if (last) DrawFoldLastFrame(display, oldCopy.get(), newCopy.get(), top, bottom);
}
