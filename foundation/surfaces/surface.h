// Surface: a drawing target for GDI drawing, a device context plus the rectangle its painters must
// cover. Either it wraps a caller's context, or it owns a memory context with a bitmap of its size.
#pragma once

#include <memory>

#include <windows.h>

#include "foundation/handles/gdi_handles.h"

class Surface {
 public:
  // Wraps `dc`; the context is left alone when the surface goes.
  Surface(HDC dc, const RECT& rect);
  // A memory context with a screen-compatible bitmap of the rectangle's size; rect = (0, 0, w, h).
  explicit Surface(const RECT& rect);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  virtual ~Surface();

  void FillRect(const RECT& area, const COLORREF& color);
  // Copies the part of `bitmap` at (sourceX, sourceY) to (x, y).
  void DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY);
  void DrawRectangle(const RECT& area, const COLORREF& penColor, const COLORREF& brushColor);
  // A two-point polyline: the end point itself is not painted.
  void DrawLine(int x1, int y1, int x2, int y2, const COLORREF& color, int penWidth);

  HDC dc = nullptr;
  RECT rect{};
  bool owns = false;

 private:
  foundation::UniqueMemoryDC memory_;
  foundation::UniqueBitmap bitmap_;
  HGDIOBJ previousBitmap_ = nullptr;
};

std::unique_ptr<Surface> CreateSurface(const RECT& rect);
std::unique_ptr<Surface> CreateSurfaceForDC(HDC dc, const RECT& rect);
// A painter's work surface kept from paint to paint: `kept` itself while it is width x height,
// else a new one of that size in its place.
Surface& KeptSurface(std::unique_ptr<Surface>& kept, int width, int height);
inline void DeleteSurface(std::unique_ptr<Surface> surface) { surface.reset(); }
