/*
 * Checks what the grid puts on the screen and into its image list, pixel by pixel. Row painting is
 * read back from the screen after a forced paint, while a bitmap added to the list is drawn from
 * there onto a bitmap in memory and compared with the expected picture. Colours are compared with
 * a tolerance, which leaves room for the rounding of 16-bit pixels.
 */
#include "grid_fixture.h"

namespace {

COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

TEST_F(GridTest, RowsPaintTheirIconsAndTheSelectionGradient) {
  MakeGrid(false, 4);
  AddRows(3);
  SendMessage(grid_, GEM_SETSEL, 1, 0);
  InvalidateRect(grid_, nullptr, FALSE);
  UpdateWindow(grid_);
  const int dpi = GetDeviceCaps(foundation::ScreenDC().get(), LOGPIXELSY);
  const int icon_x = foundation::ScalePixels(2, dpi);
  EXPECT_TRUE(Near(ScreenPixel(grid_, icon_x + 5, 5), RGB(255, 0, 0)));                 // row 0: icon 0
  EXPECT_TRUE(Near(ScreenPixel(grid_, icon_x + 5, row_height_ + 5), RGB(0, 0, 255)));  // row 1: icon 1
  // x 290 is close to the right edge of the 300-pixel grid, past the icon and the short text, so
  // it shows the bare row background. Three rows plus one only equal the page of four, so no
  // scroll bar covers it. The wider tolerance allows for the gradient not having quite reached its
  // end two pixels above the row's bottom.
  EXPECT_TRUE(Near(ScreenPixel(grid_, 290, row_height_ * 2 - 2), RGB(0x42, 0x29, 0x9C), 24));  // selected
  EXPECT_TRUE(Near(ScreenPixel(grid_, 290, row_height_ * 2 + 5), RGB(255, 255, 255)));         // not selected
  EXPECT_TRUE(Near(ScreenPixel(grid_, 290, row_height_ * 3 + 5), RGB(255, 255, 255)));         // below the rows
}

struct BitmapCase {
  int width, height;
  RECT picture;  // where it lands in the 32 x 32 icon
};

class AddBitmapTest : public GridTest, public ::testing::WithParamInterface<BitmapCase> {};

TEST_P(AddBitmapTest, FitsTheIconKeepingProportionsAndCentred) {
  MakeGrid(false, 4);
  HIMAGELIST icons = ImageList_Create(32, 32, ILC_MASK, 0, 4);
  ImageList_SetBkColor(icons, RGB(255, 255, 255));
  SendMessage(grid_, GEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(icons));
  const BitmapCase& c = GetParam();
  foundation::UniqueBitmap bitmap(CreateBitmap(c.width, c.height, 1, 16, nullptr));
  {
    // The context ends with this block, before the grid gets the bitmap, because a bitmap can be
    // selected into only one device context at a time.
    foundation::BitmapContext dc(bitmap.get());
    foundation::UniqueBrush green(CreateSolidBrush(RGB(0, 255, 0)));
    const RECT all{0, 0, c.width, c.height};
    FillRect(dc.get(), &all, green.get());
  }
  EXPECT_EQ(SendMessage(grid_, GEM_ADDBITMAP, 0, reinterpret_cast<LPARAM>(bitmap.get())), 0);

  foundation::UniqueBitmap target(CreateBitmap(32, 32, 1, 16, nullptr));
  foundation::BitmapContext dc(target.get());
  foundation::UniqueBrush black(CreateSolidBrush(RGB(0, 0, 0)));
  const RECT all{0, 0, 32, 32};
  FillRect(dc.get(), &all, black.get());
  // The list's background is white and the target black, so black around the picture proves that
  // the margins are transparent and not merely filled.
  ASSERT_TRUE(ImageList_Draw(icons, 0, dc.get(), 0, 0, ILD_TRANSPARENT));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= c.picture.left && x < c.picture.right && y >= c.picture.top && y < c.picture.bottom;
      ASSERT_TRUE(Near(GetPixel(dc.get(), x, y), inside ? RGB(0, 255, 0) : RGB(0, 0, 0))) << x << "," << y;
    }
  // The grid lets go of the list before it is destroyed, so it never holds a dead handle.
  SendMessage(grid_, GEM_SETIMAGELIST, 0, 0);
  ImageList_Destroy(icons);
}

// Larger bitmaps shrink and smaller ones keep their size: 64 x 32 is halved to 32 x 16 with (32 -
// 16) / 2 = 8 rows free above, 16 x 16 stays and gets 8 on each side, and 16 x 64 becomes 8 x 32
// with 12 columns free at the left.
INSTANTIATE_TEST_SUITE_P(Sizes, AddBitmapTest,
                         ::testing::Values(BitmapCase{64, 32, {0, 8, 32, 24}}, BitmapCase{16, 16, {8, 8, 24, 24}},
                                           BitmapCase{16, 64, {12, 0, 20, 32}}));

TEST_F(GridTest, AddBitmapWithoutAnImageListAnswersZero) {
  MakeGrid(false, 4);
  SendMessage(grid_, GEM_SETIMAGELIST, 0, 0);
  foundation::UniqueBitmap bitmap(CreateBitmap(8, 8, 1, 16, nullptr));
  EXPECT_EQ(SendMessage(grid_, GEM_ADDBITMAP, 0, reinterpret_cast<LPARAM>(bitmap.get())), 0);
}

}  // namespace
