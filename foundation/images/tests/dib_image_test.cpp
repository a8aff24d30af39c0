/*
 * Checks how a DibImage is filled from targa, icon and PNG files, by hand or by assignment, and
 * how it draws with and without alpha and colour key. Tests that draw use a Canvas of known colour
 * and compare single pixels afterwards. The last argument of a draw call chooses a plain copy
 * (false) or blending and keying (true). The fixture holds the imaging factory for the whole suite
 * and resets the static PNG setting after each test, so tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include "foundation/images/dib_image.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/images/section.h"
#include "picture_files.h"

namespace {

// 2 × 2, RGBA: red 255, green 128 / blue 0, magenta 255 (top row first).
constexpr unsigned char kAlphaPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
    0x1F, 0x08, 0x1B, 0x18, 0x20, 0xF4, 0xFF, 0xFF, 0x00, 0x3C, 0xDA, 0x07, 0x7A, 0xDA, 0x53, 0x40,
    0xAC, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// 2 × 1, RGB: magenta, white.
constexpr unsigned char kOpaquePng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8,
    0xDD, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xF0, 0x1F,
    0x08, 0x00, 0x0F, 0xF7, 0x04, 0xFC, 0xDC, 0x27, 0xAA, 0x73, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
    0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A 24-bit target to draw into, read back pixel by pixel.
class Canvas {
 public:
  // section_ has to be declared before dc_: the context is built on its bitmap, and members are
  // destroyed in reverse, so the context goes before the bitmap.
  Canvas(int width, int height, COLORREF fill) : section_(MakeSection(width, height)), dc_(section_.bitmap.get()) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Set(x, y, fill);
  }
  HDC dc() const { return dc_.get(); }
  // Reads the section's memory, where a pixel is three bytes, blue first; x = 2 starts at byte 6
  // of its row.
  COLORREF At(int x, int y) const {
    const BYTE* p = section_.Row(y) + x * 3;
    return RGB(p[2], p[1], p[0]);
  }
  void Set(int x, int y, COLORREF c) {
    BYTE* p = section_.Row(y) + x * 3;
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
  }

 private:
  Section section_;
  foundation::BitmapContext dc_;
};

class DibImageTest : public ::testing::Test {
 protected:
  // COM has to be started on this thread before the factory is asked for.
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
  }
  static void TearDownTestSuite() { ReleaseImagingFactory(); }
  // The setting is static, so a test that turns it off would otherwise change how later tests load
  // PNG files.
  void TearDown() override { DibImage::SetPngAlphaKept(true); }

  // A one-colour image of w × h with a plane of `alpha`.
  static void Solid(DibImage& image, int w, int h, COLORREF color, BYTE alpha) {
    ASSERT_TRUE(image.Create(w, h, 24, true));
    image.Fill(color);
    BYTE* plane = image.CreateAlpha();
    std::fill(plane, plane + w * h, alpha);
  }
};

// The rows for 255 and 128 agree with (source * alpha + target * (255 - alpha)) / 256, cut down
// per channel. White at 255 over black gives 65025 / 256 = 254, not 255; at 128, 100 over 100
// gives 25500 / 256 = 99. Alpha 0 must leave the target exactly as it was, where the same sum
// would turn 10 into 9.
TEST_F(DibImageTest, AlphaBlendFollowsTheIntegerFormula) {
  struct Case {
    BYTE alpha;
    COLORREF source;
    COLORREF target;
    COLORREF result;
  };
  const Case cases[] = {
      {255, RGB(255, 255, 255), RGB(0, 0, 0), RGB(254, 254, 254)},
      {0, RGB(255, 255, 255), RGB(10, 20, 30), RGB(10, 20, 30)},
      {128, RGB(200, 100, 0), RGB(0, 100, 200), RGB(100, 99, 99)},
  };
  for (const Case& c : cases) {
    DibImage image;
    Solid(image, 2, 2, c.source, c.alpha);
    Canvas canvas(4, 4, c.target);
    image.Draw(canvas.dc(), 1, 1, true);
    EXPECT_EQ(canvas.At(1, 1), c.result) << int(c.alpha);
    EXPECT_EQ(canvas.At(2, 2), c.result) << int(c.alpha);
    EXPECT_EQ(canvas.At(0, 0), c.target);
    EXPECT_EQ(canvas.At(3, 3), c.target);
  }
}

TEST_F(DibImageTest, ConstantAlphaWithoutPlane) {
  DibImage image;
  ASSERT_TRUE(image.Create(1, 1, 24, true));
  image.Fill(RGB(255, 255, 255));
  // Without a plane this one value serves the whole picture: 255 * 128 / 256 is 127.5, cut to 127.
  image.SetConstantAlpha(128);
  Canvas canvas(1, 1, RGB(0, 0, 0));
  image.Draw(canvas.dc(), 0, 0, true);
  EXPECT_EQ(canvas.At(0, 0), RGB(127, 127, 127));
}

// A keyed draw leaves out pixels equal to kDibColorKey, so the canvas shows through there; a plain
// copy treats the key like any other colour.
TEST_F(DibImageTest, ColourKeyIsLeftOutAndOpaqueDrawCopiesIt) {
  DibImage image;
  ASSERT_TRUE(image.Create(2, 1, 24, true));
  image.Fill(kDibColorKey);
  image.SetPixel(1, 0, RGB(0, 0, 255));
  Canvas keyed(2, 1, RGB(1, 2, 3));
  image.Draw(keyed.dc(), 0, 0, true);
  EXPECT_EQ(keyed.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(keyed.At(1, 0), RGB(0, 0, 255));
  Canvas opaque(2, 1, RGB(1, 2, 3));
  image.Draw(opaque.dc(), 0, 0, false);
  EXPECT_EQ(opaque.At(0, 0), kDibColorKey);
}

// A width of 0 is a real size, not a request for the whole picture, both when copying and when
// blending.
TEST_F(DibImageTest, DrawPartOfWidthZeroDrawsNothing) {
  DibImage image;
  Solid(image, 2, 2, RGB(255, 0, 0), 255);
  Canvas canvas(2, 2, RGB(0, 0, 0));
  image.DrawPart(canvas.dc(), 0, 0, 0, 2, 0, 0, false);
  image.DrawPart(canvas.dc(), 0, 0, 0, 2, 0, 0, true);
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
}

// Source positions count from the top while the plane starts with the bottom row, so in a picture
// 2 high, source y = 1 reads plane row 0. Without that turn the two canvases would swap their
// results.
TEST_F(DibImageTest, AlphaPartTakesThePlaneAtTheSourcePosition) {
  DibImage image;
  Solid(image, 2, 2, RGB(255, 255, 255), 0);
  image.alphaPlane[0] = 255;  // bottom-left pixel of the picture: (0, 1)
  Canvas canvas(1, 1, RGB(0, 0, 0));
  image.DrawPart(canvas.dc(), 0, 0, 1, 1, 0, 1, true);
  EXPECT_EQ(canvas.At(0, 0), RGB(254, 254, 254));
  Canvas other(1, 1, RGB(0, 0, 0));
  image.DrawPart(other.dc(), 0, 0, 1, 1, 0, 0, true);
  EXPECT_EQ(other.At(0, 0), RGB(0, 0, 0));
}

TEST_F(DibImageTest, AlphaPartBeyondThePictureBlendsOnlyInside) {
  DibImage image;
  Solid(image, 2, 2, RGB(255, 255, 255), 255);
  Canvas canvas(6, 6, RGB(0, 0, 0));
  // Canvas pixel (x, y) takes source (x - 2, y - 2). At (1, 1) that is -1 and at (4, 4) it is 2,
  // both outside the plane, so these pixels must stay untouched.
  image.DrawPart(canvas.dc(), 0, 0, 6, 6, -2, -2, true);
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(2, 2), RGB(254, 254, 254));
  EXPECT_EQ(canvas.At(3, 3), RGB(254, 254, 254));
  EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 0));
}

TEST_F(DibImageTest, StretchedAlphaShrinksAndGrowsInsideThePlane) {
  DibImage image;
  Solid(image, 4, 4, RGB(255, 255, 255), 0);
  // Left half of the picture opaque.
  for (int row = 0; row < 4; ++row) image.alphaPlane[row * 4] = image.alphaPlane[row * 4 + 1] = 255;
  Canvas shrunk(2, 1, RGB(0, 0, 0));
  // Source sizes of -1 stand for the whole picture here. Column x comes from x * 4 / 2, so the two
  // columns read source 0, opaque, and 2, clear.
  image.DrawStretched(shrunk.dc(), 0, 0, 2, 1, 0, 0, -1, -1, true);
  EXPECT_EQ(shrunk.At(0, 0), RGB(254, 254, 254));
  EXPECT_EQ(shrunk.At(1, 0), RGB(0, 0, 0));
  Canvas grown(8, 8, RGB(0, 0, 0));
  // Column x comes from x * 4 / 8: 3 reads source 1, still opaque, and 4 reads source 2, clear.
  // Row 7 reads source row 3, the last in the plane.
  image.DrawStretched(grown.dc(), 0, 0, 8, 8, 0, 0, 4, 4, true);
  EXPECT_EQ(grown.At(3, 7), RGB(254, 254, 254));
  EXPECT_EQ(grown.At(4, 7), RGB(0, 0, 0));
  Canvas outside(4, 4, RGB(0, 0, 0));  // a source far beyond the picture has no alpha to blend
  image.DrawStretched(outside.dc(), 0, 0, 4, 4, 100, 100, 1000, 3, true);
  EXPECT_EQ(outside.At(0, 0), RGB(0, 0, 0));
  Canvas one(1, 1, RGB(0, 0, 0));
  image.DrawStretched(one.dc(), 0, 0, 1, 1, 0, 0, 4, 4, true);
  EXPECT_EQ(one.At(0, 0), RGB(254, 254, 254));
}

TEST_F(DibImageTest, TargaLoadsRightSideUpWithAlpha) {
  // Descriptor 0x20 says that the first row in the file is the top one. Pixels are stored blue,
  // green, red, alpha, so {0, 0, 255, 255} is opaque red.
  Bytes file = TargaHeader(2, 1, 2, 32, 0x20);
  file.insert(file.end(), {0, 0, 255, 255, 255, 0, 0, 128});  // top red opaque, bottom blue half
  ASSERT_TRUE(WriteDeviceFile(u"\\top.tga", file));
  DibImage image;
  ASSERT_TRUE(image.Load(u"\\TOP.TGA"));
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_EQ(image.AlphaAt(0, 0), 255);
  EXPECT_EQ(image.AlphaAt(0, 1), 128);
  Canvas canvas(1, 2, RGB(0, 0, 0));
  image.Draw(canvas.dc(), 0, 0, false);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(0, 1), RGB(0, 0, 255));
}

TEST_F(DibImageTest, RefusedTargaLeavesTheImageEmpty) {
  ASSERT_TRUE(WriteDeviceFile(u"\\mapped.tga", TargaHeader(1, 2, 2, 8, 0, 0, 2, 24)));
  DibImage image;
  // The image holds a picture beforehand, so the checks show that a failed load also drops the old
  // contents.
  ASSERT_TRUE(image.Create(4, 4, 24, true));
  EXPECT_FALSE(image.Load(u"\\mapped.tga"));
  EXPECT_FALSE(image.IsLoaded());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_FALSE(image.Load(u"\\missing.tga"));
}

TEST_F(DibImageTest, IconPathChoosesByWidthAfterTheBar) {
  ASSERT_TRUE(WriteDeviceFile(u"\\app.ico", IconFile({{16, 32, 0xFF0000FF}, {32, 32, 0x80FF0000}})));
  DibImage image;
  // The number after the bar is the wanted width, not part of the file name. The second load must
  // replace the first picture in the same image.
  ASSERT_TRUE(image.Load(u"\\app.ico|16"));
  EXPECT_EQ(image.Width(), 16);
  ASSERT_TRUE(image.Load(u"\\app.ico|32"));
  EXPECT_EQ(image.Width(), 32);
  EXPECT_EQ(image.AlphaAt(5, 5), 0x80);
}

TEST_F(DibImageTest, PngTransparencyBecomesThePlaneWhateverTheCase) {
  ASSERT_TRUE(WriteDeviceFile(u"\\glass.PNG", kAlphaPng));
  DibImage image;
  ASSERT_TRUE(image.Load(u"\\glass.PNG"));
  ASSERT_TRUE(image.hasAlpha);
  ASSERT_EQ(image.alphaPlane.size(), 4u);
  EXPECT_EQ(image.AlphaAt(0, 0), 255);
  EXPECT_EQ(image.AlphaAt(1, 0), 128);
  EXPECT_EQ(image.AlphaAt(0, 1), 0);
  Canvas canvas(2, 2, RGB(0, 0, 0));
  image.Draw(canvas.dc(), 0, 0, false);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 255));
}

TEST_F(DibImageTest, PngUnderAnotherNameOrWithoutPngAlphaLandsOnMagenta) {
  ASSERT_TRUE(WriteDeviceFile(u"\\glass.picture", kAlphaPng));
  ASSERT_TRUE(WriteDeviceFile(u"\\glass.png", kAlphaPng));
  // The name's ending decides: the same bytes under .picture get no plane and are laid over the
  // key colour.
  DibImage renamed;
  ASSERT_TRUE(renamed.Load(u"\\glass.picture"));
  EXPECT_FALSE(renamed.hasAlpha);
  Canvas canvas(2, 2, RGB(0, 0, 0));
  renamed.Draw(canvas.dc(), 0, 0, false);
  EXPECT_EQ(canvas.At(0, 1), kDibColorKey);  // the fully transparent pixel
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));

  DibImage::SetPngAlphaKept(false);
  DibImage skins;
  ASSERT_TRUE(skins.Load(u"\\glass.png"));
  EXPECT_FALSE(skins.hasAlpha);
  EXPECT_TRUE(skins.alphaPlane.empty());
}

// A PNG without transparency gets no plane, so a keyed draw goes by the colour key alone and skips
// the magenta pixel.
TEST_F(DibImageTest, OpaquePngDropsItsMagentaWhenKeyed) {
  ASSERT_TRUE(WriteDeviceFile(u"\\flat.png", kOpaquePng));
  DibImage image;
  ASSERT_TRUE(image.Load(u"\\flat.png"));
  EXPECT_FALSE(image.hasAlpha);
  Canvas canvas(2, 1, RGB(0, 0, 0));
  image.Draw(canvas.dc(), 0, 0, true);
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(1, 0), RGB(255, 255, 255));
}

TEST_F(DibImageTest, AssignmentCopiesDeeplyAndAnEmptySourceFrees) {
  DibImage source;
  Solid(source, 3, 2, RGB(1, 2, 3), 77);
  source.colorKey = RGB(9, 9, 9);
  DibImage copy;
  copy = source;
  ASSERT_TRUE(copy.IsLoaded());
  // With a shared handle, changing or freeing one image would reach the other.
  EXPECT_NE(copy.bitmap, source.bitmap);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.alphaPlane, source.alphaPlane);
  EXPECT_EQ(copy.colorKey, RGB(9, 9, 9));
  const HBITMAP before = copy.bitmap;
  DibImage& self = copy;
  // Self-assignment must keep the bitmap; freeing the old one first would destroy the source too.
  copy = self;
  EXPECT_EQ(copy.bitmap, before);
  const DibImage empty;
  copy = empty;
  EXPECT_FALSE(copy.IsLoaded());
  EXPECT_FALSE(copy.hasAlpha);
}

TEST_F(DibImageTest, ScaleStretchesPictureAndPlane) {
  Bytes file = TargaHeader(2, 2, 2, 32, 0);
  // Descriptor 0 puts the first file row at the bottom, so the alphas are 0 and 60 below, 120 and
  // 180 above. After doubling, (3, 0) comes from source (1, 0), hence 180; a plane turned over
  // would give 60.
  for (int i = 0; i < 4; ++i) file.insert(file.end(), {0, 0, 255, static_cast<std::uint8_t>(i * 60)});
  ASSERT_TRUE(WriteDeviceFile(u"\\small.tga", file));
  DibImage image;
  ASSERT_TRUE(image.Load(u"\\small.tga", 2.0));
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 4);
  EXPECT_EQ(image.alphaPlane.size(), 16u);
  EXPECT_EQ(image.AlphaAt(3, 0), 180);
}

}  // namespace
