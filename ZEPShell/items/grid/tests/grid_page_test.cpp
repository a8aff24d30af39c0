/*
 * Writes item files into a theme folder, loads a page from them and checks what the page and its
 * grids do together: finding grids by name, showing hosted items, moving files when a grid is
 * pinned and passing taps through a dock. The files must be in place before Load, which reads the
 * folder. Pinned items live outside any one page, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/grid_item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/page.h"
#include "engine/pages/pinned_items.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "items/dock/tests/dock_files.h"
#include "items/grid/grid.h"
#include "items/grid/tests/grid_files.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\GridPage\\";
const std::u16string kPage = kTheme + u"Page_Home";

class GridPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    ClearPinnedItems();
  }
  void TearDown() override { ClearPinnedItems(); }
};

TEST_F(GridPageTest, PagesFindGridsByNameInAnyCaseInsideDocksToo) {
  PutFile(kPage + u"\\0.item", ItemFile(kGrid, GridPayload({.name = "Apps"})));
  PutFile(kPage + u"\\1.item", ItemFile(kDock, DockPayload({.name = "Bar"})));
  PutFile(kPage + u"\\Dock_Bar\\0.item", ItemFile(kGrid, GridPayload({.name = "Inner"})));
  Page page(kPage);
  page.Load(false);
  // The lookup ignores case, while GetName gives back the spelling stored in the file.
  ASSERT_NE(page.FindGrid(u"apps"), nullptr);
  EXPECT_EQ(page.FindGrid(u"apps")->GetName(), u"Apps");
  GridItem* inner = page.FindGrid(u"INNER");
  ASSERT_NE(inner, nullptr);
  // The grid in the dock keeps its files below the dock's folder.
  EXPECT_EQ(inner->GetFolder(), kPage + u"\\Dock_Bar\\Grid_0\\");
  // "Bar" is the dock's name: a matching name is not enough, the item must be a grid.
  EXPECT_EQ(page.FindGrid(u"Bar"), nullptr);
  StringList names;
  page.CollectGridNames(names);
  ASSERT_EQ(names.size(), 2u);
  // Both orders pass, so the order in which the page walks its docks is left open.
  EXPECT_TRUE((names[0] == u"Apps" && names[1] == u"Inner") || (names[0] == u"Inner" && names[1] == u"Apps"));
}

TEST_F(GridPageTest, AHostedItemIsRepaintedWhereItsCellIsShown) {
  PutFile(kPage + u"\\Grid_0\\0.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  // Cell 0 stays empty so that the button lands in cell 1, where a mistake in the horizontal
  // offset would show. The rectangle gives only a position; the grid works out its size.
  GridFields fields{.rect = {10, 20, 0, 0}, .type = kGridWidgets, .columns = 6,
                    .cells = {{.empty = true}, {.text = "0"}}};
  PutFile(kPage + u"\\0.item", ItemFile(kGrid, GridPayload(fields)));
  Page page(kPage);
  page.Load(false);
  auto* grid = dynamic_cast<Grid*>(page.FindGrid(u"Apps"));
  ASSERT_NE(grid, nullptr);
  Item* hosted = grid->cells[1].item.get();
  ASSERT_NE(hosted, nullptr);
  RECT bounds{};
  page.GetBounds(bounds);
  RECT shown{};
  ASSERT_TRUE(grid->GetChildRect(hosted, shown));
  // Cell 1 starts 48 pixels into the grid; the button sits centred in it.
  EXPECT_EQ(shown.left, bounds.left + 10 + 48 + 8);
  EXPECT_EQ(shown.top, bounds.top + 20 + 8);
  RECT screen{};
  hosted->GetScreenRect(screen);
  // The rectangle for repainting reaches past the button on both sides, so it takes in some of the
  // cell around it.
  EXPECT_LT(screen.left, shown.left);
  EXPECT_GT(screen.right, shown.right);
}

TEST_F(GridPageTest, PinningMovesTheHostedItemsWithTheGrid) {
  PutFile(kPage + u"\\Grid_0\\0.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  // The cell's text is the number of the hosted item's file, here 0.item in the grid's own folder.
  GridFields fields{.type = kGridWidgets, .cells = {{.text = "0"}}};
  PutFile(kPage + u"\\0.item", ItemFile(kGrid, GridPayload(fields)));
  Page page(kPage);
  page.Load(false);
  GridItem* grid = page.FindGrid(u"Apps");
  ASSERT_NE(grid, nullptr);
  // The grid pointer stays in use after the toggle: the same object now answers with the pinned
  // folder, and its hosted files have moved there.
  page.TogglePinned(grid);
  const std::u16string pinned = AddBackslash(PinnedFolder());
  EXPECT_EQ(grid->GetFolder(), pinned + u"Grid_0\\");
  EXPECT_TRUE(FileExists(pinned + u"Grid_0\\0.item"));
  EXPECT_FALSE(DirectoryExists(kPage + u"\\Grid_0"));
  page.TogglePinned(grid);
  EXPECT_TRUE(FileExists(kPage + u"\\Grid_0\\0.item"));
  EXPECT_FALSE(DirectoryExists(pinned + u"Grid_0"));
}

TEST_F(GridPageTest, ADockThatHidesAfterATapStaysWhenTheTapTogglesItsGridsDeleteMode) {
  const std::u16string folder = kTheme + u"Page_Dock";
  PutFile(folder + u"\\0.item", ItemFile(kDock, DockPayload({.rect = {10, 20, 210, 80}, .name = "Bar", .hideAfter = true, .width = 200,
                                                               .height = 60})));
  // Three positions in one row: two cells, then the delete button from x = 96 to 144, so a tap 2 *
  // 48 + 24 = 120 pixels in hits its middle.
  GridFields fields{.rect = {0, 0, 0, 0}, .columns = 3, .cells = {{.text = "\\Windows\\none.exe"}, {.empty = true}}};
  PutFile(folder + u"\\Dock_Bar\\0.item", ItemFile(kGrid, GridPayload(fields)));
  Page page(folder);
  page.Load(false);
  auto* grid = dynamic_cast<Grid*>(page.FindGrid(u"Apps"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(page.items.size(), 1u);
  Item* dock = page.items.front().get();
  ASSERT_NE(dock, nullptr);
  ASSERT_TRUE(dock->IsVisible());
  const RECT at = *dock->GetRect();
  // The delete button's place, beside the two cells: delete mode, and the dock stays.
  dock->OnTap(at.left + 2 * 48 + 24, at.top + 24);
  EXPECT_TRUE(grid->DeleteMode());
  EXPECT_TRUE(dock->IsVisible());
  // A hold at the delete button's place must keep the dock open as well.
  dock->OnHold(at.left + 2 * 48 + 24, at.top + 24);
  EXPECT_TRUE(dock->IsVisible());
  // A cell's tap hides it.
  dock->OnTap(at.left + 48 + 24, at.top + 24);
  // The tapped cell is the empty one, so hiding does not depend on a program being started.
  EXPECT_FALSE(dock->IsVisible());
}

}  // namespace
