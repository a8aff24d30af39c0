#include <gtest/gtest.h>

#include <string>

#include "foundation/images/dib_image.h"
#include "themes/theme_artwork.h"

namespace {

inline constexpr COLORREF kInk = RGB(250, 250, 250);
inline constexpr COLORREF kGround = RGB(64, 120, 170);

struct Case {
  Glyph glyph;
  int size;
};

class TileTest : public ::testing::TestWithParam<Case> {};

// A tile written and read back as the buttons read their pictures: the size it was drawn at, clear
// round corners, opaque ground beside the glyph and smooth, partly covered pixels along its edges.
TEST_P(TileTest, TileReadsBackAtItsSizeWithRoundClearCorners) {
  const auto [glyph, size] = GetParam();
  const std::u16string path = u"\\Art\\tile" + std::u16string(1, static_cast<char16_t>(u'0' + static_cast<int>(glyph))) +
                              (size > 40 ? u"_large.tga" : u".tga");
  ASSERT_TRUE(WriteTarga(path, DrawTile(glyph, size, kGround, kInk)));

  DibImage image;
  ASSERT_TRUE(image.Load(path.c_str()));
  EXPECT_EQ(image.Width(), size);
  EXPECT_EQ(image.Height(), size);
  ASSERT_TRUE(image.hasAlpha);
  EXPECT_EQ(image.AlphaAt(0, 0), 0);
  EXPECT_EQ(image.AlphaAt(size - 1, size - 1), 0);
  EXPECT_EQ(image.AlphaAt(size / 8, size / 2), 255);
  EXPECT_EQ(image.AlphaAt(size / 2, size / 8), 255);
  bool partial = false;
  for (int x = 0; x < size && !partial; ++x) partial = image.AlphaAt(x, size / 10) > 0 && image.AlphaAt(x, size / 10) < 255;
  EXPECT_TRUE(partial) << "the rounded corner's edge is smoothed";
}

INSTANTIATE_TEST_SUITE_P(GlyphsAndSizes, TileTest,
                         ::testing::Values(Case{Glyph::kFolder, 40}, Case{Glyph::kSliders, 80}, Case{Glyph::kWindows, 40},
                                           Case{Glyph::kPalette, 80}, Case{Glyph::kArrowRight, 40},
                                           Case{Glyph::kArrowLeft, 80}));

// The tab icons are the glyph alone: ink where the glyph is, clear ground around it.
TEST(GlyphTest, GlyphAloneHasInkOnlyWhereTheShapeIs) {
  const Picture house = DrawGlyph(Glyph::kHouse, 48, kInk, 255);
  ASSERT_EQ(house.bgra.size(), 48u * 48u * 4u);
  auto alphaAt = [&](int x, int y) { return house.bgra[(static_cast<std::size_t>(y) * 48 + x) * 4 + 3]; };
  auto redAt = [&](int x, int y) { return house.bgra[(static_cast<std::size_t>(y) * 48 + x) * 4 + 2]; };
  EXPECT_EQ(alphaAt(24, 19), 255);  // the roof
  EXPECT_EQ(redAt(24, 19), GetRValue(kInk));
  EXPECT_EQ(alphaAt(14, 30), 255);  // the wall beside the door
  EXPECT_EQ(alphaAt(24, 36), 0);    // the door
  EXPECT_EQ(alphaAt(2, 2), 0);
  EXPECT_EQ(alphaAt(45, 45), 0);
}

TEST(TargaTest, WritingIntoAMissingFolderMakesIt) {
  ASSERT_TRUE(WriteTarga(u"\\New\\Deeper\\block.tga", DrawBlock(6, 4, kGround, 128, false)));
  DibImage image;
  ASSERT_TRUE(image.Load(u"\\New\\Deeper\\block.tga"));
  EXPECT_EQ(image.Width(), 6);
  EXPECT_EQ(image.Height(), 4);
  EXPECT_EQ(image.AlphaAt(3, 2), 128);
}

// Rows are read back in the order they were drawn: the roof stays on top of the house.
TEST(TargaTest, PictureReadsBackTheRightWayUp) {
  ASSERT_TRUE(WriteTarga(u"\\Art\\house.tga", DrawGlyph(Glyph::kHouse, 48, kInk, 255)));
  DibImage image;
  ASSERT_TRUE(image.Load(u"\\Art\\house.tga"));
  EXPECT_EQ(image.AlphaAt(24, 14), 255);
  EXPECT_EQ(image.AlphaAt(24, 44), 0);
  EXPECT_EQ(image.AlphaAt(24, 36), 0);
}

}  // namespace
