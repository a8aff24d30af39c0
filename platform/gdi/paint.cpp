/*
 * Paints rectangles given in target coordinates by letting the DC split them into clipped pieces
 * and writing each piece straight into the target raster. Solid brushes end in FillSpan, while
 * patterns and inversion work pixel by pixel on raw stored values. Callers turn an HBRUSH into a
 * Brush with ResolveBrush first and must handle a null result.
 */
#include "gdi/paint.h"

#include "ce/errors.h"

namespace ce::gdi {

void FillSolid(DeviceContext& dc, const RECT& r, COLORREF colour) {
  const Raster& target = dc.target();
  dc.ForEachClipped(r, [&](int x, int y, int w, int h) { FillSpan(target, x, y, w, h, colour); });
}

void FillBrush(DeviceContext& dc, const RECT& r, const Brush& brush) {
  if (brush.style == BS_SOLID) {
    FillSolid(dc, r, brush.colour);
    return;
  }
  if (brush.style != BS_PATTERN || !brush.pattern) return;
  const Raster& target = dc.target();
  const Raster& pattern = brush.pattern->raster();
  const int ox = dc.ToTargetX(dc.state.brush_origin.x) - dc.state.viewport.x;
  const int oy = dc.ToTargetY(dc.state.brush_origin.y) - dc.state.viewport.y;
  const bool mono = pattern.format == PixelFormat::kMono1;
  // For a monochrome pattern the DC's colours are encoded once here, not per pixel: set bits take
  // the background colour, clear bits the text colour.
  const std::uint32_t fg = EncodeColour(target.format, dc.state.text_colour);
  const std::uint32_t bg = EncodeColour(target.format, dc.state.bk_colour);
  dc.ForEachClipped(r, [&](int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
      // The second modulo keeps the index in range left of or above the origin, where % is
      // negative: row 3, origin 5 and height 8 give -2, then 6.
      const int py = ((row - oy) % pattern.height + pattern.height) % pattern.height;
      for (int col = x; col < x + w; ++col) {
        const int px = ((col - ox) % pattern.width + pattern.width) % pattern.width;
        const std::uint32_t s = LoadRaw(pattern, px, py);
        StoreRaw(target, col, row, mono ? (s ? bg : fg) : EncodeColour(target.format, DecodeColour(pattern.format, s)));
      }
    }
  });
}

void InvertRect(DeviceContext& dc, const RECT& r) {
  const Raster& target = dc.target();
  const std::uint32_t mask = RawMask(target.format);
  dc.ForEachClipped(r, [&](int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) StoreRaw(target, col, row, ~LoadRaw(target, col, row) & mask);
    }
  });
}

std::shared_ptr<Brush> ResolveBrush(HBRUSH handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  // Small values are system colour indexes plus 1, the offset keeping index 0 distinct from a NULL
  // handle.
  if (value >= 1 && value <= COLOR_GRADIENTINACTIVECAPTION + 1) {
    return LookupAs<Brush>(GetSysColorBrush(static_cast<int>(value - 1)));
  }
  auto brush = LookupAs<Brush>(handle);
  if (!brush) SetLastError(ERROR_INVALID_HANDLE);
  return brush;
}

}  // namespace ce::gdi
