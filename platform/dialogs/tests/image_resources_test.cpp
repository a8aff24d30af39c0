/*
 * These tests load bitmaps, icons and cursors and check them by their sizes, their pixels and the
 * handles returned. Pixels are read through a device context, so an image is first selected into
 * or drawn on one. The last test covers the window that appears while the wait cursor is set.
 */
#include <gtest/gtest.h>

#include "test_ids.h"
#include "windows.h"

namespace {

TEST(ImageResourcesTest, LoadBitmapKeepsSizeAndRowOrder) {
  const HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_SWATCH));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_TRUE(GetObject(bitmap, sizeof info, &info));
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmHeight, 2);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));  // the file's last row is the top
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 255));
  // The old object goes back in first, since a bitmap should not be deleted while a device context
  // has it selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(999)), nullptr);
}

TEST(ImageResourcesTest, LoadIconMakesTheGroupsImageWithItsMask) {
  const HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  ASSERT_TRUE(GetObject(info.hbmColor, sizeof colour, &colour));
  EXPECT_EQ(colour.bmWidth, 16);
  EXPECT_EQ(colour.bmHeight, 16);
  // GetIconInfo gives the caller its own colour and mask bitmaps, to be deleted separately from
  // the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  const HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO format{};
  // The negative height makes the 32-bit target top-down, so its first row in memory is the top
  // one.
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP target = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(dc, target);
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0, 200, 0));
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  DestroyIcon(icon);
}

TEST(ImageResourcesTest, SystemCursorsLoadAndSetCursorReturnsThePrevious) {
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(wait, arrow);
  const HCURSOR before = SetCursor(wait);
  EXPECT_EQ(GetCursor(), wait);
  // SetCursor returns the cursor it replaces, so this call both checks that and restores the
  // earlier one.
  EXPECT_EQ(SetCursor(before), wait);
}

// Handles all queued messages first, so that a pending show or hide has taken effect before the
// window is looked up. A missing window and a hidden one both count as not showing.
bool WheelShows() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  const HWND wheel = FindWindow(u"WaitCursor", nullptr);
  return wheel && IsWindowVisible(wheel);
}

TEST(ImageResourcesTest, TheWaitCursorShowsAtTheScreensCentreUntilReplaced) {
  const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const HWND shown = FindWindow(u"WaitCursor", nullptr);
  ASSERT_TRUE(shown && IsWindowVisible(shown));  // at once, without a message loop
  ASSERT_TRUE(WheelShows());
  const HWND wheel = FindWindow(u"WaitCursor", nullptr);
  RECT rect{};
  GetWindowRect(wheel, &rect);
  // A centred window has equal margins, so its two edges add up to the screen's size: on a screen
  // 240 wide, 100 + 140 = 240.
  EXPECT_EQ(rect.left + rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.top + rect.bottom, GetSystemMetrics(SM_CYSCREEN));
  HDC screen = GetDC(nullptr);
  // The mask drops the low three bits of red and blue and the low two of green, so the colours
  // still match on a 16-bit 5-6-5 screen.
  EXPECT_EQ(GetPixel(screen, rect.left + 1, (rect.top + rect.bottom) / 2) & 0xF8FCF8,
            GetSysColor(COLOR_HIGHLIGHT) & 0xF8FCF8);
  ReleaseDC(nullptr, screen);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_FALSE(WheelShows());
  SetCursor(previous);
}

}  // namespace
