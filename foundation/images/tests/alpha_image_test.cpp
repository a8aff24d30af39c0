/*
 * Checks AlphaImage and ConvertImageToSurfaces by reading back single RGB565 pixels. Most cases
 * write a tiny targa file, load it, and then inspect the colour and mask surfaces or draw into a
 * Target whose fill colour shows which pixels were left alone. GetSurface(true) gives the mask and
 * GetSurface(false) the colours.
 */
#include <gtest/gtest.h>

#include "foundation/images/alpha_image.h"
#include "foundation/images/surface_conversion.h"
#include "picture_files.h"

namespace {

WORD PixelAt(PixelSurface* surface, int x, int y) {
  PixelBuffer pixels{};
  // A failed lock returns a value that no test here expects, so the comparison fails.
  if (!PixelSurfaceLockPixels(surface, &pixels)) return 0xDEAD;
  const WORD value = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(pixels.pixels) + y * pixels.pitch)[x];
  PixelSurfaceUnlockPixels(surface);
  return value;
}

// A kit surface to draw into, filled with one RGB565 value.
struct Target {
  // The surface is declared before the context, so it exists when the context is set up on it and
  // outlives it.
  Target(int width, int height, WORD fill) : surface(PixelSurfaceCreate(width, height)) {
    RasterInit(&context, surface.get());
    RasterClear(&context, fill);
  }
  WORD At(int x, int y) const { return PixelAt(surface.get(), x, y); }
  PixelSurfacePtr surface;
  RasterContext context{};
};

// 2 × 1, 32 bits: white at alpha 128, red at alpha 255 (left to right).
void WriteTwoPixelTarga(LPCWSTR path) {
  // The header arguments are type 2 (uncompressed), width, height, bits and descriptor; descriptor
  // 0 means bottom-up rows. Pixel bytes follow as blue, green, red, alpha.
  Bytes file = TargaHeader(2, 2, 1, 32, 0);
  file.insert(file.end(), {255, 255, 255, 128, 0, 0, 255, 255});
  // A failed ASSERT leaves only this helper; the calling test carries on and fails at its own
  // checks.
  ASSERT_TRUE(WriteDeviceFile(path, file));
}

TEST(AlphaImage, AlphaBecomesGreyMaskLevels) {
  WriteTwoPixelTarga(u"\\pair.tga");
  AlphaImage image;
  image.Load(u"\\pair.tga");
  ASSERT_TRUE(image.IsLoaded());
  ASSERT_NE(image.GetSurface(true), nullptr);
  // Alpha 128 as grey is 16 in red, 32 in green and 16 in blue: 0x8000 + 0x0400 + 0x0010 = 0x8410.
  EXPECT_EQ(PixelAt(image.GetSurface(true), 0, 0), 0x8410);
  EXPECT_EQ(PixelAt(image.GetSurface(true), 1, 0), 0xFFFF);
  EXPECT_EQ(PixelAt(image.GetSurface(false), 1, 0), 0xF800);
  EXPECT_EQ(image.Width(), 2);
  EXPECT_EQ(image.Height(), 1);
}

TEST(AlphaImage, MaskRowsRunFromTheTop) {
  Bytes file = TargaHeader(2, 1, 2, 32, 0);  // bottom row first in the file
  // The first file pixel, alpha 0, is the bottom row; the second, alpha 255, is the top. The mask
  // must therefore read white at y = 0 and black at y = 1.
  file.insert(file.end(), {0, 0, 0, 0, 0, 0, 0, 255});
  ASSERT_TRUE(WriteDeviceFile(u"\\rows.tga", file));
  AlphaImage image;
  image.Load(u"\\rows.tga");
  ASSERT_NE(image.GetSurface(true), nullptr);
  EXPECT_EQ(PixelAt(image.GetSurface(true), 0, 0), 0xFFFF);
  EXPECT_EQ(PixelAt(image.GetSurface(true), 0, 1), 0x0000);
}

TEST(AlphaImage, PictureWithoutAlphaKeysOutMagenta) {
  Bytes file = TargaHeader(2, 2, 1, 24, 0);
  // Magenta, then green. The first pixel matches the colour key and the second does not.
  file.insert(file.end(), {255, 0, 255, 0, 255, 0});
  ASSERT_TRUE(WriteDeviceFile(u"\\flat.tga", file));
  AlphaImage image;
  image.Load(u"\\flat.tga");
  ASSERT_TRUE(image.IsLoaded());
  EXPECT_EQ(image.GetSurface(true), nullptr);
  WORD key = 0;
  ASSERT_TRUE(PixelSurfaceGetColourKey(image.GetSurface(false), &key));
  EXPECT_EQ(key, PIXEL_COLOUR_KEY);
  Target target(2, 1, 0x1234);
  image.Draw(&target.context, 0, 0);
  // The keyed pixel lets the target's fill show through, while green is drawn over it.
  EXPECT_EQ(target.At(0, 0), 0x1234);
  EXPECT_EQ(target.At(1, 0), 0x07E0);
}

