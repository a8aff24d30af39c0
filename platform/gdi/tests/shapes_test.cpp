/*
 * Draws lines, outlined and filled shapes, gradients and patterns, and checks single pixels at the
 * places where the edge rules matter. Most tests start from a grey canvas with a black pen and a
 * red brush, so a pixel tells whether the outline, the fill or nothing reached it. Expected values
 * are written as raw() returns them, while colours passed to GDI are COLORREFs with red and blue
 * the other way round. Tests that select their own pen put the old one back before deleting it.
 */
#include <gtest/gtest.h>

#include "gdi/tests/gdi_test_support.h"

using ce::gdi::testing::DibCanvas;

namespace {

// In the 0x00RRGGBB order of a 32-bit raw(). kGrey is the canvas fill, so it stands for a pixel
// that was not drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0xFF0000, kGrey = 0x808080;

// A 32-bit canvas filled grey, with a black pen and a red brush selected.
class ShapeCanvas : public DibCanvas {
 public:
  ShapeCanvas() : DibCanvas(24, 24, 32) {
    fill(RGB(128, 128, 128));
    brush_ = CreateSolidBrush(RGB(255, 0, 0));
    old_brush_ = SelectObject(dc(), brush_);
    // A stock object, so the destructor deselects it but does not delete it.
    old_pen_ = SelectObject(dc(), GetStockObject(BLACK_PEN));
  }
  ~ShapeCanvas() {
    // Runs before the base destructor deletes the DC, so the brush can still be deselected and
    // then deleted.
    SelectObject(dc(), old_brush_);
    SelectObject(dc(), old_pen_);
    DeleteObject(brush_);
  }

 private:
  HBRUSH brush_;
  HGDIOBJ old_brush_, old_pen_;
};

}  // namespace

TEST(Shapes, PolylineLeavesOutItsEndPoint) {
  ShapeCanvas c;
  const POINT points[] = {{2, 2}, {10, 2}, {10, 8}};
  ASSERT_TRUE(Polyline(c.dc(), points, 3));
  EXPECT_EQ(c.raw(2, 2), kBlack);
  EXPECT_EQ(c.raw(10, 2), kBlack);  // the joint is the second segment's start
  EXPECT_EQ(c.raw(10, 7), kBlack);
  EXPECT_EQ(c.raw(10, 8), kGrey);
  MoveToEx(c.dc(), 0, 20, nullptr);
  // Five diagonal steps from (0, 20) draw up to (4, 16); the end point is left out here as well.
  LineTo(c.dc(), 5, 15);
  EXPECT_EQ(c.raw(0, 20), kBlack);
  EXPECT_EQ(c.raw(4, 16), kBlack);
  EXPECT_EQ(c.raw(5, 15), kGrey);
}

TEST(Shapes, WidePenDrawsAroundTheLine) {
  ShapeCanvas c;
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(c.dc(), pen);
  MoveToEx(c.dc(), 5, 10, nullptr);
  LineTo(c.dc(), 15, 10);
  // A width of 3 covers one row on either side of y = 10, so rows 9 to 11.
  EXPECT_EQ(c.raw(8, 9), kWhite);
  EXPECT_EQ(c.raw(8, 11), kWhite);
  EXPECT_EQ(c.raw(8, 12), kGrey);
  SelectObject(c.dc(), old);
  DeleteObject(pen);
}

TEST(Shapes, RectangleFramesWithThePenAndFillsWithTheBrush) {
  ShapeCanvas c;
  // Right and bottom are exclusive: the outline runs from 2 to 7, and the fill from 3 to 6.
  ASSERT_TRUE(Rectangle(c.dc(), 2, 2, 8, 8));
  EXPECT_EQ(c.raw(2, 2), kBlack);
  EXPECT_EQ(c.raw(7, 7), kBlack);
  EXPECT_EQ(c.raw(8, 8), kGrey);
  EXPECT_EQ(c.raw(3, 3), kRed);
  EXPECT_EQ(c.raw(6, 6), kRed);
  // Without a pen the fill stops one pixel short on the right and bottom.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  // The box spans 10 to 13, and the fill ends at 12.
  ASSERT_TRUE(Rectangle(c.dc(), 10, 10, 14, 14));
  EXPECT_EQ(c.raw(10, 10), kRed);
  EXPECT_EQ(c.raw(12, 12), kRed);
  EXPECT_EQ(c.raw(13, 13), kGrey);
}

