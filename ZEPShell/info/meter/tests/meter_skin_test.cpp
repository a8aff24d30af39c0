#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/meter/meter_kinds.h"
#include "info/meter/meter_skin.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kGrey = RGB(40, 40, 40);

// A skin laid out as the files are: `extraRows` rows on top, then the marker map, one unused row,
// the full meter and the empty one, each with its mask on the right. The full meter's pixel (x, y)
// is RGB(x, y, 1), the empty one's RGB(x, y, 2), the masks' red is 10 × x + y (full) and
// 100 + 10 × x + y (empty); map pixels come from `markers` ("." grey, "b" blue, "r" red, "g"
// green), the unused row and the rows on top are red, which no scan may take as a marker.
SkinPixels Skin(const std::vector<std::string>& markers, int extraRows = 0, bool oddColumn = false) {
  const int w = static_cast<int>(markers.front().size());
  const int h = static_cast<int>(markers.size());
  SkinPixels skin;
  skin.width = 2 * w + (oddColumn ? 1 : 0);
  skin.height = extraRows + 3 * h + 1;
  for (int y = 0; y < skin.height; ++y) {
    for (int x = 0; x < skin.width; ++x) {
      COLORREF c = kRed;
      const int mapY = y - extraRows;
      const int fullY = mapY - h - 1;
      const int emptyY = fullY - h;
      if (x >= 2 * w) {
        c = kBlue;  // the odd column: ignored
      } else if (mapY >= 0 && mapY < h) {
        const char m = x < w ? markers[static_cast<std::size_t>(mapY)][static_cast<std::size_t>(x)] : '.';
        c = m == 'b' ? kBlue : m == 'r' ? kRed : m == 'g' ? kGreen : kGrey;
      } else if (fullY >= 0 && fullY < h) {
        c = x < w ? RGB(x, fullY, 1) : RGB(10 * (x - w) + fullY, 0, 0);
      } else if (emptyY >= 0 && emptyY < h) {
        c = x < w ? RGB(x, emptyY, 2) : RGB(100 + 10 * (x - w) + emptyY, 0, 0);
      }
      skin.pixels.push_back(c);
    }
  }
  return skin;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(MeterSkin, PicturesAndMasksComeFromTheirBlocksCountedFromTheBottom) {
  const PocketPlusSkin skin = ReadPocketPlusSkin(Skin({"....", "....", "...."}, 2, true));
  ASSERT_EQ(skin.width, 4);
  ASSERT_EQ(skin.height, 3);
  ASSERT_EQ(skin.full.size(), 12u);
  ASSERT_EQ(skin.empty.size(), 12u);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * 4 + x);
      EXPECT_EQ(skin.full[at], RGB(x, y, 1));
      EXPECT_EQ(skin.empty[at], RGB(x, y, 2));
      EXPECT_EQ(skin.fullAlpha[at], 10 * x + y);
      EXPECT_EQ(skin.emptyAlpha[at], 100 + 10 * x + y);
    }
  }
  // The red rows above the map and the blue odd column are no markers.
  EXPECT_TRUE(Same(skin.textRect, RECT{0, 0, 0, 0}));
  EXPECT_TRUE(Same(skin.barRect, RECT{0, 0, 0, 0}));
  EXPECT_FALSE(skin.direction.has_value());
}

TEST(MeterSkin, MarkersPlaceTextAndBarInScanOrder) {
  const struct {
    const char* name;
    std::vector<std::string> map;
    RECT text;
    RECT bar;
    std::optional<std::int32_t> direction;
  } cases[] = {
      // The first marker is the top left; the last one scanned, row by row, is right and bottom.
      {"corners", {"b.....", "..rr..", "..rr.b"}, {0, 0, 5, 2}, {2, 1, 3, 2}, kMeterHorizontal},
      // A later marker further left still becomes right: right and bottom are the last pixel's.
      {"last wins", {"...b..", ".b....", "g..r.."}, {3, 0, 1, 1}, {0, 2, 3, 2}, kMeterVertical},
      // The first bar marker sets the direction; a red one after it does not change it.
      {"green first", {"..g...", "..r...", "......"}, {0, 0, 0, 0}, {2, 0, 2, 1}, kMeterVertical},
      {"single pixels", {"......", "....b.", ".r...."}, {4, 1, 4, 1}, {1, 2, 1, 2}, kMeterHorizontal},
      {"no markers", {"......", "......", "......"}, {0, 0, 0, 0}, {0, 0, 0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int extraRows : {0, 1, 2}) {
      const PocketPlusSkin skin = ReadPocketPlusSkin(Skin(c.map, extraRows));
      EXPECT_TRUE(Same(skin.textRect, c.text)) << Text(skin.textRect);
      EXPECT_TRUE(Same(skin.barRect, c.bar)) << Text(skin.barRect);
      EXPECT_EQ(skin.direction, c.direction);
    }
  }
}

TEST(MeterSkin, PicturesTooSmallForAMeterGiveAnEmptySkin) {
  const struct {
    int width, height;
    std::size_t pixels;
  } cases[] = {
      {1, 100, 100},      // half a pixel wide
      {40, 3, 120},       // (3 - 1) / 3 rows high
      {0, 0, 0},
      {-4, 10, 0},
      {8, 7, 10},         // fewer pixels than the picture claims
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SkinPixels picture{c.width, c.height, std::vector<COLORREF>(c.pixels, kBlue)};
    const PocketPlusSkin skin = ReadPocketPlusSkin(picture);
    EXPECT_FALSE(skin.HasPictures());
    EXPECT_TRUE(skin.full.empty());
    EXPECT_TRUE(skin.empty.empty());
    EXPECT_TRUE(Same(skin.textRect, RECT{0, 0, 0, 0}));
  }
}

}  // namespace
