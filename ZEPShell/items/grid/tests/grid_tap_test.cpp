/*
 * Drives a grid without a page: MakeGrid sets one up on a shared board, the tests tap or drag at
 * points worked out by CellX and CellY, then read the grid's state or the pixels it drew. The
 * program and the contact card functions are global hooks, so a test that sets them also puts them
 * back to null. Cells exist only after Rebuild, which has to come before they are filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "engine/items/contact_card.h"
#include "engine/items/image_item.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/surfaces/surface.h"
#include "items/grid/grid.h"
#include "items/grid/tests/grid_board.h"

namespace {

// Grids hold a plain pointer to this board as their owner, so it is kept at namespace scope, where
// it outlives them.
GridBoard board;

// A floating 1 x columns shortcut grid of 48-pixel cells at (10, 20), its first cells filled.
std::unique_ptr<Grid> MakeGrid(int columns, int filled) {
  auto grid = std::make_unique<Grid>();
  grid->owner = &board;
  grid->rect = RECT{10, 20, 10, 20};
  grid->cellWidth = 48;
  grid->cellHeight = 48;
  grid->columns = columns;
  grid->tapEmptyToAdd = false;
  // Rebuild makes the cells, one fewer than the columns because the delete button takes the last
  // position. The loop below indexes them directly, so `filled` must not exceed columns - 1.
  grid->Rebuild();
  for (int i = 0; i < filled; ++i) {
    grid->cells[i].empty = false;
    grid->cells[i].text = u"\\Windows\\nothing.exe";
  }
  return grid;
}

// The middle of a position as it lies before scrolling: with left = 10, index 4 gives 10 + 192 +
// 24 = 226. An index one past the last cell gives the delete button's place.
int CellX(const Grid& grid, int index) { return grid.rect.left + index * 48 + 24; }
int CellY(const Grid& grid) { return grid.rect.top + 24; }

TEST(GridTapTest, TheDeleteButtonsPlaceTogglesDeleteMode) {
  auto grid = MakeGrid(5, 2);
  ASSERT_EQ(grid->cells.size(), 4u);
  EXPECT_TRUE(grid->IsFreeSpotHit(CellX(*grid, 4), CellY(*grid)));
  EXPECT_FALSE(grid->IsFreeSpotHit(CellX(*grid, 3), CellY(*grid)));
  grid->OnTap(CellX(*grid, 4), CellY(*grid));
  EXPECT_TRUE(grid->DeleteMode());
  // An empty cell is only selected.
  grid->OnTap(CellX(*grid, 3), CellY(*grid));
  EXPECT_TRUE(grid->DeleteMode());
  EXPECT_EQ(grid->SelectedCell(), 3);
  // A filled cell is emptied, keeping its hidden fields, and delete mode ends.
  grid->OnTap(CellX(*grid, 1), CellY(*grid));
  EXPECT_TRUE(grid->cells[1].empty);
  EXPECT_EQ(grid->cells[1].text, u"\\Windows\\nothing.exe");
  EXPECT_FALSE(grid->DeleteMode());
  EXPECT_FALSE(grid->cells[0].empty);
}

TEST(GridTapTest, AGridWithoutCellsNeverEntersDeleteMode) {
  // The single column is the delete button's position, which leaves no cells. Both ways into
  // delete mode, the tap and the direct call, must then do nothing.
  auto grid = MakeGrid(1, 0);
  ASSERT_TRUE(grid->cells.empty());
  grid->OnTap(CellX(*grid, 0), CellY(*grid));
  EXPECT_FALSE(grid->DeleteMode());
  grid->ToggleDeleteMode();
  EXPECT_FALSE(grid->DeleteMode());
}

TEST(GridTapTest, ScriptOnTapRunsTheGridsScriptWithTheCellSelected) {
  ProgramStandIn program;
  Item* source = nullptr;
  int runs = 0;
  program.runItemScript = [&](int, int, const Script&, Item* from, std::u16string_view event) {
    source = from;
    EXPECT_TRUE(event.empty());
    ++runs;
  };
  SetProgram(&program);
  auto grid = MakeGrid(5, 3);
  grid->executeScriptOnTap = true;
  grid->OnTap(CellX(*grid, 2), CellY(*grid));
  // The hook points at a local object and has to be cleared before that object goes.
  SetProgram(nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(source, grid.get());
  EXPECT_EQ(grid->SelectedCell(), 2);
}

// An image widget that records what a grid shows in it.
struct ImageProbe final : ImageItem {
  void Draw(Surface*) override {}
  std::u16string GetName() const override { return u"Photo"; }
  void SetImage(const DibImage& image) override { width = image.Width(); }
  void SetPath(const std::u16string& shown, bool keep) override {
    path = shown;
    saved = keep;
  }
  bool PassesTaps() const override { return false; }
  // Stays at -1 until SetImage is called, which tells "no picture given" from a picture of any
  // width.
  int width = -1;
  std::u16string path;
  // Starts true, so that only a SetPath call that asks not to save can turn it false.
  bool saved = true;
};

TEST(GridTapTest, TheSelectedCellShowsInAnImageByTheGridType) {
  auto grid = MakeGrid(5, 2);
  grid->gridType = kGridContacts;
  grid->cells[1].contactId = 7;
  ImageProbe nothingSelected;
  // No cell has been tapped yet, so neither a path nor a picture may reach the image.
  grid->ShowSelectionInImage(nothingSelected);
  EXPECT_TRUE(nothingSelected.path.empty());
  EXPECT_EQ(nothingSelected.width, -1);
  grid->OnTap(CellX(*grid, 1), CellY(*grid));
  ImageProbe contact;
  grid->ShowSelectionInImage(contact);
  EXPECT_EQ(contact.path, u"oid://7");
  EXPECT_FALSE(contact.saved);
  // A shortcut cell hands over its picture.
  grid->gridType = kGridShortcuts;
  // The selection made by the tap outlasts the change of type, so cell 1 is still the one shown.
  grid->cells[1].picture.Create(20, 20, 24, false);
  ImageProbe shortcut;
  grid->ShowSelectionInImage(shortcut);
  EXPECT_EQ(shortcut.width, 20);
  EXPECT_TRUE(shortcut.path.empty());
  // Bookmarks show nothing.
  grid->gridType = kGridBookmarks;
  ImageProbe bookmark;
  grid->ShowSelectionInImage(bookmark);
  EXPECT_EQ(bookmark.width, -1);
}

// The number of the contact whose card was opened last; 0 while none was.
std::int32_t g_openedCard = 0;

TEST(GridTapTest, TappingAContactCellOpensThatContactsCard) {
  // The first function gives a contact's name, the second opens its card. Neither captures
  // anything, so the result goes through the global above.
  SetContactCard([](std::int32_t) { return std::u16string(); }, [](std::int32_t oid) { g_openedCard = oid; });
  auto grid = MakeGrid(5, 2);
  grid->gridType = kGridContacts;
  grid->cells[0].contactId = 0;
  grid->cells[1].contactId = 7;
  grid->OnTap(CellX(*grid, 0), CellY(*grid));
  EXPECT_EQ(g_openedCard, 0) << "a cell without a contact opens nothing";
  grid->OnTap(CellX(*grid, 1), CellY(*grid));
  SetContactCard(nullptr, nullptr);
  EXPECT_EQ(g_openedCard, 7);
}

TEST(GridTapTest, DragScrollingStaysInsideTheContent) {
  auto grid = MakeGrid(40, 0);
  const int width = grid->rect.right - grid->rect.left;
  // The 40 columns make 1920 pixels of content. The grid must come out narrower than that, or
  // there would be nothing to scroll.
  ASSERT_LT(width, 40 * 48);
  ASSERT_TRUE(grid->WantsCapture(CellX(*grid, 0), CellY(*grid)));
  grid->BeginCapture(100, 30);
  grid->OnCaptureMove(150, 30);  // dragging right shows nothing left of the content
  EXPECT_EQ(grid->Scroll().x, 0);
  grid->OnCaptureMove(60, 30);
  // A move counts from the previous point, not from where the drag began: 150 - 60 = 90, where the
  // starting point would give 100 - 60 = 40. The earlier move past the edge left no debt behind.
  EXPECT_EQ(grid->Scroll().x, 90);
  grid->OnCaptureMove(-10000, 30);
  EXPECT_EQ(grid->Scroll().x, 40 * 48 - width);
  // Cells are hit where they are shown.
  EXPECT_EQ(grid->CellAt(grid->rect.left, CellY(*grid)), (40 * 48 - width) / 48);
  grid->allowScrolling = false;
  EXPECT_FALSE(grid->WantsCapture(CellX(*grid, 0), CellY(*grid)));
}

TEST(GridTapTest, DrawsGridlinesTheDeleteButtonAndTheOverlay) {
  // COM has to be running on this thread before the imaging factory can be created.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ASSERT_TRUE(AcquireImagingFactory());
  PutFile(u"\\grid\\button.bmp", SolidBitmapFile(16, 16, 0x0000FF));
  PutFile(u"\\grid\\overlay.bmp", SolidBitmapFile(8, 8, 0x00FF00));
  auto grid = MakeGrid(3, 1);
  grid->showGridlines = true;
  grid->deleteButtonPath = u"\\grid\\button.bmp";
  grid->deleteOverlayPath = u"\\grid\\overlay.bmp";
  // Moving the grid to the origin makes surface coordinates equal to grid coordinates in the
  // checks below.
  grid->rect = RECT{0, 0, 0, 0};
  grid->Rebuild();
  grid->cells[0].empty = false;
  // Delete mode is on for the drawing, so the filled cell carries the overlay.
  grid->ToggleDeleteMode();
  Surface target(RECT{0, 0, 200, 100});
  target.FillRect(RECT{0, 0, 200, 100}, 0xFF00FF);
  grid->Draw(&target);
  const auto at = [&](int x, int y) { return GetPixel(target.dc, x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(48, 0), 0xFFFFFFu);         // the second cell's top-left: raised
  EXPECT_EQ(at(48 + 46, 47), 0x000000u);   // its bottom row and right column: shadowed
  EXPECT_EQ(at(48 + 47, 46), 0x000000u);
  // The last position starts at 96 and the button is 16 wide, so it covers 96 + (48 - 16) / 2 =
  // 112 up to 128. The point 120 lies inside it, and 106 in the next check does not.
  EXPECT_EQ(at(96 + 24, 24), 0x0000FFu);   // the delete button centred in the last position
  EXPECT_EQ(at(96 + 10, 10), 0xFF00FFu);   // what lies under the grid shows around it
  EXPECT_EQ(at(47 - 2, 47 - 2), 0x00FF00u);  // the overlay at the filled cell's bottom-right
  EXPECT_EQ(at(150, 50), 0xFF00FFu);       // nothing outside the grid
  ReleaseImagingFactory();
}

}  // namespace

TEST(GridTapTest, AContactCellWithTheDefaultIconTakesTheContactsCurrentName) {
  // An empty name stands for a contact that is gone; only 7 exists here.
  SetContactCard([](std::int32_t oid) { return oid == 7 ? std::u16string(u"Ann Renamed") : std::u16string(); }, nullptr);
  auto grid = MakeGrid(5, 3);
  grid->gridType = kGridContacts;
  struct Case {
    std::int32_t contact;
    bool defaultIcon;
    std::u16string label;
  };
  const Case cases[] = {
      {7, true, u"Ann Renamed"},  // the name as the contact has it now
      {9, true, u"Old Name"},     // a contact that is gone keeps its saved name
      {7, false, u"Old Name"},    // a custom icon leaves the text alone
  };
  for (int i = 0; i < 3; ++i) {
    GridCell& cell = grid->cells[i];
    cell.contactId = cases[i].contact;
    cell.defaultIcon = cases[i].defaultIcon;
    cell.text = u"Old Name";
    // Marks the cell as out of date, so that LayoutCell looks at the contact again.
    cell.needsReload = true;
    grid->LayoutCell(i);
  }
  SetContactCard(nullptr, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(grid->cells[i].label, cases[i].label) << "case " << i;
    // The contact's name replaces the stored text too, not just the label drawn.
    EXPECT_EQ(grid->cells[i].text, cases[i].label) << "case " << i;
  }
}
