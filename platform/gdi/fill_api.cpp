// Fills: FillRect, PatBlt, FillRgn, GradientFill, DrawFocusRect, and single pixels.
#include "ce/errors.h"
#include "gdi/paint.h"

using namespace ce::gdi;

namespace {

RECT Ordered(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

extern "C" {

int FillRect(HDC handle, const RECT* rect, HBRUSH brush_handle) {
  auto dc = LookupDc(handle);
  auto brush = ResolveBrush(brush_handle);
  if (!dc || !brush || !rect) return FALSE;
  FillBrush(*dc, dc->ToTarget(*rect), *brush);
  return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int w, int h, DWORD rop) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  // A negative width or height extends to the left or upwards: x 10 with width -4 gives edges 10
  // and 6, which Ordered turns into 6 to 10.
  const RECT r = dc->ToTarget(Ordered(RectOfSize(x, y, w, h)));
  switch (rop) {
    case PATCOPY:
      if (dc->state.brush) FillBrush(*dc, r, *dc->state.brush);
      return TRUE;
    case BLACKNESS: FillSolid(*dc, r, 0x000000); return TRUE;
    case WHITENESS: FillSolid(*dc, r, 0xFFFFFF); return TRUE;
    case DSTINVERT: InvertRect(*dc, r); return TRUE;
    case PATINVERT: {
      if (!dc->state.brush || dc->state.brush->style != BS_SOLID) return TRUE;
      const Raster& target = dc->target();
      // The brush colour is put into the target's own pixel format first, since the XOR below
      // works on raw pixel values. Repeating the call restores the old pixels.
      const std::uint32_t v = EncodeColour(target.format, dc->state.brush->colour);
      dc->ForEachClipped(r, [&](int cx, int cy, int cw, int ch) {
        for (int row = cy; row < cy + ch; ++row) {
          for (int col = cx; col < cx + cw; ++col) StoreRaw(target, col, row, LoadRaw(target, col, row) ^ v);
        }
      });
      return TRUE;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

// The region is in logical coordinates here, so each of its boxes is moved by the viewport and
// origin, unlike a region given to SelectClipRgn. FillBrush is called once per box.
BOOL FillRgn(HDC handle, HRGN region_handle, HBRUSH brush_handle) {
  auto dc = LookupDc(handle);
  auto region = LookupAs<Region>(region_handle);
  auto brush = ResolveBrush(brush_handle);
  if (!dc || !region || !brush) return FALSE;
  int count = 0;
  const pixman_box32_t* boxes = region->pixels.Boxes(count);
  for (int i = 0; i < count; ++i) FillBrush(*dc, dc->ToTarget(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2}), *brush);
  return TRUE;
}

// Rectangles only: each channel runs linearly from the upper-left vertex's value at the first
// column (or row) towards the lower-right's, reaching it one pixel past the rectangle.
BOOL GradientFill(HDC handle, TRIVERTEX* vertices, ULONG vertex_count, void* mesh, ULONG mesh_count, ULONG mode) {
  auto dc = LookupDc(handle);
  if (!dc) return FALSE;
  if (!vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  const Raster& target = dc->target();
  for (ULONG i = 0; i < mesh_count; ++i) {
    // Indices are checked as each rectangle comes up, so rectangles before a bad one have already
    // been painted when the call fails.
    if (rects[i].UpperLeft >= vertex_count || rects[i].LowerRight >= vertex_count) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    TRIVERTEX a = vertices[rects[i].UpperLeft], b = vertices[rects[i].LowerRight];
    // Only the coordinates are put in order, not the colours: the gradient still starts at the
    // left or top with the colour of the vertex named by UpperLeft.
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    const RECT r = dc->ToTarget(RECT{a.x, a.y, b.x, b.y});
    const bool vertical = mode == GRADIENT_FILL_RECT_V;
    const std::int64_t span = vertical ? (r.bottom - r.top) : (r.right - r.left);
    // An empty rectangle is skipped, which also keeps the division by span below from dividing by
    // zero.
    if (span <= 0) continue;
    auto colour_at = [&](std::int64_t step) {
      auto channel = [&](COLOR16 from, COLOR16 to) {
        // Channels are 16 bits wide and the shift keeps the high byte. From 0 to 0xFF00 over 4
        // pixels, steps 0 to 3 give 0, 0x3F, 0x7F and 0xBF. The product is taken in 64 bits so
        // that a long span cannot overflow it.
        return static_cast<COLORREF>((from + (static_cast<std::int64_t>(to) - from) * step / span) >> 8);
      };
      return channel(a.Red, b.Red) | (channel(a.Green, b.Green) << 8) | (channel(a.Blue, b.Blue) << 16);
    };
    dc->ForEachClipped(r, [&](int x, int y, int w, int h) {
      if (vertical) {
        // The step counts from the rectangle's edge, not from the clipped piece's, so the pieces
        // of a split clip join without a jump in colour.
        for (int row = y; row < y + h; ++row) FillSpan(target, x, row, w, 1, colour_at(row - r.top));
      } else {
        for (int col = x; col < x + w; ++col) FillSpan(target, col, y, 1, h, colour_at(col - r.left));
      }
    });
  }
  return TRUE;
}

// A dotted frame drawn by inverting every other pixel, so a second call takes it away.
BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  auto dc = LookupDc(handle);
  if (!dc || !rect) return FALSE;
  const RECT r = dc->ToTarget(*rect);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  const Raster& target = dc->target();
  const std::uint32_t mask = RawMask(target.format);
  const PixelRegion& clip = dc->Clip();
  const RECT seen = clip.Bounds();
  auto flip = [&](int x, int y) {
    // The mask drops the bits that ~ sets above the pixel's own width.
    if (clip.Contains(x, y)) StoreRaw(target, x, y, ~LoadRaw(target, x, y) & mask);
  };
  // Dots sit on even steps from the corner; only those within the clip's bounds are visited.
  const auto first = [](LONG from, LONG start) { return start <= from ? from : from + ((start - from + 1) & ~1); };
  for (int x = first(r.left, seen.left); x < std::min(r.right, seen.right); x += 2) {
    flip(x, r.top);
    // In a frame one pixel high both edges are the same row, and flipping it twice would undo the
    // dots. The check in the loop below does the same for a frame one pixel wide.
    if (r.bottom - 1 > r.top) flip(x, r.bottom - 1);
  }
  // Starts two below the top and stops before the last row, because the corners belong to the
  // horizontal edges and a second flip would clear them.
  for (int y = first(r.top + 2, seen.top); y < std::min(r.bottom - 1, seen.bottom); y += 2) {
    flip(r.left, y);
    if (r.right - 1 > r.left) flip(r.right - 1, y);
  }
  return TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  auto dc = LookupDc(handle);
  if (!dc) return CLR_INVALID;
  const int tx = dc->ToTargetX(x), ty = dc->ToTargetY(y);
  // A pixel outside the clip cannot be read, even if the target has it.
  if (!dc->Clip().Contains(tx, ty)) return CLR_INVALID;
  return ReadPixel(dc->target(), tx, ty);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  auto dc = LookupDc(handle);
  if (!dc) return CLR_INVALID;
  const int tx = dc->ToTargetX(x), ty = dc->ToTargetY(y);
  if (!dc->Clip().Contains(tx, ty)) return CLR_INVALID;
  WritePixel(dc->target(), tx, ty, colour);
  // Returns the colour as stored, which can differ from the one asked for: in RGB565, for example,
  // 0x010101 narrows to 0.
  return ReadPixel(dc->target(), tx, ty);
}

}  // extern "C"
