// A window that paints every kind of picture and text through the paint buffer, read back from
// the screen. The screen keeps RGB565, so colours are compared within its precision.
#include <gtest/gtest.h>

#include "foundation/drawing/gradients.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/images/tests/picture_files.h"
#include "test_window.h"

namespace {

// 2 × 2, RGBA: red 255, green 128 / blue 0, magenta 255 (top row first).
constexpr unsigned char kAlphaPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
    0x1F, 0x08, 0x1B, 0x18, 0x20, 0xF4, 0xFF, 0xFF, 0x00, 0x3C, 0xDA, 0x07, 0x7A, 0xDA, 0x53, 0x40,
    0xAC, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

constexpr COLORREF kBlue = RGB(0, 0, 255);

class PaintWindowTest : public ::testing::Test {
 protected:
  // COM and the imaging factory are set up once for the suite, in that order, and the factory is
  // released after the last test.
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
  }
  static void TearDownTestSuite() { ReleaseImagingFactory(); }
};

// Counts the screen pixels of the rectangle near `color`.
int CountNear(const RECT& area, COLORREF color) {
  // One screen context serves the whole loop, where ScreenPixel would get and release one for each
  // pixel. Right and bottom are exclusive, and an empty rectangle gives 0.
  HDC screen = GetDC(nullptr);
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += Near(GetPixel(screen, x, y), color) ? 1 : 0;
  ReleaseDC(nullptr, screen);
  return count;
}

TEST_F(PaintWindowTest, EveryKindOfPictureAndTextReachesTheScreen) {
  // Pictures and fonts are prepared before the first paint; painting only draws them.
  Bytes halfWhite = TargaHeader(2, 8, 8, 32, 0);
  // The bytes are blue, green, red, alpha: 64 white pixels at alpha 128 for the 8 × 8 picture.
  for (int i = 0; i < 64; ++i) halfWhite.insert(halfWhite.end(), {255, 255, 255, 128});
  ASSERT_TRUE(WriteDeviceFile(u"\\half.tga", halfWhite));
  Bytes keyed = TargaHeader(2, 2, 1, 24, 0);
  // A magenta pixel, then a green one, without alpha. Magenta is the colour key and must not be
  // drawn.
  keyed.insert(keyed.end(), {255, 0, 255, 0, 255, 0});
  ASSERT_TRUE(WriteDeviceFile(u"\\keyed.tga", keyed));
  ASSERT_TRUE(WriteDeviceFile(u"\\glass.png", kAlphaPng));
  ASSERT_TRUE(WriteDeviceFile(u"\\green.ico", IconFile({{16, 32, 0xFF00FF00}})));

  DibImage half, key, glass, icon;
  ASSERT_TRUE(half.Load(u"\\half.tga"));
  ASSERT_TRUE(key.Load(u"\\keyed.tga"));
  ASSERT_TRUE(glass.Load(u"\\glass.png"));
  ASSERT_TRUE(icon.Load(u"\\green.ico|16"));
  Font font;
  font.textColor = RGB(255, 255, 255);
  font.shadowColor = RGB(255, 0, 0);
  ASSERT_TRUE(font.Create(u"Tahoma", -20, kFontOutline | kFontBold, 0));

  // The painter holds the pictures and the font by reference, so they are declared before the
  // window and are destroyed after it. Blue is filled first because the blended pictures need it
  // beneath them.
  TestWindow window(RECT{0, 0, 240, 120}, [&](Surface& surface) {
    surface.FillRect(surface.rect, kBlue);
    half.Draw(surface.dc, 10, 10, true);
    glass.Draw(surface.dc, 30, 10, true);
    key.Draw(surface.dc, 40, 10, true);
    icon.Draw(surface.dc, 50, 10, true);
    // The same 8 × 8 picture at twice its size, to check that alpha also works when stretching.
    half.DrawStretched(surface.dc, 70, 10, 16, 16, 0, 0, -1, -1, true);
    RECT text{10, 40, 200, 70};
    font.DrawText(surface.dc, u"Morvix", text, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
    DrawGradient(surface.dc, RECT{10, 80, 110, 90}, RGB(0, 0, 0), RGB(255, 255, 255), false);
  });
  ASSERT_TRUE(window.WaitForPaints(1));

  // White at alpha 128 over blue gives 255 × 128 / 255 = 128 in red and green, while blue stays
  // near 255. The tolerance of Near takes up the rounding of the blend and of the screen.
  const COLORREF halfOverBlue = RGB(127, 127, 254);
  EXPECT_TRUE(Near(ScreenPixel(10, 10), halfOverBlue));
  EXPECT_TRUE(Near(ScreenPixel(17, 17), halfOverBlue));
  // The picture covers 10 to 17 in both directions, so 18, 18 is the first pixel diagonally
  // outside it.
  EXPECT_TRUE(Near(ScreenPixel(18, 18), kBlue));
  EXPECT_TRUE(Near(ScreenPixel(30, 10), RGB(254, 0, 0)));
  EXPECT_TRUE(Near(ScreenPixel(30, 11), kBlue));  // alpha 0
  EXPECT_TRUE(Near(ScreenPixel(31, 11), RGB(254, 0, 254)));
  EXPECT_TRUE(Near(ScreenPixel(40, 10), kBlue));  // the colour key
  EXPECT_TRUE(Near(ScreenPixel(41, 10), RGB(0, 255, 0)));
  // The last pixel of an 8 × 8 corner inside the 16 × 16 icon, which starts at 50, 10.
  EXPECT_TRUE(Near(ScreenPixel(57, 17), RGB(0, 254, 0)));
  EXPECT_TRUE(Near(ScreenPixel(70, 10), halfOverBlue));
  // The stretched picture covers 70 to 85 across and 10 to 25 down; 86, 26 lies just outside and
  // stays blue.
  EXPECT_TRUE(Near(ScreenPixel(85, 25), halfOverBlue));
  EXPECT_TRUE(Near(ScreenPixel(86, 26), kBlue));
  // Where the glyphs fall depends on the font, so pixels are counted instead of checked one by
  // one. White comes from the letters and red from their outline, which takes the shadow colour.
  EXPECT_GT(CountNear(RECT{10, 40, 200, 70}, RGB(255, 255, 255)), 30);
  EXPECT_GT(CountNear(RECT{10, 40, 200, 70}, RGB(255, 0, 0)), 30);
  EXPECT_TRUE(Near(ScreenPixel(10, 85), RGB(0, 0, 0)));
  // The gradient's right edge, 110, is exclusive, so column 109 is the last one and has reached
  // white.
  EXPECT_TRUE(Near(ScreenPixel(109, 85), RGB(255, 255, 255)));
}

}  // namespace
