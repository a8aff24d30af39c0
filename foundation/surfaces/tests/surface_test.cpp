/*
 * Checks drawing on surfaces that own a bitmap and on surfaces that wrap another device context.
 * Each test draws in memory and reads single pixels back from the context, so no window is needed.
 * The pixels are chosen at the edges, where an error of one would show.
 */
#include <gtest/gtest.h>

#include "foundation/images/section.h"
#include "foundation/surfaces/surface.h"

namespace {

TEST(Surface, OwningSurfaceHasItsOwnBitmapAtTheOrigin) {
  const auto surface = CreateSurface(RECT{100, 50, 140, 70});
  ASSERT_TRUE(surface);
  EXPECT_TRUE(surface->owns);
  EXPECT_EQ(surface->rect.left, 0);
  EXPECT_EQ(surface->rect.top, 0);
  // Only the size of the given rectangle counts: 140 - 100 = 40 wide and 70 - 50 = 20 high.
  EXPECT_EQ(surface->rect.right, 40);
  EXPECT_EQ(surface->rect.bottom, 20);
  surface->FillRect(RECT{0, 0, 40, 20}, RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(surface->dc, 39, 19), RGB(0, 0, 255));
}

TEST(Surface, LinesLeaveTheirEndPointAndRectanglesHaveAnOutline) {
  const auto surface = CreateSurface(RECT{0, 0, 20, 20});
  ASSERT_TRUE(surface);
  surface->FillRect(RECT{0, 0, 20, 20}, RGB(0, 0, 0));
  surface->DrawLine(2, 3, 12, 3, RGB(255, 0, 0), 1);
  EXPECT_EQ(GetPixel(surface->dc, 2, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(surface->dc, 11, 3), RGB(255, 0, 0));
  // The line runs from 2 up to but not including 12, as GDI lines do.
  EXPECT_EQ(GetPixel(surface->dc, 12, 3), RGB(0, 0, 0));
  surface->DrawRectangle(RECT{5, 5, 15, 15}, RGB(0, 255, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(surface->dc, 5, 5), RGB(0, 255, 0));
  // Right and bottom are exclusive, so the outline's last corner is 14, 14 and 15, 15 stays black.
  EXPECT_EQ(GetPixel(surface->dc, 14, 14), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(surface->dc, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(surface->dc, 15, 15), RGB(0, 0, 0));
}

TEST(Surface, DrawBitmapCopiesThePart) {
  Section picture = MakeSection(4, 4);
  ASSERT_TRUE(picture.bitmap);
  // A pixel has three bytes in blue, green, red order: x = 3 starts at byte 9, and its red is byte
  // 11.
  picture.Row(2)[3 * 3 + 2] = 255;  // red at (3, 2)
  const auto surface = CreateSurface(RECT{0, 0, 8, 8});
  surface->FillRect(RECT{0, 0, 8, 8}, RGB(0, 0, 0));
  // Copies 2 × 2 pixels from 2, 1 to 1, 1. The red source pixel is one step right and one down
  // from that start, so it lands on 2, 2.
  surface->DrawBitmap(1, 1, 2, 2, picture.bitmap.get(), 2, 1);
  EXPECT_EQ(GetPixel(surface->dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(surface->dc, 1, 1), RGB(0, 0, 0));
}

TEST(Surface, WrappedContextOutlivesTheSurface) {
  const auto owner = CreateSurface(RECT{0, 0, 4, 4});
  {
    auto wrapper = CreateSurfaceForDC(owner->dc, RECT{1, 1, 3, 3});
    ASSERT_TRUE(wrapper);
    EXPECT_FALSE(wrapper->owns);
    EXPECT_EQ(wrapper->rect.left, 1);
    // The wrapper's rectangle does not clip: 3, 3 lies outside it and still turns white.
    wrapper->FillRect(RECT{0, 0, 4, 4}, RGB(255, 255, 255));
    DeleteSurface(std::move(wrapper));
  }
  // SetPixel returns the colour it set, which shows that the context still works after its wrapper
  // is gone.
  EXPECT_EQ(SetPixel(owner->dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(owner->dc, 3, 3), RGB(255, 255, 255));
  DeleteSurface(nullptr);
}

}  // namespace
