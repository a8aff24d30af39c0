// The flow: the old page swings into one side edge, its far edge lifting as it goes; then the new
// page swings out of the other edge. Both move a constant step per frame.
#include <algorithm>

#include "engine/effects/page_transition.h"
#include "engine/effects/screen_effects.h"
#include "engine/effects/transition_fold.h"
#include "engine/effects/transition_frame.h"
#include "engine/shell/shell_context.h"

namespace {

// Pixels per frame: 12 at 96 DPI, scaled with the density, except that a 192-DPI screen has
// always stepped 36.
int FlowStep(int dpiX) {
  // The formula below would give (192 * 12 + 48) / 96 = 24 here.
  if (dpiX == 192) return 36;
  // Under 4 DPI the division gives 0, and the minimum of 1 keeps the frame loops advancing.
  return std::max(1, (dpiX * 12 + 48) / 96);
}

struct FlowPaths {
  // The page's moving edge, indexed by step. The other edge stays at edgeX for the whole half.
  PointPath b;
  PointPath columns;
};

// Fits the old page between its moving edge and the fixed edgeX. Going left on a 240-pixel
// display, step 61 puts the moving edge near x = 179, and the page is squeezed to 240 - 61 = 179
// columns.
void DrawFlowOutStep(int step, int top, int bottom, const FoldGeometry& geometry, FlowPaths& paths,
                     FoldScratch& scratch, RasterContext* display, PixelSurface* oldCopy, int edgeX) {
  const int pageWidth = PixelSurfaceGetWidth(oldCopy);
  // A copy narrower than the display runs out of columns before the loop ends, and the squeeze
  // width must stay above 0.
  if (step >= pageWidth) return;
  BuildPointPath(paths.b[step].x, paths.b[step].y, edgeX, 0, paths.columns);
  SqueezeInto(scratch, oldCopy, pageWidth - step, top, bottom);
  const int n = static_cast<int>(paths.columns.size());
  for (int g = 0; g < n; g += geometry.column) {
    // Towards the right edge the path runs left to right, so g is also the source column. Towards
    // x = 0 it runs right to left, and the source is read from its far end so that the page is not
    // mirrored.
    const int sourceX = edgeX != 0 ? g : n - g - geometry.column;
    DrawColumn(display, scratch, paths.columns[g], geometry.column, sourceX, top, bottom);
  }
}

void DrawFlowInStep(int step, int top, int bottom, const FoldGeometry& geometry, FlowPaths& paths,
                    FoldScratch& scratch, RasterContext* display, PixelSurface* newCopy, int edgeX) {
  const int pageWidth = PixelSurfaceGetWidth(newCopy);
  if (step >= pageWidth) return;
  BuildPointPath(paths.b[step].x, paths.b[step].y, edgeX, 0, paths.columns);
  const int n = static_cast<int>(paths.columns.size());
  // Squeezed to the path's own point count, so that an index into the path is also a column of the
  // scratch.
  SqueezeInto(scratch, newCopy, n, top, bottom);
  for (int f = n - 1; f >= 0; f -= geometry.column) {
    const int sourceX = edgeX == pageWidth ? f : n - f - geometry.column;
    DrawColumn(display, scratch, paths.columns[f], geometry.column, sourceX, top, bottom);
  }
}

}  // namespace

void TransitionFlow(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool leftward) {
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  const PixelSurfacePtr oldCopy = CopyPagePicture(oldPage);
  const PixelSurfacePtr newCopy = CopyPagePicture(newPage);
  FoldScratch scratch(*display);
  if (!oldCopy || !newCopy || !scratch) return;

  const FoldGeometry geometry = FoldGeometryFor(*display);
  const int w = geometry.width;
  const int step = FlowStep(GetScreenMetrics().dpiX);
  FlowPaths paths;

  int edge = leftward ? 0 : w;
  if (leftward) {
    BuildPointPath(w, 0, 0, geometry.lift, paths.b);
  } else {
    BuildPointPath(0, 0, w, geometry.lift, paths.b);
  }
  // With 240 pixels and a step of 12, h runs 1, 13, 25 and so on to 229, which makes 20 frames for
  // this half.
  for (int h = 1; h < w; h += step) {
    const DisplayFrame frame(*display);
    // The continue still adds the step, so a refused lock costs one frame and cannot stall the
    // loop.
    if (!frame) continue;
    RasterClear(display, 0);
    DrawFlowOutStep(h, top, bottom, geometry, paths, scratch, display, oldCopy.get(), edge);
    DrawTopBand(display, oldCopy.get(), top);
    DrawBottomBand(display, oldCopy.get(), bottom);
  }

  edge = leftward ? w : 0;
  if (leftward) {
    // The lift now shrinks as the moving edge crosses the screen, so the new page arrives flat.
    BuildPointPath(w, geometry.lift, 0, 0, paths.b);
  } else {
    BuildPointPath(0, geometry.lift, w, 0, paths.b);
  }
  for (int k = 1; k < w; k += step) {
    const DisplayFrame frame(*display);
    if (!frame) continue;
    RasterClear(display, 0);
    DrawFlowInStep(k, top, bottom, geometry, paths, scratch, display, newCopy.get(), edge);
    DrawIncomingTopBand(display, oldCopy.get(), newCopy.get(), top);
    DrawBottomBand(display, oldCopy.get(), bottom);
  }

  const DisplayFrame last(*display);
  if (last) DrawFoldLastFrame(display, oldCopy.get(), newCopy.get(), top, bottom);
}
