/*
 * Prepares the row backgrounds once, so that drawing a row is a plain copy. Build makes two
 * gradients straight into their pictures, while the selection bar is drawn on a separate image,
 * given an alpha plane and blended onto black. Build must run again whenever the row size or the
 * system colours change.
 */
#include "themes/row_pictures.h"

#include <algorithm>

#include "foundation/drawing/gradients.h"
#include "foundation/handles/gdi_handles.h"
#include "themes/screen_scale.h"

namespace zepskins {
namespace {

constexpr BYTE kBarAlpha = 192;
constexpr int kCornerEllipse = 6;

void GradientPicture(DibImage& picture, int width, int height, COLORREF bottom) {
  picture.Create(width, height, 16, false);
  const foundation::BitmapContext dc(picture.bitmap);
  DrawGradient(dc.get(), RECT{0, 0, width, height}, GetSysColor(COLOR_STATIC), bottom, true);
}

// Whether the centre of pixel (x, y) lies inside a rounded rectangle over the whole picture whose
// corners are quarter ellipses of `corner_x` × `corner_y`.
bool InsideRoundedRect(int x, int y, int width, int height, int corner_x, int corner_y) {
  // A corner of 6 gives a radius of 3. Pixel (0, 0) then lies 2.5 / 3 from the centre both ways,
  // and 0.69 + 0.69 is over 1, so it is outside; pixel (1, 1) gives 0.25 + 0.25 and is inside.
  const double rx = corner_x / 2.0;
  const double ry = corner_y / 2.0;
  if (rx <= 0 || ry <= 0) return true;
  const double px = x + 0.5;
  const double py = y + 0.5;
  // Away from the corners the nearest centre is the point itself, so the distance is 0.
  const double cx = px < rx ? rx : (px > width - rx ? width - rx : px);
  const double cy = py < ry ? ry : (py > height - ry ? height - ry : py);
  const double dx = (px - cx) / rx;
  const double dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

COLORREF HighlightLight(COLORREF highlight) {
  // Black becomes 47, and 255 would become 271, hence the cap.
  const auto light = [](int c) { return std::min(255, 47 + static_cast<int>(0.88 * c)); };
  return RGB(light(GetRValue(highlight)), light(GetGValue(highlight)), light(GetBValue(highlight)));
}

COLORREF HighlightDark(COLORREF highlight) {
  const auto dark = [](int c) { return std::max(0, c - 43); };
  return RGB(dark(GetRValue(highlight)), dark(GetGValue(highlight)), dark(GetBValue(highlight)));
}

void RowPictures::Build(int width, int height) {
  // An empty size keeps the pictures of the last call.
  if (width <= 0 || height <= 0) return;
  GradientPicture(plain_, width, height, GetSysColor(COLOR_BTNFACE));
  GradientPicture(marked_, width, height, kMarkedRowColor);

  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF light = HighlightLight(highlight);
  const COLORREF dark = HighlightDark(highlight);
  const int corner = ScaleX(kCornerEllipse);
  DibImage bar;
  bar.Create(width, height, 24, true);
  {
    const foundation::BitmapContext dc(bar.bitmap);
    DrawBevelFrame(dc.get(), RECT{0, 0, width, height}, light, dark, -1, RGB(191, 191, 191), RGB(0, 0, 0));
    // The pen is declared before its selection, so it is deselected before it is deleted.
    const foundation::UniquePen pen(CreatePen(PS_SOLID, 1, light));
    const foundation::SelectedObject pen_in(dc.get(), pen.get());
    const foundation::SelectedObject brush_in(dc.get(), GetStockObject(NULL_BRUSH));
    RoundRect(dc.get(), 0, 0, width, height, corner, corner);
  }
  // The rounded rectangle is symmetric from top to bottom, so the plane's row order does not matter.
  BYTE* alpha = bar.CreateAlpha();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      alpha[y * width + x] = InsideRoundedRect(x, y, width, height, corner, corner) ? kBarAlpha : 0;
    }
  }
  selected_.Create(width, height, 16, false);
  // Black shows through the bar and fills the corners, where alpha is 0.
  selected_.Fill(RGB(0, 0, 0));
  const foundation::BitmapContext dc(selected_.bitmap);
  bar.Draw(dc.get(), 0, 0, true);
}

}  // namespace zepskins
