/*
 * Loads a small bitmap resource through DibImage::LoadResource in each of its modes and compares
 * sizes, formats and pixels. Scaling tests set the screen density for a scope with
 * ScopedScreenDpi, so the expected sizes do not depend on the device running them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/fonts/tests/screen_dpi.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"

namespace {

// The test program's bitmap resource: 3 × 2, top row red, green, blue; bottom row white, black
// and (10, 20, 30).
constexpr UINT kSwatch = 146;
constexpr UINT kMissing = 999;

COLORREF PixelOf(const DibImage& image, int x, int y) {
  // GetPixel needs a device context, so the bitmap is put into one for the length of the call.
  // Coordinates count from the top left.
  const foundation::BitmapContext context(image.bitmap);
  return GetPixel(context.get(), x, y);
}

void ExpectSwatchPixels(const DibImage& image) {
  EXPECT_EQ(PixelOf(image, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(image, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(image, 2, 0), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(image, 0, 1), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(image, 1, 1), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(image, 2, 1), RGB(10, 20, 30));
}

TEST(DibImageLoadResource, LoadsTheProgramsBitmapAsItIs) {
  DibImage image;
  // Starts from a larger picture with an alpha plane, so that anything the load failed to clear
  // would show in the checks below.
  image.Create(8, 8, 24, true);
  image.CreateAlpha();
  ASSERT_TRUE(image.LoadResource(kSwatch));
  ASSERT_TRUE(image.IsLoaded());
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Height(), 2);
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_TRUE(image.alphaPlane.empty());
  ExpectSwatchPixels(image);
}

TEST(DibImageLoadResource, AsSectionGivesA24BitSectionOfTheSamePicture) {
  DibImage image;
  // The density flag is off, so the size stays 3 × 2 and only the format changes. A non-null
  // bmBits shows that the pixels can be reached directly.
  ASSERT_TRUE(image.LoadResource(kSwatch, false, nullptr, true));
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Height(), 2);
  EXPECT_EQ(image.bitmapInfo.bmBitsPixel, 24);
  EXPECT_NE(image.bitmapInfo.bmBits, nullptr);
  ExpectSwatchPixels(image);
}

TEST(DibImageLoadResource, ScalingByDensityRoundsEachSideUp) {
  struct Case {
    int dpi;
    int width;
    int height;
  };
  // At 144 DPI, 3 becomes 4.5 and rounds up to 5, while 2 becomes exactly 3. At 131 DPI, 4.09 and
  // 2.73 round up to 5 and 3.
  const Case cases[] = {{96, 3, 2}, {131, 5, 3}, {144, 5, 3}, {192, 6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const ScopedScreenDpi dpi(c.dpi);
    DibImage image;
    ASSERT_TRUE(image.LoadResource(kSwatch, true));
    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), c.height);
    EXPECT_EQ(image.bitmapInfo.bmBitsPixel, 24);
    EXPECT_NE(image.bitmapInfo.bmBits, nullptr);
  }
}

TEST(DibImageLoadResource, ScalingStretchesThePicture) {
  const ScopedScreenDpi dpi(192);
  DibImage image;
  ASSERT_TRUE(image.LoadResource(kSwatch, true, nullptr, true));
  ASSERT_EQ(image.Width(), 6);
  // At twice the density each source pixel covers a 2 × 2 block, so (x, y) shows source pixel (x /
  // 2, y / 2): (5, 3) comes from (2, 1).
  EXPECT_EQ(PixelOf(image, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(image, 2, 0), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(image, 5, 1), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(image, 0, 3), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(image, 5, 3), RGB(10, 20, 30));
}

TEST(DibImageLoadResource, AMissingResourceLeavesTheImageEmpty) {
  for (const bool scaled : {false, true}) {
    SCOPED_TRACE(scaled);
    DibImage image;
    // An existing picture must be dropped by the failed load, both on the plain path and on the
    // scaled section path.
    image.Create(4, 4, 24, true);
    EXPECT_FALSE(image.LoadResource(kMissing, scaled, nullptr, scaled));
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
  }
}

TEST(DibImageLoadResource, ReadsTheResourceOfTheModuleItIsGiven) {
  DibImage image;
  // Passing the program's own module finds the same resource as passing none.
  EXPECT_TRUE(image.LoadResource(kSwatch, false, GetModuleHandle(nullptr)));
  EXPECT_EQ(image.Width(), 3);
  const HMODULE core = GetModuleHandle(u"coredll.dll");
  ASSERT_NE(core, nullptr);
  // The same id is not found in another module, and the picture loaded above is gone afterwards.
  EXPECT_FALSE(image.LoadResource(kSwatch, false, core));
  EXPECT_FALSE(image.IsLoaded());
}

}  // namespace
