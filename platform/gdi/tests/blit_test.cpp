/*
 * Checks copying between bitmaps of different formats: colour keys, mono conversion, raster
 * operations, stretching, alpha blending and clipping. Each test fills small canvases with known
 * values, runs a blit and compares raw pixels, so rounding and channel order are pinned exactly.
 * Sources and destinations often differ in depth so that conversion is covered too.
 */
#include <gtest/gtest.h>

#include "gdi/tests/gdi_test_support.h"

using ce::gdi::testing::DibCanvas;

TEST(Blit, TransparentImageLeavesOutTheKeyInEitherFormat) {
  for (int bits : {16, 24}) {
    SCOPED_TRACE(bits);
    DibCanvas source(2, 1, bits);
    SetPixel(source.dc(), 0, 0, RGB(255, 0, 255));
    SetPixel(source.dc(), 1, 0, RGB(0, 255, 0));
    DibCanvas dest(4, 2, 32);
    // Blue differs from both source pixels, so a skipped pixel can be told from a drawn one.
    dest.fill(RGB(0, 0, 255));
    ASSERT_TRUE(TransparentImage(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(dest.raw(0, 0), 0x0000FFu);
    EXPECT_EQ(dest.raw(1, 0), 0x00FF00u);
    // Stretched, and from the bitmap itself rather than a DC.
    ASSERT_TRUE(TransparentImage(dest.dc(), 0, 0, 4, 2, source.bitmap(), 0, 0, 2, 1, RGB(255, 0, 255)));
    // Each source pixel now covers two columns and two rows, so columns 0 and 1 are keyed out. Row
    // 1 is checked here because the first call already painted (1, 0) green.
    EXPECT_EQ(dest.raw(1, 1), 0x0000FFu);
    EXPECT_EQ(dest.raw(2, 1), 0x00FF00u);
    EXPECT_EQ(dest.raw(3, 0), 0x00FF00u);
  }
}

TEST(Blit, TransparentImageKeysRgb565PixelsExactly) {
  DibCanvas source(3, 1, 16);
  source.set_raw(0, 0, 0xF81F);
  // Blue is 30 instead of 31, so a comparison with any tolerance would wrongly drop it.
  source.set_raw(1, 0, 0xF81E);  // one step off magenta is drawn
  source.set_raw(2, 0, 0x07E0);
  DibCanvas dest(3, 1, 16);
  ASSERT_TRUE(TransparentImage(dest.dc(), 0, 0, 3, 1, source.dc(), 0, 0, 3, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dest.raw(0, 0), 0u);
  EXPECT_EQ(dest.raw(1, 0), 0xF81Eu);
  EXPECT_EQ(dest.raw(2, 0), 0x07E0u);
}

TEST(Blit, ColourToMonoMakesBackgroundPixelsWhite) {
  DibCanvas colour(3, 1, 24);
  SetPixel(colour.dc(), 0, 0, RGB(10, 20, 30));
  SetPixel(colour.dc(), 1, 0, RGB(255, 255, 255));
  SetPixel(colour.dc(), 2, 0, RGB(0, 0, 0));
  // The key colour is the source DC's background, not the mono DC's.
  SetBkColor(colour.dc(), RGB(10, 20, 30));
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HDC mono_dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mono_dc, mono);
  ASSERT_TRUE(BitBlt(mono_dc, 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono_dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono_dc, 1, 0), RGB(0, 0, 0));  // white, but not the background colour
  EXPECT_EQ(GetPixel(mono_dc, 2, 0), RGB(0, 0, 0));

  // And back: white bits take the destination's background colour, black ones its text colour.
  DibCanvas dest(3, 1, 32);
  SetBkColor(dest.dc(), RGB(1, 2, 3));
  SetTextColor(dest.dc(), RGB(4, 5, 6));
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 3, 1, mono_dc, 0, 0, SRCCOPY));
  // The raw 32-bit value has red in the high byte, so RGB(1, 2, 3) reads as 0x010203.
  EXPECT_EQ(dest.raw(0, 0), 0x010203u);
  EXPECT_EQ(dest.raw(1, 0), 0x040506u);
  SelectObject(mono_dc, old);
  DeleteDC(mono_dc);
  DeleteObject(mono);
}

