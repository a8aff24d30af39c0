/*
 * Paints colour ramps into a temporary bitmap and copies them to the caller's context. The
 * mirrored form splits its rectangle into two such ramps, and the bevel frame paints a mirrored
 * one first and then blends a white image over its upper half.
 */
#include "foundation/drawing/gradients.h"

#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"

namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color) {
  // Gradient vertices take 16-bit channels, so the 8-bit value goes into the high byte: 255
  // becomes 65280.
  return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(color) << 8), static_cast<COLOR16>(GetGValue(color) << 8),
                   static_cast<COLOR16>(GetBValue(color) << 8), 0};
}

}  // namespace

void DrawGradient(HDC dc, const RECT& rect, COLORREF first, COLORREF second, bool vertical) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // An empty or reversed rectangle draws nothing, which also covers a split that lies on an edge.
  if (!dc || width <= 0 || height <= 0) return;
  const foundation::UniqueBitmap bitmap(CreateBitmap(width, height, 1, 16, nullptr));
  if (!bitmap) return;
  const foundation::BitmapContext memory(bitmap.get(), dc);
  TRIVERTEX vertices[] = {Vertex(0, 0, first), Vertex(width, height, second)};
  GRADIENT_RECT mesh{0, 1};
  GradientFill(memory.get(), vertices, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
  BitBlt(dc, rect.left, rect.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

void DrawMirroredGradient(HDC dc, const RECT& rect, COLORREF outer, COLORREF inner, int split, bool vertical) {
  // The split is a coordinate of the context, not an offset: for a rectangle from 10 to 50 the
  // middle is 30.
  if (split == -1)
    split = vertical ? rect.top + (rect.bottom - rect.top) / 2 : rect.left + (rect.right - rect.left) / 2;
  RECT before = rect;
  RECT after = rect;
  if (vertical) {
    before.bottom = split;
    after.top = split;
  } else {
    before.right = split;
    after.left = split;
  }
  DrawGradient(dc, before, outer, inner, vertical);
  DrawGradient(dc, after, inner, outer, vertical);
}

void DrawBevelFrame(HDC dc, const RECT& rect, COLORREF outer, COLORREF inner, int split, COLORREF glossTop,
                    COLORREF glossBottom) {
  DrawMirroredGradient(dc, rect, outer, inner, split, false);
  const int width = rect.right - rect.left;
  const int height = (rect.bottom - rect.top) / 2;
  DibImage gloss;
  if (!gloss.Create(width, height, 24, true)) return;
  {
    const foundation::BitmapContext context(gloss.bitmap);
    DrawGradient(context.get(), RECT{0, 0, width, height}, glossTop, glossBottom, true);
  }
  BYTE* const plane = gloss.CreateAlpha();
  const BYTE* const bits = static_cast<const BYTE*>(gloss.bitmapInfo.bmBits);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      plane[row * width + x] = bits[row * gloss.bitmapInfo.bmWidthBytes + x * 3 + 2];
  // The fill has to wait until the loop has taken the opacities out of the colours it overwrites.
  gloss.Fill(RGB(255, 255, 255));
  gloss.Draw(dc, rect.left, rect.top, true);
}
