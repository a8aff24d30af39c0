/*
 * Checks the meter's layout arithmetic on plain numbers, with no picture, font or screen involved.
 * It goes from the gap between text and picture, through the size and placement of a Zep1 item, to
 * the part of a picture that a bar draws. Most tests run a table of named cases, and rectangles or
 * bar parts are turned into text so that a failure prints all their numbers at once. Right and
 * bottom edges are exclusive throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "info/meter/meter_kinds.h"
#include "info/meter/meter_layout.h"

namespace {

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(MeterLayout, GapIsThreePixelsAt96DpiRounded) {
  // The gap is 3 × dpi / 96: 128 gives exactly 4, and 131 gives 4.09, which is 4 as well.
  EXPECT_EQ(MeterGap(96), 3);
  EXPECT_EQ(MeterGap(192), 6);
  EXPECT_EQ(MeterGap(128), 4);
  EXPECT_EQ(MeterGap(131), 4);
}

TEST(MeterLayout, Zep1ItemHoldsTextBesideOrAboveThePicture) {
  const SIZE line1{50, 12};
  // Wider but lower than the first line, to show which line counts. The width is the wider of the
  // two, 70, even when the second line isn't shown. Two lines are twice the first one's height,
  // 24, not 12 + 11.
  const SIZE line2{70, 11};
  const SIZE picture{32, 20};
  const struct {
    const char* name;
    std::int32_t position;
    bool hasLine2;
    int dpi;
    SIZE picture;
    SIZE expected;
  } cases[] = {
      {"right, two lines", kMeterTextRight, true, 96, picture, {70 + 32 + 3, 24}},
      {"left, one line", kMeterTextLeft, false, 96, picture, {70 + 32 + 3, 20}},
      {"above, two lines", kMeterTextAbove, true, 96, picture, {70, 24 + 20 + 3}},
      {"below, one line, 192 dpi", kMeterTextBelow, false, 192, picture, {70, 12 + 20 + 6}},
      {"tall picture", kMeterTextRight, true, 96, {10, 90}, {70 + 10 + 3, 90}},
      {"wide picture", kMeterTextBelow, true, 96, {200, 10}, {200, 24 + 10 + 3}},
      {"position from nowhere lays out as right", 9, true, 96, picture, {70 + 32 + 3, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Beside the picture the widths and the gap add up and the taller part sets the height: 70 +
    // 32 + 3 by 24. Above or below it the heights add up and the wider part sets the width.
    const SIZE size = Zep1Extent(line1, line2, c.hasLine2, c.picture, c.position, c.dpi, c.dpi);
    EXPECT_EQ(size.cx, c.expected.cx);
    EXPECT_EQ(size.cy, c.expected.cy);
  }
}

TEST(MeterLayout, Zep1PictureAndBandByPosition) {
  // A 100 x 40 item at (10, 20), a 30 x 16 picture, lines 12 high, 96 DPI.
  const RECT item{10, 20, 110, 60};
  // The picture is centred across the text's direction: beside the text its top is 20 + (40 - 16)
  // / 2 = 32, above or below it its left is 10 + (100 - 30) / 2 = 45.
  const SIZE picture{30, 16};
  // The band is the first line's. Beside the picture two lines take rows 28 to 52 around the
  // middle, so the first ends at 40; a single line gets all 24 rows. Below the picture the text
  // starts at 20 + 16 + 3 = 39 and would end at 63, but the item stops it at 60, so the first of
  // two lines ends at 60 - 12 = 48.
  const struct {
    const char* name;
    std::int32_t position;
    bool hasLine2;
    POINT picture;
    RECT band;
    UINT alignment;
  } cases[] = {
      {"left", kMeterTextLeft, true, {80, 32}, {10, 28, 77, 40}, DT_RIGHT},
      {"left, one line centred in two", kMeterTextLeft, false, {80, 32}, {10, 28, 77, 52}, DT_RIGHT},
      {"above", kMeterTextAbove, true, {45, 44}, {10, 20, 110, 32}, DT_CENTER},
      // Above the picture a single line keeps its own height: two would reach over the picture.
      {"above, one line", kMeterTextAbove, false, {45, 44}, {10, 20, 110, 32}, DT_CENTER},
      {"right", kMeterTextRight, true, {10, 32}, {43, 28, 110, 40}, DT_LEFT},
      {"below, one line", kMeterTextBelow, false, {45, 20}, {10, 39, 110, 60}, DT_CENTER},
      {"below, two lines", kMeterTextBelow, true, {45, 20}, {10, 39, 110, 48}, DT_CENTER},
      {"from nowhere: right", -3, true, {10, 32}, {43, 28, 110, 40}, DT_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Zep1Placement placed = PlaceZep1(item, picture, 12, c.position, c.hasLine2, 96, 96);
    EXPECT_EQ(placed.picture.x, c.picture.x);
    EXPECT_EQ(placed.picture.y, c.picture.y);
    EXPECT_EQ(Text(placed.band), Text(c.band));
    EXPECT_EQ(placed.alignment, c.alignment);
  }
}

// No part at all reads "none", which keeps it distinct from a part of zero size.
std::string Text(const std::optional<BarPart>& p) {
  if (!p) return "none";
  return std::to_string(p->x) + "," + std::to_string(p->y) + " " + std::to_string(p->width) + "x" +
         std::to_string(p->height) + " from " + std::to_string(p->sourceX) + "," + std::to_string(p->sourceY);
}

TEST(MeterLayout, BarPartFollowsPercentStyleAndDirection) {
  // A 100 x 20 meter at (10, 30) whose bar fills all of it, or a skin's bar (20, 4)-(80, 16).
  const RECT item{10, 30, 110, 50};
  const RECT whole{0, 0, 100, 20};
  // Bar rectangles count from the meter's corner, not the page's: (20, 4) is drawn at (30, 34),
  // while the source is still read at (20, 4).
  const RECT skinBar{20, 4, 80, 16};
  const SIZE size{100, 20};
  // An enhanced meter draws the filled part and a skin the empty one. So 37% opposite starts at
  // column 100 - 37 = 63, and a skin bar at 25% leaves 15 of its 60 columns alone and draws the
  // other 45 from column 35. The vertical small overlay gives nothing because half of 20 rows
  // starts at row 10 and it has only 8.
  const struct {
    const char* name;
    BarGeometry g;
    const char* expected;
  } cases[] = {
      {"enhanced 37%", {item, whole, 37, kMeterHorizontal, false, false, false, size, 20}, "10,30 37x20 from 0,0"},
      {"enhanced 0%", {item, whole, 0, kMeterHorizontal, false, false, false, size, 20}, "none"},
      {"enhanced opposite", {item, whole, 37, kMeterHorizontal, false, true, false, size, 20}, "73,30 37x20 from 63,0"},
      // The charging picture is read one column further in; its last column has nothing to give.
      {"charging", {item, whole, 100, kMeterHorizontal, false, false, true, size, 20}, "10,30 99x20 from 1,0"},
      {"enhanced vertical 25%", {item, whole, 25, kMeterVertical, false, false, false, size, 20}, "10,45 100x5 from 0,15"},
      {"enhanced vertical opposite", {item, whole, 25, kMeterVertical, false, true, false, size, 20},
       "10,30 100x5 from 0,0"},
      // An overlay smaller than the background: only what it holds is drawn.
      {"small overlay", {item, whole, 80, kMeterHorizontal, false, false, false, {50, 10}, 20}, "10,30 50x10 from 0,0"},
      {"small overlay, opposite", {item, whole, 80, kMeterHorizontal, false, true, false, {50, 10}, 20},
       "60,30 50x10 from 0,0"},
      {"small overlay, vertical", {item, whole, 50, kMeterVertical, false, false, false, {50, 8}, 20}, "none"},
      {"skin 25%: the empty part", {item, skinBar, 25, kMeterHorizontal, true, false, false, size, 20},
       "45,34 45x12 from 35,4"},
      {"skin full", {item, skinBar, 100, kMeterHorizontal, true, false, false, size, 20}, "none"},
      {"skin empty", {item, skinBar, 0, kMeterHorizontal, true, false, false, size, 20}, "30,34 60x12 from 20,4"},
      {"skin vertical 50%", {item, skinBar, 50, kMeterVertical, true, false, false, size, 20}, "30,34 60x6 from 20,4"},
      {"skin without bar markers", {item, RECT{0, 0, 0, 0}, 50, kMeterHorizontal, true, false, false, size, 20},
       "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(BarPartOf(c.g)), c.expected);
  }
}

}  // namespace
