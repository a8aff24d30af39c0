/*
 * Paints pages into an off-screen surface and reads pixels back to see what was drawn. The
 * background is kept to one colour so that the overlay stands out: white for the selection
 * highlight, black for the move-mode texts. Each overlay is painted with its state set and again
 * after it is cleared, to show that it goes away. The other tests check how the highlight colours
 * are derived and that a wallpaper given to other pages reaches their files.
 */
#include <gtest/gtest.h>

#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/selection_highlight.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"
#include "theme_fixture.h"

namespace {

using PagePaintingTest = ThemeTest;

TEST(SelectionHighlightTest, LightAndDarkColoursFollowTheSystemHighlight) {
  struct Case {
    COLORREF highlight;
    COLORREF light;
    COLORREF dark;
  };
  // Dark takes 43 from each channel and stops at zero: 255, 128, 0 gives 212, 85, 0. Light adds
  // more to darker channels: 0 gains 47, 100 gains 35 and 200 gains 23, while 255 stays at 255.
  for (const Case c : {Case{RGB(255, 128, 0), RGB(255, 159, 47), RGB(212, 85, 0)},
                       Case{RGB(0, 0, 0), RGB(47, 47, 47), RGB(0, 0, 0)},
                       Case{RGB(10, 100, 200), RGB(55, 135, 223), RGB(0, 57, 157)}}) {
    const HighlightColors colors = HighlightColorsOf(c.highlight);
    EXPECT_EQ(colors.light, c.light) << std::hex << c.highlight;
    EXPECT_EQ(colors.dark, c.dark) << std::hex << c.highlight;
  }
}

bool IsWhite(HDC dc, int x, int y) { return GetPixel(dc, x, y) == 0xFFFFFFu; }

// The highlight lies under the item, 5 pixels larger on every side, with rounded corners.
TEST_F(PagePaintingTest, SelectedItemIsHighlightedUnderItsRectangle) {
  UseWhiteWallpaper();
  Page page(themeFolder + u"Page_A");
  auto item = std::make_unique<TestItem>();
  item->typeId = kTestItemType;
  item->rect = RECT{40, 40, 80, 60};
  item->owner = &page;
  page.Group().selected = item.get();
  page.items.push_back(std::move(item));
  Surface surface(RECT{0, 0, 200, 200});
  surface.FillRect(surface.rect, 0xFFFFFF);
  page.Paint(&surface, false);
  // Grown by 5, the item's 40..80 by 40..60 becomes 35..85 by 35..65, so x = 36 is inside while x
  // = 34 and y = 66 are outside. TestItem only counts its draws, so whatever is not white here is
  // the highlight.
  EXPECT_FALSE(IsWhite(surface.dc, 36, 50));   // left edge of the grown rectangle
  EXPECT_FALSE(IsWhite(surface.dc, 60, 36));   // top edge
  EXPECT_TRUE(IsWhite(surface.dc, 34, 50));    // outside it
  EXPECT_TRUE(IsWhite(surface.dc, 60, 66));    // below it
  EXPECT_TRUE(IsWhite(surface.dc, 35, 35));    // the rounded corner
  EXPECT_EQ(static_cast<TestItem&>(*page.items[0]).draws, 1);

  page.Group().selected = nullptr;
  surface.FillRect(surface.rect, 0xFFFFFF);
  page.Paint(&surface, false);
  EXPECT_TRUE(IsWhite(surface.dc, 36, 50));
}

int LitPixels(HDC dc, const RECT& area) {
  int lit = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) lit += GetPixel(dc, x, y) != 0 ? 1 : 0;
  }
  return lit;
}

// Moving an item: the instruction at the top and the item's position at the bottom of the page.
TEST_F(PagePaintingTest, MoveModeWritesTheInstructionAndThePosition) {
  PageManager manager;
  Page& page = *manager.GetCurrentPage();
  TestItem item;
  // Grown by 5, the highlight covers rows 15 to 25: below the top strip, which ends before row 15,
  // and above the middle, which starts at row 30.
  item.rect = RECT{0, 20, 1, 21};  // its highlight stays above the middle of the page
  item.owner = &page;
  page.Group().selected = &item;
  page.itemMoveMode = true;
  // Without a main window the page is the screen's size.
  const int width = GetScreenWidth();
  const int height = GetScreenHeight();
  Surface surface(RECT{0, 0, width, height});
  surface.FillRect(surface.rect, 0x000000);
  manager.Paint(&surface);
  EXPECT_GT(LitPixels(surface.dc, RECT{0, 0, width, 15}), 20);
  EXPECT_GT(LitPixels(surface.dc, RECT{0, height - 30, width, height}), 20);
  EXPECT_EQ(LitPixels(surface.dc, RECT{0, 30, width, height - 40}), 0);
  page.itemMoveMode = false;
  // The item was declared after the manager and is destroyed first, so the page must let go of it
  // before the test ends.
  page.Group().selected = nullptr;
  surface.FillRect(surface.rect, 0x000000);
  manager.Paint(&surface);
  EXPECT_EQ(LitPixels(surface.dc, surface.rect), 0);
}

TEST_F(PagePaintingTest, WallpaperGoesToEveryOtherPage) {
  MakeFolder(u"Page_A");
  MakeFolder(u"Page_B");
  MakeFolder(u"Page_C");
  PageManager manager;
  Page* a = manager.FindPageByName(u"A");
  manager.ApplyWallpaperToOtherPages(a, u"\\w.jpg", 4, 1, 2, 3);
  // Fresh Page objects read the files, so this shows that the record was saved and not just
  // changed in memory.
  for (const char16_t* name : {u"B", u"C"}) {
    Page reread(themeFolder + u"Page_" + name);
    reread.Load(false);
    EXPECT_EQ(reread.record.wallpaperPath, u"\\w.jpg");
    EXPECT_EQ(reread.record.wallpaperKind, 4);
    EXPECT_EQ(reread.record.slideshowMinutes, 3);
  }
  EXPECT_EQ(a->record.wallpaperPath, u"");
  EXPECT_FALSE(FileExists(themeFolder + u"Page_A\\page.dat"));
}

}  // namespace
