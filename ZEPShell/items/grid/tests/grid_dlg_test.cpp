/*
 * Checks how the grid's properties dialog takes values from a grid and puts them back: refused
 * input, stored values, a change of type and which rows are enabled. Every test starts from a grid
 * on a page with its first cell filled, and a dialog already filled from that grid. StoreIntoItem
 * answers with an empty string when it has stored and with a message when it has refused, so the
 * tests look at that answer and then at the grid.
 */
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "engine/items/item_factory.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "items/dock/tests/dock_files.h"
#include "items/grid/grid.h"
#include "items/grid/grid_dlg.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\GridDlg\\";
const std::u16string kPage = kTheme + u"Page_Home";

class GridDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    grid.owner = &page;
    grid.typeId = kGrid;
    grid.fileNumber = 0;
    grid.name = u"Apps";
    // Rebuild makes the cells, so it must run before cells[0] is touched. The dialog is filled
    // last, once the grid has its final values.
    grid.Rebuild();
    grid.cells[0].empty = false;
    grid.cells[0].text = u"\\Windows\\calc.exe";
    dialog.item = &grid;
    dialog.FillFromItem();
  }
  Page page{kPage};
  Grid grid;
  GridDlg dialog;
};

TEST_F(GridDlgTest, RefusesEachFaultWithItsMessageAndKeepsTheGrid) {
  const struct Case {
    int row;
    std::u16string text;
    std::u16string message;
  } cases[] = {
      {kGridName, u" \t\r\n", u"You must specify a name for the grid"},
      {kGridRows, u"0", u"Invalid rows specified"},
      {kGridRows, u"rows", u"Invalid rows specified"},
      {kGridRows, u"101", u"Invalid rows specified"},
      {kGridColumns, u"-1", u"Invalid columns specified"},
      {kGridCellWidth, u"0", u"Invalid cell width specified"},
      {kGridCellHeight, u"99999", u"Invalid cell height specified"},
  };
  for (const Case& c : cases) {
    // A new dialog for each case keeps one case's bad value from causing the next case's message.
    GridDlg fresh;
    fresh.item = &grid;
    fresh.FillFromItem();
    fresh.SetText(c.row, c.text);
    // A valid type change goes along with each fault. If the dialog stored anything before
    // checking every row, the grid would turn into a contacts grid and the checks below would
    // fail.
    fresh.SetChoiceIndex(kGridType, kGridContacts);
    EXPECT_EQ(fresh.StoreIntoItem(), c.message) << c.row;
    EXPECT_EQ(grid.gridType, kGridShortcuts);
    EXPECT_FALSE(grid.cells[0].empty);
  }
}

TEST_F(GridDlgTest, StoresTheValuesAsTypedAndRebuilds) {
  dialog.SetText(kGridName, u" Apps 2 ");
  dialog.SetText(kGridRows, u"3");
  dialog.SetText(kGridColumns, u"4");
  dialog.SetText(kGridCellWidth, u"40");
  dialog.SetCheck(kGridShowGridlines, true);
  EXPECT_EQ(dialog.StoreIntoItem(), u"");
  EXPECT_EQ(grid.name, u" Apps 2 ");
  EXPECT_EQ(grid.cellWidth, 40);
  EXPECT_TRUE(grid.showGridlines);
  // 3 rows x 4 columns give 12 positions, and the last one is the delete button's, which leaves 11
  // cells.
  EXPECT_EQ(grid.cells.size(), 11u);
  // The same type keeps the cells.
  EXPECT_FALSE(grid.cells[0].empty);
}

TEST_F(GridDlgTest, ATypeChangeEmptiesTheCellsAndTheirHostedFiles) {
  // Set on the grid directly, so that choosing shortcuts in the dialog below is a real change of
  // type.
  grid.gridType = kGridWidgets;
  PutFile(kPage + u"\\Grid_0\\0.item", ItemFile(kButton, ButtonPayload(0, 0, 0)));
  grid.cells[0].text = u"0";
  // The file must be in place by now, so that the cell holds a hosted item when the type changes.
  grid.LoadHostedItems();
  dialog.SetChoiceIndex(kGridType, kGridShortcuts);
  EXPECT_EQ(dialog.StoreIntoItem(), u"");
  ASSERT_EQ(grid.cells.size(), 4u);
  for (const auto& cell : grid.cells) EXPECT_TRUE(cell.empty);
  EXPECT_FALSE(FileExists(kPage + u"\\Grid_0\\0.item"));
}

TEST_F(GridDlgTest, RowsGreyByTypeAndChecks) {
  const struct Case {
    int type;
    bool manual, scriptOnTap;
    bool vertical, script, itemName, respect;
  } cases[] = {
      {kGridShortcuts, false, false, false, false, true, false},
      {kGridShortcuts, true, true, true, true, true, false},
      {kGridWidgets, false, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    dialog.SetChoiceIndex(kGridType, c.type);
    dialog.SetCheck(kGridManualAlign, c.manual);
    dialog.SetCheck(kGridScriptOnTap, c.scriptOnTap);
    // The rows are worked out from the choice and both checks, so this call comes after all three
    // are set.
    dialog.UpdateEnabledRows();
    EXPECT_EQ(dialog.IsRowEnabled(kGridVerticalPosition), c.vertical);
    EXPECT_EQ(dialog.IsRowEnabled(kGridScript), c.script);
    EXPECT_EQ(dialog.IsRowEnabled(kGridShowItemName), c.itemName);
    EXPECT_EQ(dialog.IsRowEnabled(kGridTextPosition), c.itemName);
    EXPECT_EQ(dialog.IsRowEnabled(kGridScriptOnTap), c.itemName);
    EXPECT_EQ(dialog.IsRowEnabled(kGridRespectTextAlignment), c.respect);
  }
}

}  // namespace
