/*
 * Checks the life of a pixel surface: creation limits, locking, drawing through a GDI context,
 * wrapping memory of the caller, and the colour key. Pixels are written by one route, such as a
 * lock, GDI or a raster fill, and read back by another, so both must reach the same memory.
 * Surfaces that own their pixels are set against wrappers, which can be pointed at a buffer and
 * detached again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ce/display_kit.h"
#include "ce/errors.h"
#include "ce/gdi.h"
#include "kit_test_support.h"

namespace {

using ce::display::testing::At;
using ce::display::testing::MakeSurface;

TEST(PixelSurface, CreateRefusesSizesOutsideTheKitsRange) {
  const struct {
    // Zero and negative sizes are tried in each dimension, then one far too large beside a small
    // one, so that each dimension must be checked by itself.
    int width, height;
  } cases[] = {{0, 10}, {10, 0}, {-1, 5}, {5, -1}, {1 << 20, 4}, {4, 1 << 20}};
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(PixelSurfaceCreate(c.width, c.height), nullptr) << c.width << "x" << c.height;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(PixelSurface, LockGivesRowsFromTheTopWithAPitchOfWholeWords) {
  PixelSurfacePtr s(PixelSurfaceCreate(3, 2));
  ASSERT_NE(s, nullptr);
  PixelBuffer b{};
  ASSERT_TRUE(PixelSurfaceLockPixels(s.get(), &b));
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
  // The pitch is in bytes. Three pixels need 6, and a multiple of 4 makes that at least 8, so rows
  // must be stepped by pitch and not by width.
  EXPECT_EQ(b.pitch % 4, 0);
  EXPECT_GE(b.pitch, 6);
  EXPECT_EQ(b.pixels[0], 0) << "a new surface is black";
  // Writes the last pixel of the second row, (2, 1), by way of the pitch; At must find it there
  // after the unlock.
  reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(b.pixels) + b.pitch)[2] = 0x1234;
  PixelSurfaceUnlockPixels(s.get());
  EXPECT_EQ(At(s.get(), 2, 1), 0x1234);
}

TEST(PixelSurface, GdiDrawingThroughItsContextLandsInThePixels) {
  PixelSurfacePtr s = MakeSurface(8, 8, 0x0000);
  HDC dc = PixelSurfaceGetDC(s.get());
  ASSERT_NE(dc, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Right and bottom are exclusive, so columns 2 to 4 and rows 3 to 5 are filled: (4, 5) is the
  // last red pixel and (5, 5) is untouched. Full red is 0xF800 in RGB565.
  const RECT r{2, 3, 5, 6};
  FillRect(dc, &r, red);
  DeleteObject(red);
  ASSERT_TRUE(PixelSurfaceReleaseDC(s.get(), dc));
  EXPECT_EQ(At(s.get(), 2, 3), 0xF800);
  EXPECT_EQ(At(s.get(), 4, 5), 0xF800);
  EXPECT_EQ(At(s.get(), 5, 5), 0x0000);
  EXPECT_EQ(At(s.get(), 2, 2), 0x0000);
}

TEST(PixelSurface, ReleaseDCRefusesAContextOfAnotherSurface) {
  PixelSurfacePtr a = MakeSurface(4, 4, 0);
  PixelSurfacePtr b = MakeSurface(4, 4, 0);
  HDC dc = PixelSurfaceGetDC(a.get());
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(PixelSurfaceReleaseDC(b.get(), dc));
  EXPECT_TRUE(PixelSurfaceReleaseDC(a.get(), dc));
  // The context was given back in the line before, so a second release is refused too.
  EXPECT_FALSE(PixelSurfaceReleaseDC(a.get(), dc));
}

TEST(PixelSurface, WrapperStandsForTheCallersPixelsUntilDetached) {
  std::vector<WORD> pixels(4 * 3, 0x0101);
  // Four pixels of two bytes make a pitch of 8 with no padding, so pixel (x, y) is pixels[y * 4 +
  // x]. The wrapper works on this memory itself, and the vector has to outlive its use.
  PixelBuffer buffer{pixels.data(), 4, 3, 8};
  PixelSurfacePtr w(PixelSurfaceWrap(nullptr));
  ASSERT_NE(w, nullptr);
  PixelBuffer locked{};
  EXPECT_FALSE(PixelSurfaceLockPixels(w.get(), &locked));

  ASSERT_TRUE(PixelSurfaceSetBuffer(w.get(), &buffer));
  EXPECT_EQ(PixelSurfaceGetWidth(w.get()), 4);
  RasterContext ctx{};
  RasterInit(&ctx, w.get());
  // Fills columns 1 and 2 of row 1, as the right and bottom edges are exclusive: indices 5 and 6
  // change and index 7 keeps 0x0101.
  RasterFillRectCoords(&ctx, 1, 1, 3, 2, 0xBEEF);
  EXPECT_EQ(pixels[1 * 4 + 1], 0xBEEF);
  EXPECT_EQ(pixels[1 * 4 + 3], 0x0101);

  ASSERT_TRUE(PixelSurfaceSetBuffer(w.get(), nullptr));
  EXPECT_FALSE(PixelSurfaceLockPixels(w.get(), &locked));
  RasterFillRectCoords(&ctx, 0, 0, 4, 3, 0x0000);  // the context's target has no pixels now
  EXPECT_EQ(pixels[0], 0x0101);
}

TEST(PixelSurface, WrapRefusesBuffersThatDoNotHoldTheirRows) {
  std::vector<WORD> pixels(16);
  const PixelBuffer bad[] = {
      {pixels.data(), 4, 4, 6},   // pitch shorter than a row
      {pixels.data(), 0, 4, 8},   // no width
      {nullptr, 4, 4, 8},         // no pixels
      {pixels.data(), 4, 4, 9},   // odd pitch
  };
  // Each entry breaks one rule and is otherwise valid. A row of 4 pixels takes 8 bytes, so a pitch
  // of 6 is too short, while 9 is long enough but splits a pixel.
  for (const auto& b : bad) EXPECT_EQ(PixelSurfaceWrap(&b), nullptr);
}

TEST(PixelSurface, ContextNeedsAPitchOfWholeWords) {
  std::vector<WORD> pixels(3 * 2);
  // A pitch of 6 holds three pixels exactly, so wrapping succeeds, but 6 is not a multiple of 4,
  // and GDI bitmaps have rows aligned to 32 bits. Only the request for a context fails.
  PixelBuffer buffer{pixels.data(), 3, 2, 6};
  PixelSurfacePtr w(PixelSurfaceWrap(&buffer));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(PixelSurfaceGetDC(w.get()), nullptr);
}

TEST(PixelSurface, SurfaceWithItsOwnPixelsCannotBeRepointed) {
  PixelSurfacePtr s = MakeSurface(2, 2, 0);
  std::vector<WORD> pixels(4);
  // The buffer itself is valid, so the refusal can only be due to the surface having pixels of its
  // own.
  PixelBuffer buffer{pixels.data(), 2, 2, 4};
  EXPECT_FALSE(PixelSurfaceSetBuffer(s.get(), &buffer));
}

TEST(PixelSurface, ColourKeyIsSetReadAndCleared) {
  PixelSurfacePtr s = MakeSurface(2, 2, 0);
  WORD key = 0;
  EXPECT_FALSE(PixelSurfaceGetColourKey(s.get(), &key));
  PixelSurfaceSetColourKey(s.get(), PIXEL_COLOUR_KEY);
  ASSERT_TRUE(PixelSurfaceGetColourKey(s.get(), &key));
  // The key is full red and full blue without green, magenta in RGB565.
  EXPECT_EQ(key, 0xF81F);
  PixelSurfaceClearColourKey(s.get());
  EXPECT_FALSE(PixelSurfaceGetColourKey(s.get(), &key));
}

}  // namespace
