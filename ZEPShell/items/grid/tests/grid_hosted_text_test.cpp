// A text widget hosted in a widget grid keeps to its own side of the cell when the grid respects
// text alignment; other widgets, and every widget otherwise, stay where the grid centred them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/text_item.h"
#include "foundation/surfaces/surface.h"
#include "items/grid/grid.h"
#include "items/grid/tests/grid_board.h"

namespace {

constexpr COLORREF kBackdrop = 0xFF00FF;
constexpr COLORREF kInk = 0x0000FF;

// A 10 x 6 block of ink where the item lies.
struct Block : Item {
  Block() { rect = RECT{0, 0, 10, 6}; }
  void Draw(Surface* surface) override { surface->FillRect(rect, kInk); }
};

struct TextBlock final : TextItem {
  explicit TextBlock(TextAlignment alignment) : side(alignment) { rect = RECT{0, 0, 10, 6}; }
  TextAlignment Alignment() const override { return side; }
  void Draw(Surface* surface) override { surface->FillRect(rect, kInk); }
  TextAlignment side;
};

// A one-cell widget grid at the board's top-left hosting `item`.
std::unique_ptr<Grid> HostingGrid(GridBoard& board, std::unique_ptr<Item> item, bool respect, int cellWidth) {
  auto grid = std::make_unique<Grid>();
  grid->owner = &board;
  grid->rect = RECT{0, 0, 0, 0};
  grid->gridType = kGridWidgets;
  grid->columns = 1;
  grid->showDeleteIcon = false;
  grid->tapEmptyToAdd = false;
  grid->cellWidth = cellWidth;
  grid->respectTextAlignment = respect;
  grid->Rebuild();
  item->owner = grid.get();
  grid->cells[0].item = std::move(item);
  grid->cells[0].empty = false;
  grid->Rebuild();
  return grid;
}

// The left edge of the ink on the row through the cell's middle; -1 when none.
int InkLeft(Grid& grid) {
  Surface target(RECT{0, 0, 100, 60});
  target.FillRect(RECT{0, 0, 100, 60}, kBackdrop);
  grid.Draw(&target);
  for (int x = 0; x < 100; ++x) {
    if ((GetPixel(target.dc, x, 24) & 0xFFFFFF) == kInk) return x;
  }
  return -1;
}

TEST(GridHostedTextTest, TextWidgetsKeepToTheirSideOfTheCell) {
  GridBoard board;
  const struct Case {
    const char* name;
    bool text;
    TextAlignment side;
    bool respect;
    int cellWidth;
    int left;
  } cases[] = {
      {"left", true, kTextAlignLeft, true, 48, 2},
      {"centre", true, kTextAlignCenter, true, 48, 19},
      {"right", true, kTextAlignRight, true, 48, 36},
      {"right in a wider cell", true, kTextAlignRight, true, 64, 52},
      {"not respected", true, kTextAlignRight, false, 48, 19},
      {"not a text", false, kTextAlignLeft, true, 48, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Item> item;
    if (c.text) {
      item = std::make_unique<TextBlock>(c.side);
    } else {
      item = std::make_unique<Block>();
    }
    auto grid = HostingGrid(board, std::move(item), c.respect, c.cellWidth);
    EXPECT_EQ(InkLeft(*grid), c.left);
    // Centred from top to bottom either way.
    EXPECT_EQ(grid->cells[0].item->GetRect()->top, 21);
  }
}

TEST(GridHostedTextTest, ACellResizedBetweenPaintsIsDrawnWhole) {
  GridBoard board;
  auto grid = HostingGrid(board, std::make_unique<TextBlock>(kTextAlignRight), true, 48);
  ASSERT_EQ(InkLeft(*grid), 36);
  grid->cellWidth = 80;
  grid->Rebuild();
  EXPECT_EQ(InkLeft(*grid), 80 - 2 - 10);
  grid->cellWidth = 48;
  grid->Rebuild();
  EXPECT_EQ(InkLeft(*grid), 36);
}

}  // namespace
