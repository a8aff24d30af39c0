/*
 * Checks how a paint begins and ends, that a nested paint is refused, and when the back bitmap
 * changes size. The test window runs each test's painter between BeginPaint and EndPaint, and the
 * results are read as screen pixels. WaitForPaints takes a running total, so each further repaint
 * is awaited with the next higher number.
 */
#include <gtest/gtest.h>

#include "test_window.h"

namespace {

void Rotate(DWORD orientation) {
  DEVMODE mode{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = orientation;
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr);
}

TEST(PaintBuffer, PaintReachesTheWindowThroughTheBuffer) {
  TestWindow window(RECT{20, 30, 120, 90}, [](Surface& surface) {
    EXPECT_EQ(surface.rect.right - surface.rect.left, 100);
    surface.FillRect(surface.rect, RGB(255, 0, 0));
  });
  ASSERT_TRUE(window.WaitForPaints(1));
  EXPECT_EQ(ScreenPixel(20, 30), RGB(255, 0, 0));
  // Right and bottom are exclusive: the window ends at 120, 90, so its last pixel is 119, 89.
  EXPECT_EQ(ScreenPixel(119, 89), RGB(255, 0, 0));
}

TEST(PaintBuffer, SecondBeginPaintDuringAPaintIsRefused) {
  bool refused = false;
  // The painter captures this pointer before the window exists; it stays null until the
  // constructor has returned.
  TestWindow* self = nullptr;
  TestWindow window(RECT{0, 0, 50, 50}, [&](Surface& surface) {
    refused = self && self->buffer().BeginPaint(self->hwnd()) == nullptr && self->buffer().IsPainting();
    surface.FillRect(surface.rect, RGB(0, 255, 0));
  });
  self = &window;
  InvalidateRect(window.hwnd(), nullptr, FALSE);
  ASSERT_TRUE(window.WaitForPaints(1));
  EXPECT_TRUE(refused);
  EXPECT_FALSE(window.buffer().IsPainting());
  EXPECT_EQ(ScreenPixel(10, 10), RGB(0, 255, 0));
}

TEST(PaintBuffer, EndPaintWithoutSurfaceStillCopiesAndEnds) {
  TestWindow window(RECT{0, 0, 40, 40}, nullptr);
  ASSERT_TRUE(window.WaitForPaints(1));
  InvalidateRect(window.hwnd(), nullptr, FALSE);
  PaintBuffer& buffer = window.buffer();
  std::unique_ptr<Surface> surface = buffer.BeginPaint(window.hwnd());
  ASSERT_TRUE(surface);
  surface->FillRect(RECT{0, 0, 40, 40}, RGB(0, 0, 255));
  // Destroying the surface does not end the paint. EndPaint must still bring the blue to the
  // screen without it.
  surface.reset();
  buffer.EndPaint(nullptr);
  EXPECT_FALSE(buffer.IsPainting());
  EXPECT_EQ(ScreenPixel(5, 5), RGB(0, 0, 255));
  buffer.EndPaint(CreateSurface(RECT{0, 0, 2, 2}));  // no paint: the surface only goes
  EXPECT_FALSE(buffer.IsPainting());
}

TEST(PaintBuffer, BackBitmapFollowsTheScreenOnlyAfterReset) {
  TestWindow window(RECT{0, 0, 40, 40}, nullptr);
  ASSERT_TRUE(window.WaitForPaints(1));
  const SIZE before = window.buffer().BackSize();
  EXPECT_EQ(before.cx, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(before.cy, GetSystemMetrics(SM_CYSCREEN));
  Rotate(DMDO_90);
  InvalidateRect(window.hwnd(), nullptr, FALSE);
  ASSERT_TRUE(window.WaitForPaints(2));
  // After the turn the buffer keeps its old width; only a repaint after Reset makes it with the
  // sides swapped.
  EXPECT_EQ(window.buffer().BackSize().cx, before.cx);
  window.buffer().Reset();
  InvalidateRect(window.hwnd(), nullptr, FALSE);
  ASSERT_TRUE(window.WaitForPaints(3));
  EXPECT_EQ(window.buffer().BackSize().cx, before.cy);
  EXPECT_EQ(window.buffer().BackSize().cy, before.cx);
  Rotate(DMDO_0);
}

}  // namespace
