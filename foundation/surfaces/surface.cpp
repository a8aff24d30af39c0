/*
 * Implements a GDI drawing target that either borrows a context or owns a memory context with its
 * bitmap. The drawing calls make their pens and brushes for one call and work on `dc` alike in
 * both cases.
 */
#include "foundation/surfaces/surface.h"

#include <new>

using foundation::SelectedObject;
using foundation::UniqueBrush;
using foundation::UniquePen;

Surface::Surface(HDC wrapped, const RECT& area) : dc(wrapped), rect(area) {}

// Only the size of the area is kept: (10, 20, 110, 70) gives rect (0, 0, 100, 50).
Surface::Surface(const RECT& area) : rect{0, 0, area.right - area.left, area.bottom - area.top}, owns(true) {
  const foundation::ScreenDC screen;
  memory_.reset(CreateCompatibleDC(screen.get()));
  // Made from the screen's context, since a new memory context holds a monochrome bitmap and would
  // give a monochrome one.
  bitmap_.reset(CreateCompatibleBitmap(screen.get(), rect.right, rect.bottom));
  dc = memory_.get();
  if (dc && bitmap_) previousBitmap_ = SelectObject(dc, bitmap_.get());
}

Surface::~Surface() {
  if (owns && previousBitmap_) SelectObject(dc, previousBitmap_);
}

void Surface::FillRect(const RECT& area, const COLORREF& color) {
  const UniqueBrush brush(CreateSolidBrush(color));
  ::FillRect(dc, &area, brush.get());
}

void Surface::DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY) {
  const foundation::BitmapContext source(bitmap, dc);
  BitBlt(dc, x, y, width, height, source.get(), sourceX, sourceY, SRCCOPY);
}

void Surface::DrawRectangle(const RECT& area, const COLORREF& penColor, const COLORREF& brushColor) {
  const UniquePen pen(CreatePen(PS_SOLID, 1, penColor));
  const UniqueBrush brush(CreateSolidBrush(brushColor));
  // Declared after the pen and brush, the selections are destroyed before them.
  const SelectedObject selectedPen(dc, pen.get());
  const SelectedObject selectedBrush(dc, brush.get());
  Rectangle(dc, area.left, area.top, area.right, area.bottom);
}

void Surface::DrawLine(int x1, int y1, int x2, int y2, const COLORREF& color, int penWidth) {
  const UniquePen pen(CreatePen(PS_SOLID, penWidth, color));
  const SelectedObject selected(dc, pen.get());
  const POINT points[] = {{x1, y1}, {x2, y2}};
  Polyline(dc, points, 2);
}

Surface& KeptSurface(std::unique_ptr<Surface>& kept, int width, int height) {
  // An owned surface starts at (0, 0), so right and bottom are its width and height. A kept 240 x
  // 100 surface asked for 240 x 120 is replaced, and its old pixels are lost.
  if (!kept || kept->rect.right != width || kept->rect.bottom != height)
    kept = std::make_unique<Surface>(RECT{0, 0, width, height});
  return *kept;
}

std::unique_ptr<Surface> CreateSurface(const RECT& rect) {
  // A failed allocation gives null here instead of an exception.
  return std::unique_ptr<Surface>(new (std::nothrow) Surface(rect));
}

std::unique_ptr<Surface> CreateSurfaceForDC(HDC dc, const RECT& rect) {
  return std::unique_ptr<Surface>(new (std::nothrow) Surface(dc, rect));
}
