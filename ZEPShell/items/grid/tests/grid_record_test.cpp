/*
 * Loads grids from item files and checks which values of a record are kept, limited or ignored,
 * and which files a grid may load or delete. Each test writes its files and then calls LoadGrid,
 * which builds a new page from the folder. The page owns the grid, so the returned pointer lasts
 * only until the next LoadGrid or the end of the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "items/dock/tests/dock_files.h"
#include "items/grid/grid.h"
#include "items/grid/tests/grid_files.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\Grids\\";
const std::u16string kPage = kTheme + u"Page_Home";
const std::u16string kGridFolder = kPage + u"\\Grid_0\\";

class GridRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
  }

  // The page folder read afresh, and its first grid.
  Grid* LoadGrid() {
    // Replacing the page ends the previous one with its items; a grid from an earlier call must
    // not be used after this.
    page_ = std::make_unique<Page>(kPage);
    page_->Load(false);
    for (auto& item : page_->items) {
      if (auto* grid = dynamic_cast<Grid*>(item.get())) return grid;
    }
    // Null when the folder gave no grid, which the callers check before going on.
    return nullptr;
  }

  std::unique_ptr<Page> page_;
};

TEST_F(GridRecordTest, RecordRoundTripsByteExactlyWithTheFolderItDerives) {
  // The folder written here is the one the grid derives for 0.item on this page; another would
  // come back changed and break the comparison of bytes. The last cell is empty but keeps its
  // text, to show that such leftovers survive a save.
  GridFields fields{.gridlines = true,
                    .cells = {{.text = "\\Windows\\calc.exe"},
                              {.empty = true},
                              {.text = "\\My Documents", .customIcon = "\\pic.png", .contactId = 7, .defaultIcon = false},
                              {.empty = true, .text = "\\old.exe"}},
                    .folder = "\\Themes\\Grids\\Page_Home\\Grid_0\\"};
  const Bytes file = ItemFile(kGrid, GridPayload(fields));
  PutFile(kPage + u"\\0.item", file);
  Grid* grid = LoadGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->name, u"Apps");
  ASSERT_EQ(grid->cells.size(), 4u);
  EXPECT_FALSE(grid->cells[0].empty);
  EXPECT_EQ(grid->cells[0].text, u"\\Windows\\calc.exe");
  EXPECT_EQ(grid->cells[2].customIcon, u"\\pic.png");
  EXPECT_FALSE(grid->cells[2].defaultIcon);
  // Nothing is changed between loading and saving, so a differing byte can only come from the
  // reading or the writing.
  page_->SaveItem(grid);
  EXPECT_EQ(FileBytes(kPage + u"\\0.item"), file);
}

TEST_F(GridRecordTest, HostileCountsAndFolderAreHeldAndNeverUsed) {
  struct Case {
    std::int32_t rows, columns, cellWidth, cellCount;
    std::size_t cells;
    std::int32_t savedRows, savedColumns, savedWidth;
  };
  // Zero and negative values rise to 1, and 1 << 30 falls to 100 rows, 100 columns and 1024
  // pixels. The cells are the positions less the delete button's: 1 * 1 - 1 = 0 and 100 * 100 - 1
  // = 9999.
  const Case cases[] = {
      {0, -3, 0, 2, 0, 1, 1, 1},                      // a single position holds the delete button
      {1 << 30, 1 << 30, 1 << 30, 1 << 30, 9999, 100, 100, 1024},  // capped; the cells read stop at the end
  };
  for (const auto& c : cases) {
    // The count is written apart from the cells, so the second case claims 1 << 30 cells while
    // only two follow.
    GridFields fields{.rows = c.rows, .columns = c.columns, .cellCount = c.cellCount,
                      .cells = {{.text = "a"}, {.text = "b"}}, .folder = "\\Windows\\"};
    fields.cellWidth = c.cellWidth;
    PutFile(kPage + u"\\0.item", ItemFile(kGrid, GridPayload(fields)));
    Grid* grid = LoadGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows, c.savedRows);
    EXPECT_EQ(grid->columns, c.savedColumns);
    EXPECT_EQ(grid->cellWidth, c.savedWidth);
    EXPECT_EQ(grid->cells.size(), c.cells);
    // The record names another folder, yet the grid keeps to the one derived from its own file.
    EXPECT_EQ(grid->GetFolder(), kGridFolder);
    // The grid is clipped to the screen however large its content.
    EXPECT_LE(grid->rect.right - grid->rect.left, GetSystemMetrics(SM_CXSCREEN));
  }
}

TEST_F(GridRecordTest, WidgetCellsLoadOnlyNumberedPlainItemsFromTheGridsOwnFolder) {
  PutFile(kGridFolder + u"0.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  // A grid that would hold itself, and a file outside the grid's folder.
  GridFields self{.type = kGridWidgets, .cells = {{.text = "0"}}};
  PutFile(kGridFolder + u"1.item", ItemFile(kGrid, GridPayload(self)));
  PutFile(kPage + u"\\2.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  // Only the first cell can host an item: 1 names a grid, ..\2 is not a plain number, 3 has no
  // file, and the last is marked empty although 0.item exists. One row of six positions leaves
  // five cells.
  GridFields fields{.type = kGridWidgets,
                    .rows = 1,
                    .columns = 6,
                    .cells = {{.text = "0"}, {.text = "1"}, {.text = "..\\2"}, {.text = "3"}, {.empty = true, .text = "0"}},
                    .folder = "\\Windows\\"};
  PutFile(kPage + u"\\0.item", ItemFile(kGrid, GridPayload(fields)));
  Grid* grid = LoadGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->cells.size(), 5u);
  ASSERT_NE(grid->cells[0].item, nullptr);
  // The hosted item's owner is the grid, not the page.
  EXPECT_EQ(grid->cells[0].item->owner, grid);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(grid->cells[i].item, nullptr) << i;
  // The hosted button sits centred in its 48-pixel cell.
  EXPECT_EQ(grid->cells[0].item->GetRect()->left, 8);
  EXPECT_EQ(grid->cells[0].item->GetRect()->top, 8);

  // In delete mode a tap on a cell that names a file outside the folder deletes nothing.
  const int y = grid->rect.top + 24;
  grid->ToggleDeleteMode();
  grid->OnTap(grid->rect.left + 2 * 48 + 24, y);
  EXPECT_TRUE(FileExists(kPage + u"\\2.item"));
  EXPECT_TRUE(grid->cells[2].empty);
  // The hosted item's files go with it.
  grid->ToggleDeleteMode();
  // The first deletion ended delete mode, hence the second toggle. This tap lands in the middle of
  // cell 0.
  grid->OnTap(grid->rect.left + 24, y);
  EXPECT_TRUE(grid->cells[0].empty);
  EXPECT_EQ(grid->cells[0].item, nullptr);
  EXPECT_FALSE(FileExists(kGridFolder + u"0.item"));
  EXPECT_FALSE(grid->DeleteMode());
}

TEST_F(GridRecordTest, FewerCellsTakeTheirHostedItemsFilesWithThem) {
  PutFile(kGridFolder + u"0.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  PutFile(kGridFolder + u"1.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  // Three columns give two cells beside the delete button, one for each file.
  GridFields fields{.type = kGridWidgets, .rows = 1, .columns = 3, .cells = {{.text = "0"}, {.text = "1"}}};
  PutFile(kPage + u"\\0.item", ItemFile(kGrid, GridPayload(fields)));
  Grid* grid = LoadGrid();
  ASSERT_NE(grid, nullptr);
  // Two columns leave a single cell. Rebuild drops cell 1 and deletes 1.item with it, while cell 0
  // keeps its file.
  grid->columns = 2;
  grid->Rebuild();
  ASSERT_EQ(grid->cells.size(), 1u);
  EXPECT_TRUE(FileExists(kGridFolder + u"0.item"));
  EXPECT_FALSE(FileExists(kGridFolder + u"1.item"));
}

}  // namespace
