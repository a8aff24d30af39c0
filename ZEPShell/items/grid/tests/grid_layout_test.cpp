#include <gtest/gtest.h>

#include <windows.h>

#include "items/grid/grid_layout.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(GridLayoutTest, CellCountsLeaveTheLastPositionToTheDeleteButton) {
  struct Case {
    int rows, columns;
    bool deleteIcon;
    int cells;
  } const cases[] = {
      {1, 5, true, 4},   {3, 4, true, 11},  {1, 1, true, 0},           {1, 1, false, 1},
      {0, 0, true, 0},   {-5, 3, false, 3}, {1 << 30, 1 << 30, true, 100 * 100 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(GridCellCount(c.rows, c.columns, c.deleteIcon), c.cells) << c.rows;
}

TEST(GridLayoutTest, TheDeleteButtonsPositionIsTheTablesLast) {
  // A 3 x 4 grid of 40-pixel cells: its last position is (120..160, 80..120).
  EXPECT_TRUE(Same(GridCellRect(11, 4, 40, 40), RECT{120, 80, 160, 120}));
  EXPECT_TRUE(Same(GridCellRect(5, 4, 40, 30), RECT{40, 30, 80, 60}));
}

TEST(GridLayoutTest, PicturesFitTheirCells) {
  struct Case {
    int w, h, cellW, cellH;
    bool pressed;
    SIZE size;
  } const cases[] = {
      {32, 32, 48, 48, false, {32, 32}},  // fits: its own size
      {32, 32, 48, 48, true, {26, 26}},   // pressed: 5/6
      {96, 48, 48, 48, false, {48, 24}},  // wide: by width
      {40, 80, 48, 48, false, {24, 48}},  // tall: by height
      {96, 48, 48, 48, true, {40, 20}},
  };
  for (const auto& c : cases) {
    const SIZE size = FitGridPicture(c.w, c.h, c.cellW, c.cellH, c.pressed);
    EXPECT_EQ(size.cx, c.size.cx) << c.w << "x" << c.h;
    EXPECT_EQ(size.cy, c.size.cy) << c.w << "x" << c.h;
  }
}

TEST(GridLayoutTest, ContactPicturesStretchTheirMiddleOverTheCell) {
  // 96 x 72 in 48 x 48: s = 36 <= 48, the whole picture.
  EXPECT_TRUE(Same(ContactPictureSource(96, 72, 48, 48), RECT{0, 0, 96, 72}));
  // 48 x 24 in 48 x 48: width matches, s = 96 > 48: the middle 24 of the 48 columns.
  EXPECT_TRUE(Same(ContactPictureSource(48, 24, 48, 48), RECT{12, 0, 36, 24}));
  // 24 x 96 in 48 x 48: s = 192 > 48: the middle 24 rows.
  EXPECT_TRUE(Same(ContactPictureSource(24, 96, 48, 48), RECT{0, 36, 24, 60}));
}

TEST(GridLayoutTest, LabelsSitByTheirPosition) {
  const RECT cell{0, 0, 48, 48};
  // Bottom, 32-pixel icon centred in 48 at 96 DPI: 8 + 32 + 13 = 53 would end below the cell.
  EXPECT_EQ(GridLabelTop(1, cell, 8, 32, 10, 13, false, 0), 38);
  EXPECT_EQ(GridLabelTop(1, RECT{0, 0, 48, 100}, 8, 32, 10, 13, false, 0), 53);
  EXPECT_EQ(GridLabelTop(0, cell, 8, 32, 10, 13, false, 0), 0);
  EXPECT_EQ(GridLabelTop(0, RECT{0, 0, 48, 100}, 40, 32, 10, 13, false, 0), 17);
  EXPECT_EQ(GridLabelTop(2, cell, 8, 32, 10, 13, false, 0), 19);
  EXPECT_EQ(GridLabelTop(2, cell, 8, 32, 10, 13, true, 5), 5);
  EXPECT_EQ(GridLabelTop(2, cell, 8, 32, 10, 13, true, 48), 19);
}

TEST(GridLayoutTest, DockingClipsToTheAreaAndKeepsOneCell) {
  const RECT area{0, 0, 240, 320};
  const SIZE cell{48, 48};
  struct Case {
    RECT current;
    SIZE content;
    int docking;
    RECT expected;
  } const cases[] = {
      {{10, 20, 0, 0}, {480, 48}, 0, {10, 20, 240, 68}},      // floating: clipped to the area
      {{10, 300, 0, 0}, {96, 96}, 2, {10, 272, 106, 320}},    // bottom: clipped to 20, one cell, on the bottom
      {{250, 20, 0, 0}, {96, 48}, 1, {0, 20, 48, 68}},        // left: narrower than a cell, widened
      {{10, 20, 0, 0}, {96, 48}, 3, {144, 20, 240, 68}},      // right
      {{10, 20, 0, 0}, {96, 48}, 4, {10, 0, 106, 48}},        // top
  };
  for (const auto& c : cases) {
    const RECT r = DockGridRect(c.current, c.content, cell, area, c.docking);
    EXPECT_TRUE(Same(r, c.expected)) << c.docking << ": " << r.left << "," << r.top << "," << r.right << ","
                                     << r.bottom;
  }
}

TEST(GridLayoutTest, ScrollingStaysInsideTheContent) {
  EXPECT_EQ(ClampGridScroll(-5, 480, 240), 0);
  EXPECT_EQ(ClampGridScroll(100, 480, 240), 100);
  EXPECT_EQ(ClampGridScroll(300, 480, 240), 240);
  EXPECT_EQ(ClampGridScroll(10, 100, 240), 0);
}

}  // namespace
