/*
 * Builds a small masked icon and checks how it is drawn, stretched, queried and destroyed. The
 * drawing test puts it on a blue canvas and reads single pixels back, so a kept destination shows
 * as blue. The other test follows ownership: the bitmaps handed out belong to the caller, while
 * the icon itself ends with DestroyIcon.
 */
#include <gtest/gtest.h>

#include "gdi/tests/gdi_test_support.h"

using ce::gdi::testing::DibCanvas;

namespace {

// A 2 x 2 icon: red at (0, 0), green at (1, 0); the bottom row is transparent.
HICON MakeIcon() {
  DibCanvas colour(2, 2, 16);
  SetPixel(colour.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(colour.dc(), 1, 0, RGB(0, 255, 0));
  // Rows of a CreateBitmap bitmap are padded to 16 bits, so these are two rows of two bytes. 0xC0
  // sets both pixels of the second row, and a set mask bit keeps the destination.
  const BYTE mask_bits[4] = {0x00, 0x00, 0xC0, 0x00};
  HBITMAP mask = CreateBitmap(2, 2, 1, 1, mask_bits);
  ICONINFO info{TRUE, 0, 0, mask, colour.bitmap()};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);  // the icon keeps copies
  return icon;
}

}  // namespace

TEST(Icons, DrawIconKeepsTheDestinationWhereTheMaskIsWhite) {
  HICON icon = MakeIcon();
  ASSERT_NE(icon, nullptr);
  DibCanvas dest(4, 4, 32);
  dest.fill(RGB(0, 0, 255));
  // A monochrome bitmap blitted to a colour DC normally takes these two colours, which would alter
  // the exact values expected below.
  SetTextColor(dest.dc(), RGB(9, 9, 9));  // the DC's colours do not tint the mask
  SetBkColor(dest.dc(), RGB(7, 7, 7));
  ASSERT_TRUE(DrawIcon(dest.dc(), 1, 1, icon));
  EXPECT_EQ(dest.raw(1, 1), 0xFF0000u);
  EXPECT_EQ(dest.raw(2, 1), 0x00FF00u);
  // Icon pixel (0, 1), masked out, so the blue fill shows through.
  EXPECT_EQ(dest.raw(1, 2), 0x0000FFu);
  EXPECT_EQ(dest.raw(0, 0), 0x0000FFu);
  // Stretched to 4 x 4.
  dest.fill(RGB(0, 0, 255));
  ASSERT_TRUE(DrawIconEx(dest.dc(), 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
  // Each icon pixel now covers 2 x 2: (1, 1) falls in the red one, (3, 1) in the green one and (3,
  // 3) in a transparent one.
  EXPECT_EQ(dest.raw(1, 1), 0xFF0000u);
  EXPECT_EQ(dest.raw(3, 1), 0x00FF00u);
  EXPECT_EQ(dest.raw(3, 3), 0x0000FFu);
  EXPECT_TRUE(DestroyIcon(icon));
  // The first call ended the handle, so a second one has to fail.
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Icons, GetIconInfoHandsOutCopiesTheCallerDeletes) {
  HICON icon = MakeIcon();
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  // MakeIcon passed 0, but an icon's hotspot is reported as its centre, 2 / 2 = 1.
  EXPECT_EQ(info.xHotspot, 1u);
  BITMAP bm{};
  ASSERT_EQ(GetObject(info.hbmMask, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  ASSERT_EQ(GetObject(info.hbmColor, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_TRUE(DeleteObject(info.hbmColor));
  EXPECT_FALSE(DeleteObject(icon));  // icons go with DestroyIcon
  EXPECT_TRUE(DestroyIcon(icon));
}
