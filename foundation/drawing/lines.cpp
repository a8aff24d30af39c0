/*
 * Draws each line with a pen made for that call; the horizontal and vertical forms work out the
 * end point and leave the drawing to the segment form.
 */
#include "foundation/drawing/lines.h"

#include "foundation/handles/gdi_handles.h"

void DrawLineSegment(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  const foundation::UniquePen pen(CreatePen(PS_SOLID, 1, color));
  if (!dc || !pen) return;
  const foundation::SelectedObject selected(dc, pen.get());
  const POINT points[] = {{x1, y1}, {x2, y2}};
  Polyline(dc, points, 2);
}

void DrawHorizontalLine(HDC dc, int x, int y, int length, COLORREF color) {
  // From x = 0 a length of 10 ends at 10, so pixels 0 to 9 are painted.
  DrawLineSegment(dc, x, y, x + length, y, color);
}

void DrawVerticalLine(HDC dc, int x, int y, int length, COLORREF color) {
  DrawLineSegment(dc, x, y, x, y + length, color);
}