TEST(Blit, RasterOperationsCombineStoredValues) {
  struct Case {
    DWORD rop;
    std::uint32_t expected;
  };
  // The bit patterns make each result distinct: AND gives 0x03050A, OR 0x3F5FAF and XOR 0x3C5AA5.
  const std::uint32_t src = 0x0F0F0F, dst = 0x3355AA;
  // The inverted cases are masked to 24 bits because ~ also sets the top byte.
  for (const Case& k : {Case{SRCCOPY, src}, Case{SRCAND, src & dst}, Case{SRCPAINT, src | dst},
                        Case{SRCINVERT, src ^ dst}, Case{NOTSRCCOPY, ~src & 0xFFFFFF}, Case{BLACKNESS, 0},
                        Case{WHITENESS, 0xFFFFFF}, Case{DSTINVERT, ~dst & 0xFFFFFF}}) {
    SCOPED_TRACE(k.rop);
    DibCanvas s(1, 1, 32), d(1, 1, 32);
    s.set_raw(0, 0, src);
    d.set_raw(0, 0, dst);
    ASSERT_TRUE(BitBlt(d.dc(), 0, 0, 1, 1, s.dc(), 0, 0, k.rop));
    EXPECT_EQ(d.raw(0, 0), k.expected);
  }
}

TEST(Blit, PatCopyPaintsTheSelectedBrush) {
  DibCanvas d(4, 4, 16);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(d.dc(), brush);
  ASSERT_TRUE(PatBlt(d.dc(), 1, 1, 2, 2, PATCOPY));
  EXPECT_EQ(d.raw(1, 1), 0xF800u);
  // The 2 x 2 area starting at (1, 1) ends before column and row 3.
  EXPECT_EQ(d.raw(3, 3), 0u);
  SelectObject(d.dc(), old);
  DeleteObject(brush);
}