TEST(Shapes, RoundRectCutsItsCorners) {
  ShapeCanvas c;
  // The corner ellipse is 8 wide, a radius of 4 around (4, 4). The centre of pixel (0, 0) is about
  // 4.9 away and stays grey, that of (1, 1) is about 3.5 away and gets the outline, and that of
  // (2, 2), about 2.1 away, is filled.
  ASSERT_TRUE(RoundRect(c.dc(), 0, 0, 20, 20, 8, 8));
  EXPECT_EQ(c.raw(0, 0), kGrey);
  EXPECT_EQ(c.raw(19, 0), kGrey);
  EXPECT_EQ(c.raw(0, 19), kGrey);
  EXPECT_EQ(c.raw(19, 19), kGrey);
  EXPECT_EQ(c.raw(1, 1), kBlack);  // on the corner's curve
  EXPECT_EQ(c.raw(10, 0), kBlack);
  EXPECT_EQ(c.raw(0, 10), kBlack);
  EXPECT_EQ(c.raw(19, 10), kBlack);
  EXPECT_EQ(c.raw(10, 19), kBlack);
  EXPECT_EQ(c.raw(10, 10), kRed);
  EXPECT_EQ(c.raw(2, 2), kRed);
}

TEST(Shapes, EllipseIsSymmetricAndInsideItsBox) {
  ShapeCanvas c;
  ASSERT_TRUE(Ellipse(c.dc(), 2, 2, 22, 14));
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // The box covers columns 2 to 21, so its mirror axis lies between 11 and 12 and column x
      // pairs with 23 - x.
      EXPECT_EQ(c.raw(x, y), c.raw(23 - x, y)) << x << "," << y;
      if (x < 2 || x >= 22 || y < 2 || y >= 14) {
        EXPECT_EQ(c.raw(x, y), kGrey) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(c.raw(12, 8), kRed);
  EXPECT_EQ(c.raw(2, 8), kBlack);
  EXPECT_EQ(c.raw(12, 2), kBlack);
  EXPECT_EQ(c.raw(2, 2), kGrey);
}

TEST(Shapes, PolygonFillsAndClosesItsOutline) {
  ShapeCanvas c;
  const POINT triangle[] = {{2, 2}, {20, 2}, {2, 20}};
  ASSERT_TRUE(Polygon(c.dc(), triangle, 3));
  EXPECT_EQ(c.raw(5, 5), kRed);
  // The side from the last point (2, 20) back to the first (2, 2), which the array does not
  // repeat. The point (11, 11) below lies where x + y = 22, on the line between the second and
  // third points.
  EXPECT_EQ(c.raw(2, 10), kBlack);
  EXPECT_EQ(c.raw(11, 11), kBlack);  // on the closing edge
  EXPECT_EQ(c.raw(18, 18), kGrey);
}

TEST(Shapes, GradientFillStartsAtTheFirstColour) {
  DibCanvas c(256, 4, 32);
  // Vertex channels are 16 bits wide, so 0xFF00 is full red or blue. The second vertex lies just
  // outside the canvas, as right and bottom are exclusive.
  TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {256, 4, 0, 0, 0xFF00, 0}};
  GRADIENT_RECT r{0, 1};
  ASSERT_TRUE(GradientFill(c.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.raw(0, 0), 0xFF0000u);
  EXPECT_EQ(c.raw(0, 3), 0xFF0000u);
  EXPECT_EQ(c.raw(255, 3), 0x0000FEu);  // one step short of the second colour
  // Halfway, 0xFF00 / 2 = 0x7F80, of which the high byte 0x7F is stored. At x = 255 blue is 0xFF00
  // * 255 / 256 = 0xFE01, hence the 0xFE above.
  EXPECT_EQ(c.raw(128, 0), 0x7F007Fu);
  v[1].x = 4;
  v[1].y = 256;
  DibCanvas tall(4, 256, 16);
  ASSERT_TRUE(GradientFill(tall.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(tall.raw(3, 0), 0xF800u);
  // Blue is 0xFE in the last row, and its top five bits are all set, giving a full 0x1F in RGB565.
  EXPECT_EQ(tall.raw(0, 255), 0x001Fu);
}

TEST(Shapes, FillRectTakesASystemColourIndex) {
  DibCanvas c(2, 2, 32);
  RECT r{0, 0, 2, 2};
  // FillRect accepts a system colour index plus one in place of a brush; the offset keeps index 0
  // apart from a null handle.
  ASSERT_TRUE(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1))));
  EXPECT_EQ(GetPixel(c.dc(), 1, 1), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Shapes, DrawFocusRectTwiceRestoresThePixels) {
  DibCanvas c(10, 10, 16);
  c.fill(RGB(10, 200, 30));
  const std::uint32_t before = c.raw(0, 0);
  RECT r{0, 0, 10, 10};
  // The frame is dotted and XORed onto the pixels: (0, 0) changes, its neighbour does not, and a
  // second call undoes the first.
  DrawFocusRect(c.dc(), &r);
  EXPECT_NE(c.raw(0, 0), before);
  EXPECT_EQ(c.raw(1, 0), before);
  DrawFocusRect(c.dc(), &r);
  EXPECT_EQ(c.raw(0, 0), before);
}

TEST(Shapes, PatternBrushTilesFromTheBrushOrigin) {
  const BYTE checker[4] = {0x80, 0, 0x40, 0};  // 2 x 2: white at (0, 0) and (1, 1)
  HBITMAP pattern = CreateBitmap(2, 2, 1, 1, checker);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own pixels
  DibCanvas c(4, 4, 32);
  // A monochrome pattern has no colours of its own: clear bits take the text colour, set bits the
  // background colour.
  SetTextColor(c.dc(), RGB(255, 0, 0));
  SetBkColor(c.dc(), RGB(0, 0, 255));
  RECT r{0, 0, 4, 4};
  ASSERT_TRUE(FillRect(c.dc(), &r, brush));
  EXPECT_EQ(c.raw(0, 0), 0x0000FFu);  // white bits take the background colour
  EXPECT_EQ(c.raw(1, 0), 0xFF0000u);
  EXPECT_EQ(c.raw(3, 3), 0x0000FFu);
  // With the origin at 1, column 0 shows pattern column 1, whose bit in the first row is clear, so
  // the text colour appears.
  SetBrushOrgEx(c.dc(), 1, 0, nullptr);
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.raw(0, 0), 0xFF0000u);
  DeleteObject(brush);
}

