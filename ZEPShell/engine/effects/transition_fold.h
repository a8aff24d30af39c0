// What the flip and the flow share: a page squeezed into a scratch surface once per frame and
// drawn back column by column along a point path, each column shortened at the top and bottom by
// its point's lift.
#pragma once

#include <ce/display_kit.h>

#include "engine/effects/point_path.h"
#include "foundation/surfaces/display_surface.h"

struct FoldGeometry {
  int width;   // the display's width
  int column;  // pixels per drawn column, at least 1
  int lift;    // the most rows a column loses at the top and at the bottom
};

FoldGeometry FoldGeometryFor(const DisplaySurface& display);

// The scratch surface of the display's size and its raster context.
struct FoldScratch {
  PixelSurfacePtr surface;
  RasterContext context{};
  explicit FoldScratch(const DisplaySurface& display);
  explicit operator bool() const { return surface != nullptr; }
};

// The band rows [top, bottom) of `page` squeezed into the scratch's columns [0, width).
void SqueezeInto(FoldScratch& scratch, PixelSurface* page, int width, int top, int bottom);
// Scratch columns [sourceX, sourceX + column) of the band drawn at the point: from x = point.x,
// rows top + point.y to bottom - point.y.
void DrawColumn(RasterContext* display, FoldScratch& scratch, const PathPoint& point, int column, int sourceX,
                int top, int bottom);

// The rows above the band while the new page comes in: the task bar's rows from the old page,
// the rows between it and the band from the new one.
void DrawIncomingTopBand(RasterContext* display, PixelSurface* oldCopy, PixelSurface* newCopy, int top);
// The end state: the new page's band and top band, the old page's bottom band.
void DrawFoldLastFrame(RasterContext* display, PixelSurface* oldCopy, PixelSurface* newCopy, int top, int bottom);
