/*
 * Draws two full frames on a real display and reads screen pixels back: the first is presented
 * whole, the second only within a small dirty rectangle.
 */
#include <gtest/gtest.h>

#include "foundation/images/alpha_image.h"
#include "foundation/surfaces/display_surface.h"
#include "test_window.h"

namespace {

TEST(DisplaySurface, FrameReachesTheScreenWholeOrByItsDirtyRectangle) {
  TestWindow window(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, nullptr);
  // The window's own first paint must be over, or it could cover the presented frame.
  ASSERT_TRUE(window.WaitForPaints(1));
  auto display = CreateDisplaySurface(window.hwnd(), DisplayParams{0, 0, 0, DISPLAY_SWAP_COPY});
  ASSERT_TRUE(display);
  EXPECT_EQ(display->Width(), GetSystemMetrics(SM_CXSCREEN));

  ASSERT_NE(display->Lock(), nullptr);
  // The clear colour is RGB565: 0xF800 sets the five red bits.
  RasterClear(display.get(), 0xF800);
  AlphaImage spot;
  spot.Create(4, 4);
  spot.Fill(RGB(0, 255, 0));
  spot.FillMask(255);
  spot.Draw(display.get(), 10, 10);
  display->Unlock(nullptr);
  EXPECT_EQ(ScreenPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(12, 12), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(200, 300), RGB(255, 0, 0));

  ASSERT_NE(display->Lock(), nullptr);
  RasterClear(display.get(), 0x001F);
  const RECT dirty{0, 0, 5, 5};
  display->Unlock(&dirty);
  EXPECT_EQ(ScreenPixel(2, 2), RGB(0, 0, 255));
  // This pixel lies outside the 5 x 5 dirty rectangle, so the first frame's green remains although
  // the back buffer was cleared to blue.
  EXPECT_EQ(ScreenPixel(12, 12), RGB(0, 255, 0));
}

}  // namespace