TEST(Shapes, DashedPenLeavesGaps) {
  ShapeCanvas c;
  HPEN dash = CreatePen(PS_DASH, 1, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(c.dc(), dash);
  MoveToEx(c.dc(), 0, 0, nullptr);
  // Covers columns 0 to 23: a dash of 18 pixels followed by a gap of 6, which leaves the grey fill
  // as it was.
  LineTo(c.dc(), 24, 0);
  EXPECT_EQ(c.raw(0, 0), kWhite);
  EXPECT_EQ(c.raw(17, 0), kWhite);
  EXPECT_EQ(c.raw(18, 0), kGrey);
  EXPECT_EQ(c.raw(23, 0), kGrey);
  SelectObject(c.dc(), old);
  DeleteObject(dash);
}

TEST(Shapes, ViewportOriginMovesDrawingButNotTheClip) {
  DibCanvas c(10, 10, 32);
  // Set while the origin is still 0, so it covers device columns 0 to 4. Moving the origin
  // afterwards leaves it there: logical 0 lands at device 3, inside.
  IntersectClipRect(c.dc(), 0, 0, 5, 10);
  SetViewportOrgEx(c.dc(), 3, 0, nullptr);
  SetPixel(c.dc(), 0, 0, RGB(255, 255, 255));
  SetPixel(c.dc(), 3, 0, RGB(255, 255, 255));  // lands at 6, outside the clip
  EXPECT_EQ(c.raw(3, 0), 0xFFFFFFu);
  EXPECT_EQ(c.raw(6, 0), 0u);
  // GetPixel takes logical coordinates, so (0, 0) is the pixel that raw() finds at (3, 0).
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(255, 255, 255));
}

TEST(Shapes, FarAwayCoordinatesDrawOnlyWhatIsVisible) {
  ShapeCanvas c;
  // The ends are 4,000,000,000 apart, more than a signed 32-bit value holds, so their difference
  // must not be taken in that width.
  MoveToEx(c.dc(), -2000000000, 5, nullptr);
  LineTo(c.dc(), 2000000000, 5);
  EXPECT_EQ(c.raw(12, 5), kBlack);
  // Centred on the origin, with its edge far beyond the canvas, so the pixels in view are all
  // fill.
  ASSERT_TRUE(Ellipse(c.dc(), -2000000000, -2000000000, 2000000000, 2000000000));
  EXPECT_EQ(c.raw(12, 12), kRed);
  const POINT huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  ASSERT_TRUE(Polygon(c.dc(), huge, 3));
}
