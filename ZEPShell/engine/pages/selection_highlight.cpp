/*
 * Paints a translucent panel by building a 24-bit image off screen and drawing it through an alpha
 * plane. The order carries the result: a grey shape on black first gives the plane, then the bevel
 * and outline put the visible colours over it. Without the image or its device context nothing is
 * drawn.
 */
#include "engine/pages/selection_highlight.h"

#include <algorithm>

#include "engine/items/item.h"
#include "engine/shell/shell_context.h"
#include "foundation/drawing/gradients.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"
#include "foundation/surfaces/surface.h"

namespace {

inline constexpr COLORREF kShapeGrey = 0xC0C0C0;
inline constexpr COLORREF kGlossTop = 0xBFBFBF;
inline constexpr COLORREF kGlossBottom = 0x000000;
inline constexpr int kCornerRadius96 = 6;

// Integer arithmetic: 100 gives 47 + 88 = 135, and from 237 up the result is 255.
BYTE Light(BYTE v) { return static_cast<BYTE>(std::min(255, 47 + v * 88 / 100)); }
BYTE Dark(BYTE v) { return static_cast<BYTE>(std::max(0, v - 43)); }

void RoundedShape(HDC dc, int width, int height, int radius, COLORREF pen, const COLORREF* fill) {
  foundation::UniquePen outline(CreatePen(PS_SOLID, 1, pen));
  foundation::UniqueBrush brush(fill ? CreateSolidBrush(*fill) : nullptr);
  const HGDIOBJ oldPen = SelectObject(dc, outline.get());
  const HGDIOBJ oldBrush = SelectObject(dc, fill ? brush.get() : GetStockObject(NULL_BRUSH));
  RoundRect(dc, 0, 0, width, height, radius, radius);
  // The old objects go back before the pen and brush are deleted on return, since GDI objects must
  // not be deleted while selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

// The plane takes each pixel's red: inside the grey shape 192, outside 0.
void AlphaFromRed(DibImage& image) {
  const auto* bits = static_cast<const BYTE*>(image.bitmapInfo.bmBits);
  BYTE* alpha = image.CreateAlpha();
  if (!bits || !alpha) return;
  const int width = image.Width();
  for (int row = 0; row < image.Height(); ++row) {
    // Bitmap rows are bmWidthBytes apart, padding included, while the plane's rows are exactly the
    // width. Pixels lie blue, green, red, so red is at offset 2.
    const BYTE* pixel = bits + static_cast<std::size_t>(row) * image.bitmapInfo.bmWidthBytes;
    for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(row) * width + x] = pixel[3 * x + 2];
  }
}

}  // namespace

HighlightColors HighlightColorsOf(COLORREF c) {
  return {RGB(Light(GetRValue(c)), Light(GetGValue(c)), Light(GetBValue(c))),
          RGB(Dark(GetRValue(c)), Dark(GetGValue(c)), Dark(GetBValue(c)))};
}

void DrawSelection(Surface* surface, Item& item) {
  const HighlightColors colors = HighlightColorsOf(GetSysColor(COLOR_HIGHLIGHT));
  RECT area;
  item.GetScreenRect(area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  // Adding 48, half of 96, rounds to nearest: 120 dpi gives 768 / 96 = 8 for 7.5.
  const int radius = (kCornerRadius96 * GetScreenMetrics().dpiX + 48) / 96;
  DibImage image;
  if (!image.Create(width, height, 24, true)) return;
  image.Fill(0x000000);
  foundation::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc) return;
  const HGDIOBJ previous = SelectObject(dc.get(), image.bitmap);
  RoundedShape(dc.get(), width, height, radius, kShapeGrey, &kShapeGrey);
  // Taken while the image holds only black and grey; after the bevel, red would be the panel's
  // colour.
  AlphaFromRed(image);
  DrawBevelFrame(dc.get(), RECT{0, 0, width, height}, colors.light, colors.dark, -1, kGlossTop, kGlossBottom);
  RoundedShape(dc.get(), width, height, radius, colors.light, nullptr);
  SelectObject(dc.get(), previous);
  image.Draw(surface->dc, area.left, area.top, true);
}
