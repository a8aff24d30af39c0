/*
 * Checks device context state: clipping, saved levels, the lifetime of selected objects, stock
 * objects, surface DCs and region arithmetic. Most tests change the state through the API and then
 * look at the painted pixels or query the state again. Objects are deleted at chosen moments,
 * because when a handle dies depends on which DC states still hold it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ce/window.h"

#include "gdi/surface_dc.h"
#include "gdi/tests/gdi_test_support.h"

using ce::gdi::testing::DibCanvas;

namespace {

// The brush goes straight to FillRect and is never selected, so it can be deleted at once.
void Fill(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

TEST(DeviceContext, ClipRectanglesLimitDrawing) {
  DibCanvas c(10, 10, 32);
  EXPECT_EQ(IntersectClipRect(c.dc(), 2, 2, 8, 8), SIMPLEREGION);
  // Cutting out the middle leaves a ring, which one rectangle cannot describe; its bounding box
  // stays 2 to 8.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 4, 4, 6, 6), COMPLEXREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 8);
  Fill(c.dc(), RECT{0, 0, 10, 10}, RGB(255, 255, 255));
  EXPECT_EQ(c.raw(1, 1), 0u);
  EXPECT_EQ(c.raw(2, 2), 0xFFFFFFu);
  EXPECT_EQ(c.raw(4, 4), 0u);
  EXPECT_EQ(c.raw(8, 8), 0u);
  // (5, 5) lies in the hole, so SetPixel draws nothing and says so.
  EXPECT_EQ(SetPixel(c.dc(), 5, 5, RGB(1, 1, 1)), CLR_INVALID);

  HRGN region = CreateRectRgn(0, 0, 3, 3);
  // Replaces the earlier clip instead of intersecting with it, which is why (0, 0) can be painted
  // next.
  EXPECT_EQ(SelectClipRgn(c.dc(), region), SIMPLEREGION);
  DeleteObject(region);  // the DC keeps its own copy
  Fill(c.dc(), RECT{0, 0, 10, 10}, RGB(0, 0, 255));
  EXPECT_EQ(c.raw(0, 0), 0x0000FFu);
  EXPECT_EQ(c.raw(3, 3), 0xFFFFFFu);
  // A null region removes the clip, making (9, 9) reachable again.
  SelectClipRgn(c.dc(), nullptr);
  Fill(c.dc(), RECT{9, 9, 10, 10}, RGB(0, 0, 255));
  EXPECT_EQ(c.raw(9, 9), 0x0000FFu);
}

TEST(DeviceContext, RestoreDcBringsBackObjectsColoursAndClip) {
  DibCanvas c(4, 4, 32);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ original_pen = GetCurrentObject(c.dc(), OBJ_PEN);
  // SaveDC returns the number of the new level, counted from 1.
  const int level = SaveDC(c.dc());
  ASSERT_EQ(level, 1);
  SelectObject(c.dc(), pen);
  SetTextColor(c.dc(), RGB(9, 9, 9));
  IntersectClipRect(c.dc(), 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(c.dc()), 2);
  // -1 drops the latest level only. The pen was selected before that level was saved, so it is
  // still current.
  ASSERT_TRUE(RestoreDC(c.dc(), -1));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), pen);
  ASSERT_TRUE(RestoreDC(c.dc(), level));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), original_pen);
  EXPECT_EQ(GetTextColor(c.dc()), RGB(0, 0, 0));
  RECT box{};
  GetClipBox(c.dc(), &box);
  EXPECT_EQ(box.right, 4);
  // Restoring level 1 also removed it, so it cannot be restored twice.
  EXPECT_FALSE(RestoreDC(c.dc(), 1));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST(DeviceContext, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  DibCanvas c(2, 2, 32);
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(c.dc(), brush);
  // The brush is now held twice, by the current state and by the saved level.
  SaveDC(c.dc());
  EXPECT_TRUE(DeleteObject(brush));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));  // still there
  PatBlt(c.dc(), 0, 0, 2, 2, PATCOPY);
  EXPECT_EQ(c.raw(1, 1), 0x00FF00u);
  SelectObject(c.dc(), old);
  EXPECT_NE(GetObjectType(brush), 0u);  // the saved level still holds it
  // Restoring makes the brush current again, so it has to be deselected once more before the
  // pending deletion takes effect.
  RestoreDC(c.dc(), 1);
  SelectObject(c.dc(), old);
  EXPECT_EQ(GetObjectType(brush), 0u);
  // The handle is dead by now, so a second deletion fails.
  EXPECT_FALSE(DeleteObject(brush));
}

TEST(DeviceContext, StockObjectsSurviveDeleteObject) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  // Deleting a stock object reports success but leaves it usable.
  EXPECT_TRUE(DeleteObject(white));
  LOGBRUSH lb{};
  ASSERT_EQ(GetObject(white, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT));
}

TEST(DeviceContext, CompatibleBitmapOfANewMemoryDcIsMono) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A new memory DC starts with a monochrome bitmap, and compatible bitmaps follow it. Passing a
  // null DC below gives the 16-bit screen format instead.
  HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
  BITMAP bm{};
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HBITMAP screen = CreateCompatibleBitmap(nullptr, 4, 4);
  GetObject(screen, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 16);
  DeleteObject(mono);
  DeleteObject(screen);
  DeleteDC(dc);
}

TEST(SurfaceDc, DrawsAtItsOriginInsideTheVisibleArea) {
  std::vector<std::uint16_t> pixels(20 * 10, 0);
  // The stride of 40 is 20 pixels of two bytes.
  const ce::gdi::PixelSurface surface{pixels.data(), 20, 10, 40};
  // Row 5 is left out between the two rectangles, to show that the clip is their union and not
  // their bounding box.
  const RECT visible[] = {{5, 2, 15, 5}, {5, 6, 15, 8}};
  HDC dc = ce::gdi::CreateSurfaceDC(surface, POINT{5, 2}, visible);
  ASSERT_NE(dc, nullptr);
  Fill(dc, RECT{0, 0, 100, 100}, RGB(255, 255, 255));
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 20 + x)]; };
  EXPECT_EQ(at(4, 2), 0);
  EXPECT_EQ(at(5, 2), 0xFFFF);
  EXPECT_EQ(at(14, 4), 0xFFFF);
  EXPECT_EQ(at(14, 5), 0);  // between the two visible rectangles
  EXPECT_EQ(at(14, 7), 0xFFFF);
  EXPECT_EQ(at(15, 7), 0);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  RECT box{};
  GetClipBox(dc, &box);
  // The clip box is in logical coordinates: surface columns 5 to 15 less the origin's 5 give 0 to
  // 10.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 10);

  // Moved: a new origin and visible area, the DC's settings kept.
  SetTextColor(dc, RGB(1, 2, 3));
  ASSERT_TRUE(ce::gdi::SetSurfaceDC(dc, surface, POINT{0, 0}, RECT{0, 0, 2, 2}));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  Fill(dc, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
  EXPECT_EQ(at(1, 1), 0xF800);
  EXPECT_EQ(at(2, 2), 0);
  ASSERT_TRUE(ce::gdi::ResetSurfaceDC(dc));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_TRUE(DeleteDC(dc));

  // A stride of 42 is long enough for 20 pixels but is not a multiple of 4.
  const ce::gdi::PixelSurface odd{pixels.data(), 20, 10, 42};
  EXPECT_EQ(ce::gdi::CreateSurfaceDC(odd, POINT{0, 0}, RECT{0, 0, 1, 1}), nullptr);
}

TEST(Regions, CombineRgnReportsTheShape) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  // The overlap is the single square from (5, 5) to (10, 10).
  EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
  RECT box{};
  GetRgnBox(out, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
  // The destination's old contents are replaced. Taking b from a leaves an L shape, so (7, 7) is
  // gone and (2, 7) remains.
  EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(out, 7, 7));
  EXPECT_TRUE(PtInRegion(out, 2, 7));
  // A region combined with itself by XOR cancels out completely.
  EXPECT_EQ(CombineRgn(out, a, a, RGN_XOR), NULLREGION);
  for (HRGN r : {a, b, out}) DeleteObject(r);
}

TEST(DeviceContext, MemoryContextReportsTheScreenResolution) {
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 4);
  // The 8 x 4 bitmap is selected so that its size would show up if the DC reported that instead of
  // the screen's.
  HGDIOBJ previous = SelectObject(memory, bitmap);
  EXPECT_EQ(GetDeviceCaps(memory, HORZRES), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(GetDeviceCaps(memory, VERTRES), GetSystemMetrics(SM_CYSCREEN));
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}