TEST(AlphaImage, FallbackPathAndEmptyImage) {
  WriteTwoPixelTarga(u"\\second.tga");
  AlphaImage image;
  // The first path names no file, so the picture has to come from the second.
  image.Load(u"\\missing.png", u"\\second.tga");
  EXPECT_TRUE(image.IsLoaded());
  // When both paths fail, the picture loaded before must be gone too, not kept.
  image.Load(u"\\missing.png", u"\\missing.tga");
  EXPECT_FALSE(image.IsLoaded());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  Target target(2, 2, 0x1234);
  // Drawing an empty image is allowed and leaves the target as it was.
  image.Draw(&target.context, 0, 0);
  EXPECT_EQ(target.At(0, 0), 0x1234);
}

TEST(AlphaImage, FillMaskFadesAndFreeMaskReturnsToThePlainBlit) {
  AlphaImage image;
  image.Create(2, 2);
  image.Fill(RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(image.GetSurface(false), 0, 0), 0xF800);
  Target target(2, 2, 0x001F);
  // A mask of 0 hides the picture completely and 255 shows it completely, so the same red image
  // first leaves the blue target alone and then covers it.
  image.FillMask(0);
  image.Draw(&target.context, 0, 0);
  EXPECT_EQ(target.At(0, 0), 0x001F);
  image.FillMask(255);
  image.Draw(&target.context, 0, 0);
  EXPECT_EQ(target.At(0, 0), 0xF800);
  image.FreeMask();
  EXPECT_EQ(image.GetSurface(true), nullptr);
  // The new colour proves that this draw took effect, since the target was already red.
  image.Fill(RGB(0, 255, 0));
  image.Draw(&target.context, 0, 0);
  EXPECT_EQ(target.At(1, 1), 0x07E0);
  AlphaImage empty;
  // Filling the mask of an image without a picture creates no surface.
  empty.FillMask(255);
  EXPECT_EQ(empty.GetSurface(true), nullptr);
}

TEST(AlphaImage, DrawWithSourceRectangleDrawsOnlyThatPart) {
  WriteTwoPixelTarga(u"\\part.tga");
  AlphaImage image;
  image.Load(u"\\part.tga");
  Target target(2, 1, 0x0000);
  // Right and bottom are exclusive, so this selects just the red pixel at x = 1. It lands at the
  // destination's origin, and the second target pixel stays black.
  const RECT right{1, 0, 2, 1};
  image.Draw(&target.context, 0, 0, &right);
  EXPECT_EQ(target.At(0, 0), 0xF800);
  EXPECT_EQ(target.At(1, 0), 0x0000);
}

TEST(AlphaImage, CopyLeavesOutTheKeyAndCopiesTheMask) {
  Bytes file = TargaHeader(2, 2, 1, 24, 0);
  file.insert(file.end(), {255, 0, 255, 0, 255, 0});
  ASSERT_TRUE(WriteDeviceFile(u"\\keyed.tga", file));
  AlphaImage keyed;
  keyed.Load(u"\\keyed.tga");
  AlphaImage copy;
  copy.CopyFrom(keyed);
  ASSERT_TRUE(copy.IsLoaded());
  WORD key = 0;
  // The copy carries no colour key: the magenta pixel was skipped during copying and reads as
  // black instead.
  EXPECT_FALSE(PixelSurfaceGetColourKey(copy.GetSurface(false), &key));
  EXPECT_EQ(PixelAt(copy.GetSurface(false), 0, 0), 0x0000);
  EXPECT_EQ(PixelAt(copy.GetSurface(false), 1, 0), 0x07E0);

  WriteTwoPixelTarga(u"\\masked.tga");
  AlphaImage masked;
  masked.Load(u"\\masked.tga");
  // Reuses the copy that already holds a picture. The mask must be a separate surface with the
  // same levels, not one shared with the source.
  copy.CopyFrom(masked);
  ASSERT_NE(copy.GetSurface(true), nullptr);
  EXPECT_NE(copy.GetSurface(true), masked.GetSurface(true));
  EXPECT_EQ(PixelAt(copy.GetSurface(true), 0, 0), 0x8410);
}

TEST(AlphaImage, GdiDrawingLandsInTheColourSurface) {
  AlphaImage image;
  image.Create(4, 4);
  HDC dc = image.GetDC();
  ASSERT_NE(dc, nullptr);
  SetPixel(dc, 2, 1, RGB(0, 0, 255));
  // The context is handed back before PixelAt locks the surface's pixels.
  image.ReleaseDC(dc);
  EXPECT_EQ(PixelAt(image.GetSurface(false), 2, 1), 0x001F);
}

TEST(SurfaceConversion, ConstantAlphaFillsTheMask) {
  DibImage picture;
  ASSERT_TRUE(picture.Create(3, 2, 24, true));
  // One alpha for the whole picture, with no alpha plane made by the test, must still reach the
  // mask's far corner (2, 1).
  picture.SetConstantAlpha(128);
  PixelSurfacePtr mask;
  const PixelSurfacePtr color = ConvertImageToSurfaces(picture, mask);
  ASSERT_TRUE(color);
  ASSERT_TRUE(mask);
  EXPECT_EQ(PixelAt(mask.get(), 2, 1), 0x8410);
  const DibImage empty;
  // `mask` still holds the earlier surface here, so this also checks that an empty picture clears
  // it.
  EXPECT_FALSE(ConvertImageToSurfaces(empty, mask));
  EXPECT_FALSE(mask);
}

}  // namespace
