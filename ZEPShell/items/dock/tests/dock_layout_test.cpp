/*
 * Checks the geometry functions with tables of numbers, then a loaded dock with two overlapping
 * buttons that is tapped, hidden, reordered and repaired. For the second part the program's
 * runItemScript is replaced by a recorder, so a tap that passes through the dock ends as an entry
 * in `ran` with its point and source item. Points go into the dock in page coordinates, and a
 * child gets them relative to the dock's corner at (100, 200).
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/items/dock_visibility.h"
#include "engine/items/grid_item.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "foundation/files/file_system.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/system/display.h"
#include "items/button/button.h"
#include "items/dock/dock.h"
#include "items/dock/dock_layout.h"
#include "items/item_types.h"

namespace {

TEST(DockLayoutTest, DockedDockSitsAgainstItsEdgeKeepingTheOtherCoordinate) {
  const RECT screen{0, 0, 240, 320};
  // The bottom edge gives y = 320 - 50 = 270 and the right edge x = 240 - 50 = 190. Alignment 17
  // is no known edge and leaves the point as it was, like floating.
  const struct Case {
    std::int32_t alignment;
    POINT expected;
  } cases[] = {
      {kDockFloating, {30, 70}}, {kDockLeft, {0, 70}},   {kDockBottom, {30, 270}},
      {kDockRight, {190, 70}},   {kDockTop, {30, 0}},    {17, {30, 70}},
  };
  for (const Case& c : cases) {
    const POINT at = DockedPosition(c.alignment, POINT{30, 70}, SIZE{50, 50}, screen);
    EXPECT_EQ(at.x, c.expected.x) << c.alignment;
    EXPECT_EQ(at.y, c.expected.y) << c.alignment;
  }
}

TEST(DockLayoutTest, ColourSizeZeroFillsTheScreenAlongItsEdgeElseFiftyPixelsScaled) {
  // Each row asks for both sides with the same stored number, and an edge fills just the side that
  // runs along it: 0 at the bottom is 240 wide but 50 high. A negative number counts as 0, and
  // 999999 is cut to kMaxDockSide.
  const struct Case {
    std::int32_t stored;
    std::int32_t alignment;
    int dpi;
    int width;
    int height;
  } cases[] = {
      {0, kDockBottom, 96, 240, 50}, {0, kDockTop, 192, 480, 100}, {0, kDockLeft, 96, 50, 320},
      {0, kDockRight, 192, 100, 640}, {0, kDockFloating, 192, 100, 100}, {-7, kDockFloating, 96, 50, 50},
      {80, kDockBottom, 96, 80, 80},  {999999, kDockFloating, 96, kMaxDockSide, kMaxDockSide},
  };
  for (const Case& c : cases) {
    // The 192 DPI screen has twice the pixels on each side, so a filled side doubles just as the
    // scaled 50 does.
    const int screenWidth = c.dpi == 96 ? 240 : 480;
    const int screenHeight = c.dpi == 96 ? 320 : 640;
    EXPECT_EQ(DockColourWidth(c.stored, c.alignment, screenWidth, c.dpi), c.width) << c.stored << " " << c.alignment;
    EXPECT_EQ(DockColourHeight(c.stored, c.alignment, screenHeight, c.dpi), c.height) << c.stored << " " << c.alignment;
  }
}

TEST(DockLayoutTest, OpacityIsKeptInRangeAndGivesTheMaskLevel) {
  EXPECT_EQ(OpacityMaskLevel(100), 255);
  EXPECT_EQ(OpacityMaskLevel(50), 127);
  EXPECT_EQ(OpacityMaskLevel(0), 0);
  EXPECT_EQ(OpacityMaskLevel(150), 255);
  EXPECT_EQ(OpacityMaskLevel(-20), 0);
  // Different DPI on the two axes show that each side is scaled by its own: 32 × 192 / 96 = 64
  // against 32.
  EXPECT_EQ(DockPlaceholderSize(192, 96).cx, 64);
  EXPECT_EQ(DockPlaceholderSize(192, 96).cy, 32);
}

// A dock of 120 by 60 pixels at (100, 200) with 32-pixel buttons at (10, 10) and (20, 20), which
// overlap from (20, 20) to (42, 42).
class DockInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(u"\\Themes\\Input\\");
    RegisterLauncherItemTypes(ItemTypes());
    dock_visibility::Clear();
    dock.owner = &page;
    dock.typeId = kDock;
    dock.name = u"Bar";
    // Only the corner matters here: OnLoaded gives the rectangle the size of the colour
    // background.
    dock.rect = {100, 200, 100, 200};
    dock.colourStyle = true;
    dock.width = 120;
    dock.height = 60;
    dock.relativeChildren = true;
    dock.OnLoaded();
    // A later child lies in front of an earlier one, so the order of these two calls decides which
    // is which.
    back = AddButton(10, 10);
    front = AddButton(20, 20);
    installed.program.runItemScript = [this](int x, int y, const Script&, Item* source, std::u16string_view) {
      ran.push_back(Run{x, y, source});
    };
  }

  Button* AddButton(int left, int top) {
    auto button = std::make_unique<Button>();
    button->owner = &dock;
    button->typeId = kButton;
    button->rect = {left, top, left, top};
    button->OnLoaded();
    // Taken before the move empties `button`; the dock owns the child, and the pointer holds until
    // that child is removed.
    Button* raw = button.get();
    dock.children.push_back(std::move(button));
    return raw;
  }

  struct Run {
    int x;
    int y;
    Item* source;
  };
  InstalledProgram installed;
  Page page{u"\\Themes\\Input\\Page_Home"};
  Dock dock;
  Button* back = nullptr;
  Button* front = nullptr;
  std::vector<Run> ran;
};

TEST_F(DockInputTest, TheColourBackgroundSizesTheDockAndItsChildAreaStartsAtZero) {
  EXPECT_EQ(dock.rect.right - dock.rect.left, 120);
  EXPECT_EQ(dock.rect.bottom - dock.rect.top, 60);
  RECT area{};
  dock.GetChildArea(area, nullptr);
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.right, 120);
  RECT bounds{};
  dock.GetBounds(bounds);
  EXPECT_EQ(bounds.left, 100);
  EXPECT_EQ(bounds.top, 200);
}

TEST_F(DockInputTest, TapOnOverlappingChildrenGoesToTheFrontOneInDockCoordinates) {
  // In the dock (125, 225) is (25, 25), inside both buttons, and (112, 212) is (12, 12), inside
  // the back one alone. (210, 250) is (110, 50), bare background, and (5, 5) is outside the dock.
  EXPECT_EQ(dock.ItemAtPoint(125, 225), front);
  EXPECT_EQ(dock.ItemAtPoint(112, 212), back);
  EXPECT_EQ(dock.ItemAtPoint(210, 250), nullptr);
  EXPECT_EQ(dock.ItemAtPoint(5, 5), nullptr);
  dock.OnTap(125, 225);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].source, front);
  EXPECT_EQ(ran[0].x, 25);
  EXPECT_EQ(ran[0].y, 25);
}

TEST_F(DockInputTest, TapOnTheBackgroundRunsTheDockScriptWithoutASourceItem) {
  // With no child hit, the script gets the point as it came, not made relative to the dock.
  dock.OnTap(210, 250);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].source, nullptr);
  EXPECT_EQ(ran[0].x, 210);
  EXPECT_EQ(ran[0].y, 250);
  EXPECT_TRUE(dock.IsVisible());
}

TEST_F(DockInputTest, HideAfterExecutingHidesTheDockAfterAChildTapOnly) {
  dock.hideAfterExecuting = true;
  // Hiding after a child's tap also resets the effect, so this 4 has to read 0 at the end.
  dock.effect = 4;
  dock.OnTap(210, 250);
  EXPECT_TRUE(dock.IsVisible());
  dock.OnTap(125, 225);
  EXPECT_FALSE(dock.IsVisible());
  EXPECT_EQ(dock.effect, 0);
  EXPECT_EQ(dock_visibility::Find(u"Home::Bar"), std::optional<bool>(false));
}

// A grid child whose every spot is free or none is: a tap on a free spot switches delete mode.
class SpotGrid final : public GridItem {
 public:
  explicit SpotGrid(bool free) : free_(free) {}
  void Draw(Surface*) override {}
  // Tap and hold share one counter, which proves that the grid was reached: 1 after the tap, 2
  // after the hold.
  void OnTap(int, int) override { ++taps; }
  void OnHold(int, int) override { ++taps; }
  std::u16string GetName() const override { return u"Apps"; }
  void Relocate(const std::u16string&) override {}
  bool GetChildRect(Item*, RECT&) override { return false; }
  void ToggleDeleteMode() override {}
  void LaunchSelected() override {}
  void ShowSelectionInImage(ImageItem&) override {}
  bool IsFreeSpotHit(int, int) override { return free_; }
  std::u16string GetFolder() override { return {}; }
  void GetChildArea(RECT& out, Item*) override { out = rect; }
  void GetBounds(RECT& out) override { out = rect; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
  ItemHost& Host() override { return Item::Host(); }
  int taps = 0;

 private:
  bool free_;
};

TEST_F(DockInputTest, AGridsFreeSpotKeepsADockThatHidesAfterExecutingShownWhileItsCellsHideIt) {
  dock.hideAfterExecuting = true;
  for (const bool free : {true, false}) {
    SCOPED_TRACE(free ? "free spot" : "cell");
    // This destroys the fixture's two buttons, so `back` and `front` must not be used from here
    // on; they are set to null at the end.
    dock.children.clear();
    auto grid = std::make_unique<SpotGrid>(free);
    grid->owner = &dock;
    grid->rect = {0, 0, 100, 50};
    SpotGrid* raw = grid.get();
    dock.children.push_back(std::move(grid));
    dock.SetVisible(true);
    // This is (10, 10) in the dock, inside the grid's 100 by 50 pixels.
    dock.OnTap(110, 210);
    EXPECT_EQ(raw->taps, 1);
    EXPECT_EQ(dock.IsVisible(), free);
    // In the cell pass the tap has just hidden the dock, so it is shown again to judge the hold by
    // itself.
    dock.SetVisible(true);
    dock.OnHold(110, 210);
    EXPECT_EQ(raw->taps, 2);
    EXPECT_EQ(dock.IsVisible(), free);
  }
  back = front = nullptr;
}

TEST_F(DockInputTest, BringingAChildToFrontRenumbersAndSavesEveryChild) {
  dock.BringItemToFront(back);
  // The end of the list is the front, and zOrder is the place in the list counted from 0.
  ASSERT_EQ(dock.children.back().get(), back);
  EXPECT_EQ(back->zOrder, 1);
  EXPECT_EQ(front->zOrder, 0);
  // The fixture does not save the buttons, so the number and the file come from the reordering.
  EXPECT_GE(back->fileNumber, 0);
  EXPECT_TRUE(FileExists(ItemFilePath(u"\\Themes\\Input\\Page_Home\\Dock_Bar", back->fileNumber)));
  dock.RemoveItem(front);
  ASSERT_EQ(dock.children.size(), 1u);
  // Removing a child closes the gap: the one left goes from 1 to 0.
  EXPECT_EQ(back->zOrder, 0);
}

TEST_F(DockInputTest, RestoreMissingItemsBringsChildrenOutsideTheDockToItsMiddle) {
  // Only the coordinate that lies outside is centred. 500 is beyond the width of 120, so left
  // becomes 44 and top stays 10; below, -80 puts the button wholly above the dock, so top becomes
  // 14 and left stays 30.
  back->MoveTo(500, 10);
  front->MoveTo(30, -80);
  dock.RestoreMissingItems();
  EXPECT_EQ(back->GetRect()->left, (120 - 32) / 2);
  EXPECT_EQ(back->GetRect()->top, 10);
  EXPECT_EQ(front->GetRect()->left, 30);
  EXPECT_EQ(front->GetRect()->top, (60 - 32) / 2);
}

}  // namespace
