/*
 * Checks how bitmaps store pixels: colour conversion, row padding and order, refused sizes, and
 * transfer to and from DIB memory. Tests mostly draw through a DC and compare the raw memory, or
 * write raw memory and read it through the DC, so each direction of a conversion is checked on its
 * own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "gdi/tests/gdi_test_support.h"

using ce::gdi::testing::DibCanvas;

TEST(Bitmap, MagentaMapsOntoRgb565KeyBothWays) {
  DibCanvas c565(4, 1, 16);
  SetPixel(c565.dc(), 0, 0, RGB(255, 0, 255));
  EXPECT_EQ(c565.raw(0, 0), 0xF81Fu);
  // Raw writes bypass SetPixel, so a matching error in both directions cannot cancel out.
  c565.set_raw(1, 0, 0xF81F);
  EXPECT_EQ(GetPixel(c565.dc(), 1, 0), RGB(255, 0, 255));
  c565.set_raw(2, 0, 0xFFFF);
  EXPECT_EQ(GetPixel(c565.dc(), 2, 0), RGB(255, 255, 255));
  // Widening repeats the high bits: 5-bit 0x10 becomes 0x84, 6-bit 0x20 becomes 0x82.
  c565.set_raw(3, 0, (0x10 << 11) | (0x20 << 5) | 0x10);
  EXPECT_EQ(GetPixel(c565.dc(), 3, 0), RGB(0x84, 0x82, 0x84));

  DibCanvas c32(1, 1, 32);
  // Copies pixel 1, the magenta stored raw, so the 16-bit to 32-bit path has to widen it to full
  // 8-bit channels.
  BitBlt(c32.dc(), 0, 0, 1, 1, c565.dc(), 1, 0, SRCCOPY);
  EXPECT_EQ(c32.raw(0, 0), 0xFF00FFu);
}

TEST(Bitmap, DibSectionRowsArePaddedAndFollowTheHeightsSign) {
  struct Case {
    int bits;
    bool bottom_up;
  };
  for (const Case& k : {Case{24, true}, Case{24, false}, Case{32, true}, Case{16, false}, Case{16, true}}) {
    SCOPED_TRACE(testing::Message() << k.bits << (k.bottom_up ? " bottom-up" : " top-down"));
    DibCanvas canvas(3, 2, k.bits, k.bottom_up);
    BITMAP bm{};
    ASSERT_EQ(GetObject(canvas.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
    // Rows are padded to 4 bytes: three 24-bit pixels take 72 bits, giving 12 bytes, and three
    // 16-bit pixels take 48 bits, giving 8.
    EXPECT_EQ(bm.bmWidthBytes, ((3 * k.bits + 31) / 32) * 4);
    EXPECT_EQ(bm.bmBits, canvas.pixels());
    SetPixel(canvas.dc(), 0, 0, RGB(255, 255, 255));
    const auto* memory = static_cast<const std::uint8_t*>(canvas.pixels());
    // With two rows, a bottom-up bitmap keeps the top of the picture in the second row of memory.
    const int first_row_of_picture = k.bottom_up ? bm.bmWidthBytes : 0;
    EXPECT_EQ(memory[first_row_of_picture], 0xFF);
    EXPECT_EQ(memory[k.bottom_up ? 0 : bm.bmWidthBytes], 0x00);
  }
}

TEST(Bitmap, SixteenBitDibWithoutMasksIsFiveFiveFive) {
  BITMAPINFO info{};
  // The height of -1 makes a single top-down row, so the pixel is at the very start of the memory.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -1, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixel(dc, 0, 0, RGB(0, 255, 0));
  // Five green bits above five blue ones give 31 << 5 = 0x03E0; a 5-6-5 layout would give 0x07E0.
  EXPECT_EQ(*static_cast<std::uint16_t*>(bits), 0x03E0);
  // The bitmap is deselected first so that DeleteObject can free it at once.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(Bitmap, CreateDibSectionRefusesWhatItCannotHold) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  // Starts non-null to show that a failed call clears it.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  info.bmiHeader.biBitCount = 24;
  // At 24 bits this needs 300000 * 100000 bytes, 30 billion, which overflows 32-bit arithmetic.
  info.bmiHeader.biWidth = 100000;
  info.bmiHeader.biHeight = 100000;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  info.bmiHeader.biWidth = 4;
  // The smallest LONG has no positive counterpart, so a top-down height cannot be found by
  // negating it.
  info.bmiHeader.biHeight = std::numeric_limits<LONG>::min();
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(Bitmap, MonoBitmapReadsAndWritesMostSignificantBitFirst) {
  const BYTE bits[4] = {0x80, 0x00, 0x40, 0x00};  // 2 rows of 16 pixels, padded to words
  // Nine pixels need two bytes per row. 0x80 sets pixel 0 of the first row, and 0x40 sets pixel 1
  // of the second.
  HBITMAP mono = CreateBitmap(9, 2, 1, 1, bits);
  ASSERT_NE(mono, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(mono);
}

TEST(Bitmap, GetDibitsReadsBottomUpScanLines) {
  DibCanvas canvas(2, 3, 16);
  SetPixel(canvas.dc(), 0, 0, RGB(255, 0, 0));  // top row
  SetPixel(canvas.dc(), 0, 2, RGB(0, 0, 255));  // bottom row
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // Without a buffer the call only fills in the header.
  ASSERT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 3, nullptr, &info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(info.bmiHeader.biWidth, 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 16);
  // Asking for 32 bits makes the next call convert, with one array element per pixel.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::uint32_t out[6] = {};
  ASSERT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 3, out, &info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(out[0] & 0xFFFFFF, 0x0000FFu);  // scan line 0 is the bottom row
  EXPECT_EQ(out[4] & 0xFFFFFF, 0xFF0000u);

  out[2] = 0x00FF00;
  ASSERT_EQ(SetDIBits(canvas.dc(), canvas.bitmap(), 0, 3, out, &info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 1), RGB(0, 255, 0));
}
