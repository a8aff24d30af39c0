#include "task_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace tasks {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(TaskGridTest, CellsScaleWithTheScreenAndWrapAtTheWindowsWidth) {
  const GridLayout small = GridLayout::ForScreen(240, 96, 96);
  EXPECT_TRUE(SameRect(small.CellRect(0), RECT{0, 0, 80, 67}));
  EXPECT_TRUE(SameRect(small.CellRect(2), RECT{160, 0, 240, 67}));
  EXPECT_TRUE(SameRect(small.CellRect(3), RECT{0, 67, 80, 134}));
  EXPECT_EQ(small.Columns(), 3);

  const GridLayout large = GridLayout::ForScreen(480, 192, 192);
  EXPECT_TRUE(SameRect(large.CellRect(4), RECT{160, 134, 320, 268}));
  EXPECT_EQ(large.Columns(), 3);

  // A cell that begins inside the window stays on its row, though it reaches past the edge.
  const GridLayout odd = GridLayout::ForScreen(250, 96, 96);
  EXPECT_TRUE(SameRect(odd.CellRect(3), RECT{240, 0, 320, 67}));
  EXPECT_TRUE(SameRect(odd.CellRect(4), RECT{0, 67, 80, 134}));
}

TEST(TaskGridTest, AWindowNarrowerThanACellStillHasOneColumn) {
  const GridLayout narrow = GridLayout::ForScreen(50, 96, 96);
  EXPECT_EQ(narrow.Columns(), 1);
  EXPECT_TRUE(SameRect(narrow.CellRect(1), RECT{0, 67, 80, 134}));
  EXPECT_EQ(MoveTaskSelection(0, VK_DOWN, 3, narrow.Columns()), 1);
  EXPECT_EQ(MoveTaskSelection(2, VK_DOWN, 3, 0), 0);
}

struct Move {
  int from;
  UINT key;
  int to;
};

// Seven entries in three columns:   0 1 2
//                                   3 4 5
//                                   6
TEST(TaskGridTest, KeysOnSevenEntriesFollowTheColumns) {
  const std::vector<Move> moves = {
      {6, VK_RIGHT, 0}, {2, VK_RIGHT, 3}, {0, VK_LEFT, 6}, {3, VK_LEFT, 2},
      {4, VK_UP, 1},    {0, VK_UP, 5},    {1, VK_UP, 6},   {2, VK_UP, 4},
      {1, VK_DOWN, 4},  {6, VK_DOWN, 1},  {4, VK_DOWN, 2}, {5, VK_DOWN, 0},
  };
  for (const Move& move : moves)
    EXPECT_EQ(MoveTaskSelection(move.from, move.key, 7, 3), move.to) << move.from << " key " << move.key;
}

TEST(TaskGridTest, ShortListWrapsThroughItsOccupiedColumnsOnly) {
  // Two entries in a row of three: the third column is empty.
  EXPECT_EQ(MoveTaskSelection(0, VK_UP, 2, 3), 1);
  EXPECT_EQ(MoveTaskSelection(1, VK_DOWN, 2, 3), 0);
  EXPECT_EQ(MoveTaskSelection(0, VK_DOWN, 1, 3), 0);
}

TEST(TaskGridTest, NoEntriesOrOtherKeysMoveNothing) {
  EXPECT_FALSE(MoveTaskSelection(0, VK_RIGHT, 0, 3).has_value());
  EXPECT_FALSE(MoveTaskSelection(2, VK_SPACE, 7, 3).has_value());
  // Before the first paint nothing is selected: the keys start from the first entry.
  EXPECT_EQ(MoveTaskSelection(-1, VK_RIGHT, 7, 3), 1);
}

}  // namespace
}  // namespace tasks