TEST(Blit, StretchBltSamplesNearestPixels) {
  DibCanvas s(2, 2, 16), d(4, 4, 16);
  // Values 1 to 4 differ only in the low blue bits, so any blending of neighbours would show.
  s.set_raw(0, 0, 1);
  s.set_raw(1, 0, 2);
  s.set_raw(0, 1, 3);
  s.set_raw(1, 1, 4);
  ASSERT_TRUE(StretchBlt(d.dc(), 0, 0, 4, 4, s.dc(), 0, 0, 2, 2, SRCCOPY));
  // Doubling the size repeats each source pixel in a 2 x 2 block.
  const std::uint32_t expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(d.raw(x, y), expected[y][x]) << x << "," << y;
  // Shrinking keeps every other pixel, and a 24-bit source goes through the same sampling.
  DibCanvas small(1, 1, 24);
  ASSERT_TRUE(StretchBlt(small.dc(), 0, 0, 1, 1, d.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(small.raw(0, 0), 0x000008u);  // the centre falls on pixel (1, 1)'s edge: its blue 1 widens to 8
}

TEST(Blit, AlphaBlendWithConstantAlpha128) {
  DibCanvas s(1, 1, 32), d32(1, 1, 32), d16(1, 1, 16);
  s.set_raw(0, 0, 0xFFFFFF);
  const BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(d32.dc(), 0, 0, 1, 1, s.dc(), 0, 0, 1, 1, half));
  // White at 128/255 over black gives 128, or 0x80, in each channel.
  EXPECT_EQ(d32.raw(0, 0), 0x808080u);
  ASSERT_TRUE(AlphaBlend(d16.dc(), 0, 0, 1, 1, s.dc(), 0, 0, 1, 1, half));
  // The same grey in 5-6-5 is 16, 32, 16, which packs to 0x8410.
  EXPECT_EQ(d16.raw(0, 0), 0x8410u);
}

TEST(Blit, AlphaBlendWithPremultipliedPerPixelAlpha) {
  DibCanvas s(3, 1, 32), d(3, 1, 32);
  // Premultiplied means the red is already scaled by alpha and must not be scaled again.
  s.set_raw(0, 0, 0x80800000);  // red at half opacity, premultiplied
  s.set_raw(1, 0, 0x00000000);  // fully transparent
  s.set_raw(2, 0, 0xFF00FF00);  // opaque green
  for (int x = 0; x < 3; ++x) d.set_raw(x, 0, 0x0000FF);
  ASSERT_TRUE(AlphaBlend(d.dc(), 0, 0, 3, 1, s.dc(), 0, 0, 3, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
  // Red 0x80 is added as it stands, while the blue beneath keeps 255 * (255 - 128) / 255 = 127, or
  // 0x7F.
  EXPECT_EQ(d.raw(0, 0), 0x80007Fu);
  EXPECT_EQ(d.raw(1, 0), 0x0000FFu);
  EXPECT_EQ(d.raw(2, 0), 0x00FF00u);
}

TEST(Blit, AlphaBlendRefusesASourceRectangleOutsideTheSource) {
  DibCanvas s(2, 2, 32), d(2, 2, 32);
  // The rectangle runs from (1, 1) to (3, 3) on a 2 x 2 source. AlphaBlend fails here, whereas
  // BitBlt copies the part that exists.
  EXPECT_FALSE(AlphaBlend(d.dc(), 0, 0, 2, 2, s.dc(), 1, 1, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
}

TEST(Blit, BitBltKeepsToTheSourceThatExists) {
  DibCanvas s(2, 2, 16), d(4, 4, 16);
  s.fill(RGB(255, 255, 255));
  d.fill(RGB(0, 0, 255));
  // Destination (x, y) reads source (x - 1, y - 1), so only (1, 1) to (2, 2) have a source pixel;
  // the rest keep their blue.
  ASSERT_TRUE(BitBlt(d.dc(), 0, 0, 4, 4, s.dc(), -1, -1, SRCCOPY));
  EXPECT_EQ(d.raw(0, 0), 0x001Fu);
  EXPECT_EQ(d.raw(1, 1), 0xFFFFu);
  EXPECT_EQ(d.raw(2, 2), 0xFFFFu);
  EXPECT_EQ(d.raw(3, 3), 0x001Fu);
}

TEST(Blit, ScrollingWithinOneBitmapCopiesTheOriginalPixels) {
  DibCanvas c(1, 6, 16);
  for (int y = 0; y < 6; ++y) c.set_raw(0, y, static_cast<std::uint32_t>(y + 1));
  // Rows 0 to 3 move onto rows 2 to 5 and overlap. A plain top-down copy would read rows it had
  // just overwritten and give 1, 2, 1, 2 instead of 1, 2, 3, 4.
  ASSERT_TRUE(BitBlt(c.dc(), 0, 2, 1, 4, c.dc(), 0, 0, SRCCOPY));
  for (int y = 2; y < 6; ++y) EXPECT_EQ(c.raw(0, y), static_cast<std::uint32_t>(y - 1)) << y;
}

TEST(Blit, HugeSizesAreClippedNotWalked) {
  DibCanvas s(2, 2, 16), d(4, 4, 16);
  s.fill(RGB(255, 255, 255));
  // The area spans -1000000000 to 1000000000, so it covers the canvas although only 16 of its
  // pixels are visible.
  EXPECT_TRUE(StretchBlt(d.dc(), -1000000000, -1000000000, 2000000000, 2000000000, s.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(d.raw(0, 0), 0xFFFFu);
  EXPECT_TRUE(TransparentImage(d.dc(), 0, 0, 2000000000, 2000000000, s.dc(), 0, 0, 2, 2, RGB(255, 0, 255)));
  // The right edge would be 4000000000, beyond a 32-bit int. The call still succeeds with nothing
  // to paint.
  EXPECT_TRUE(PatBlt(d.dc(), 2000000000, 2000000000, 2000000000, 2000000000, BLACKNESS));
  // Both edges fit in a LONG, but their difference does not.
  RECT huge{-2000000000, -2000000000, 2000000000, 2000000000};
  EXPECT_TRUE(DrawFocusRect(d.dc(), &huge));
}
