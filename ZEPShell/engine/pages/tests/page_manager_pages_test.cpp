/*
 * Tests the page manager's list of pages: switching, history, creating, deleting and renaming
 * them, and painting the current one. The manager takes its pages from the theme folder when it is
 * made, so the folders are created first. Changes are checked in three places that have to agree:
 * the manager's list, the page folders and the stored first page in defaults.dat. Hooks and
 * ranScripts show what reached the rest of the program.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/pages/page_manager.h"
#include "foundation/files/file_system.h"
#include "foundation/surfaces/surface.h"
#include "theme_fixture.h"

namespace {

class PageManagerPagesTest : public ThemeTest {
 protected:
  // Pages A, B, C in creation order; each page's enter and leave scripts name the page.
  void MakePages() {
    for (const std::string name : {"A", "B", "C"}) {
      MakeFolder(u"Page_" + Wide(name));
      const std::u16string folder = themeFolder + u"Page_" + Wide(name) + u"\\";
      PutFile(folder + u"EnterPage.script", ScriptLine("Page:enter " + name));
      PutFile(folder + u"LeavePage.script", ScriptLine("Page:leave " + name));
    }
  }

  static std::u16string Current(const PageManager& manager) { return manager.GetCurrentPage()->GetName(); }
};

// Names match without regard to case, so "b" finds B. The leave script of the old page comes
// before the enter script of the new one. No "enter A" appears, as making the manager does not run
// the first page's script.
TEST_F(PageManagerPagesTest, SwitchingRunsLeaveThenEnterAndStoresLastPage) {
  MakePages();
  PageManager manager;
  manager.GoToPageByName(u"b", kTransitionSlideLeft, true, true);
  EXPECT_EQ(Current(manager), u"B");
  EXPECT_EQ(ranScripts, (std::vector<std::u16string>{u"leave A", u"enter B"}));
  EXPECT_EQ(published.back(), u"B");
  EXPECT_EQ(ReadRegString(u"LastPage"), u"B");
  EXPECT_TRUE(manager.GetCurrentPage()->loaded);

  // The page shown already: nothing is written and no script runs.
  WriteRegString(u"LastPage", u"other");
  ranScripts.clear();
  // LastPage holds a different text by now, so a needless write for the page already shown would
  // be seen.
  manager.GoToPageByName(u"B", kTransitionSlideLeft, true, true);
  EXPECT_TRUE(ranScripts.empty());
  EXPECT_EQ(ReadRegString(u"LastPage"), u"other");

  // A name of no page changes nothing.
  manager.GoToPageByName(u"Nowhere", kTransitionNone, true, true);
  EXPECT_EQ(Current(manager), u"B");
}

// From C, the last page, next goes to A; from A, previous goes to C. A known name is used as
// given.
TEST_F(PageManagerPagesTest, NextAndPreviousWrapRoundWhenTheNameIsUnknown) {
  MakePages();
  PageManager manager;
  manager.GoToPageByName(u"C", kTransitionNone, true, false);
  manager.GoToPageOrNext(u"unknown");
  EXPECT_EQ(Current(manager), u"A");
  manager.GoToPageOrPrevious(u"");
  EXPECT_EQ(Current(manager), u"C");
  manager.GoToPageOrNext(u"B");
  EXPECT_EQ(Current(manager), u"B");
  // Back follows the order of visits, not the order of pages: before B came C, although A precedes
  // B in the list.
  manager.GoBackPage(kTransitionNone);
  EXPECT_EQ(Current(manager), u"C");
}

TEST_F(PageManagerPagesTest, ActivationAppliesSoftKeysTaskbarAndKeyLock) {
  MakePages();
  PageManager manager;
  Page* b = manager.FindPageByName(u"B");
  b->record.softKeysShown = true;
  b->record.leftSoftKey = u"Menu";
  b->record.rightSoftKey = u"Start";
  b->record.showTaskbar = false;
  b->record.lockHardwareKeys = true;
  // Switching loads the page, so the record is saved first and the same values are read back from
  // page.dat.
  b->SavePageFile();
  std::vector<std::u16string> softKeys;
  std::vector<bool> taskbar;
  std::vector<bool> locks;
  hooks.program.setSoftKeys = [&](bool shown, const std::u16string& left, const std::u16string& right) {
    softKeys.push_back((shown ? u"on " : u"off ") + left + u"|" + right);
  };
  hooks.program.setTaskbarShown = [&](bool shown) { taskbar.push_back(shown); };
  hooks.program.setKeyLock = [&](bool locked) { locks.push_back(locked); };
  manager.GoToPageByName(u"B", kTransitionNone, true, false);
  EXPECT_EQ(softKeys, (std::vector<std::u16string>{u"on Menu|Start"}));
  EXPECT_EQ(taskbar, (std::vector<bool>{false}));
  EXPECT_EQ(locks, (std::vector<bool>{true}));
  // The lock hook is not called on this switch, so its only report is still the one for B.
  manager.GoToPageByName(u"A", kTransitionNone, false, false);
  EXPECT_EQ(locks.size(), 1u);
}

// Numbers 0 and 2 are taken, so the new page is 1, even though it goes to the end of the list and
// becomes the current page. Soft keys and their scripts are copied from the old page; the hardware
// key lock and the name of the next page are not.
TEST_F(PageManagerPagesTest, NewPageTakesTheFirstFreeNumberAndTheCurrentPagesSettings) {
  MakeFolder(u"Page_0");
  MakeFolder(u"Page_2");
  PageManager manager;
  Page* source = manager.GetCurrentPage();
  source->record.softKeysShown = true;
  source->record.leftSoftKey = u"L";
  source->record.lockHardwareKeys = true;
  source->record.nextPageName = u"2";
  PutFile(source->GetFolder() + u"\\left.script", Units("Next:"));
  Page* page = manager.NewPage();
  EXPECT_EQ(page->GetName(), u"1");
  EXPECT_EQ(manager.GetCurrentPage(), page);
  EXPECT_EQ(manager.Pages().back().get(), page);
  EXPECT_EQ(FileBytes(themeFolder + u"Page_1\\left.script"), Units("Next:"));
  // The source has no right.script, and copying must not leave an empty one behind.
  EXPECT_FALSE(FileExists(themeFolder + u"Page_1\\right.script"));
  // A second Page object reads the file, which proves that the settings were saved and not just
  // set in memory.
  Page reread(themeFolder + u"Page_1");
  reread.Load(false);
  EXPECT_TRUE(reread.record.softKeysShown);
  EXPECT_EQ(reread.record.leftSoftKey, u"L");
  EXPECT_FALSE(reread.record.lockHardwareKeys);
  EXPECT_EQ(reread.record.nextPageName, u"");
}

// An empty theme gets a Page_Desktop when the manager is made, so there is a page to copy from.
// The stored interval is 0 because this is the new page's first save.
TEST_F(PageManagerPagesTest, NewPageOfAFreshThemeWritesTheDefaultRecord) {
  PageManager manager;
  manager.NewPage();
  EXPECT_EQ(FileBytes(themeFolder + u"Page_0\\page.dat"), Concat({Int32(56), DefaultPagePayload(0)}));
  EXPECT_TRUE(DirectoryExists(themeFolder + u"Page_Desktop"));
}

TEST_F(PageManagerPagesTest, DeletingTheFirstPageMakesTheNextOneFirst) {
  MakePages();
  PutFile(themeFolder + u"Page_A\\0.item", ItemFileBytes(kTestItemType, 0, 0, 1, 1, 0));
  PageManager manager;
  // Visiting B and returning to A puts both in the history before A is deleted.
  manager.GoToPageByName(u"B", kTransitionNone, true, false);
  manager.GoToPageByName(u"A", kTransitionNone, true, false);
  manager.DeleteCurrentPage();
  EXPECT_FALSE(DirectoryExists(themeFolder + u"Page_A"));
  EXPECT_EQ(Current(manager), u"B");
  EXPECT_EQ(manager.firstPageName, u"B");
  Bytes defaults = FileBytes(themeFolder + u"defaults.dat");
  // The first page name follows the leading four bytes: a four-byte length and one two-byte
  // character, which are bytes 4 to 9.
  EXPECT_EQ(Bytes(defaults.begin() + 4, defaults.begin() + 10), WireString("B"));
  StringList names;
  manager.GetPageNames(names);
  EXPECT_EQ(names, (StringList{u"B", u"C"}));
  // B was shown before A: going back must not reach the deleted page.
  manager.GoBackPage(kTransitionNone);
  EXPECT_EQ(Current(manager), u"B");
}

// The request arrives after its menu has closed: an item that has gone since is not touched.
TEST_F(PageManagerPagesTest, DeleteRequestsActOnlyOnWhatStillExists) {
  MakePages();
  PageManager manager;
  TestItem stale;
  // The pointer belongs to an item in no list. It may only be compared with the items that exist,
  // never followed, since a real one could have been freed while the menu was open.
  manager.OnDeleteRequest(1, reinterpret_cast<LPARAM>(&stale));
  // A request of an unknown kind is ignored, while kind 0 further down deletes the current page.
  manager.OnDeleteRequest(7, 0);
  EXPECT_EQ(manager.Pages().size(), 3u);
  manager.OnDeleteRequest(0, 0);
  EXPECT_EQ(manager.Pages().size(), 2u);
  EXPECT_FALSE(DirectoryExists(themeFolder + u"Page_A"));
}

// A manager keeps at least one page, so the request is dropped and the folder stays.
TEST_F(PageManagerPagesTest, TheOnlyPageIsNotDeleted) {
  PageManager manager;
  manager.DeleteCurrentPage();
  EXPECT_TRUE(DirectoryExists(themeFolder + u"Page_Desktop"));
  EXPECT_EQ(manager.Pages().size(), 1u);
}

TEST_F(PageManagerPagesTest, RenameMovesTheFolderAndFollowsOnlyTheFirstPage) {
  MakePages();
  PageManager manager;
  // With defaults.dat gone, its return shows that a rename stored the first page again. Renaming B
  // must not do so; renaming A, the first page, must.
  DeleteFile((themeFolder + u"defaults.dat").c_str());
  Page* b = manager.FindPageByName(u"B");
  ASSERT_TRUE(b->Rename(u"Bee"));
  EXPECT_TRUE(DirectoryExists(themeFolder + u"Page_Bee"));
  EXPECT_FALSE(DirectoryExists(themeFolder + u"Page_B"));
  EXPECT_TRUE(FileExists(themeFolder + u"Page_Bee\\EnterPage.script"));
  EXPECT_EQ(b->GetName(), u"Bee");
  EXPECT_FALSE(FileExists(themeFolder + u"defaults.dat"));

  ASSERT_TRUE(manager.GetCurrentPage()->Rename(u"Home"));
  EXPECT_EQ(manager.firstPageName, u"Home");
  EXPECT_TRUE(FileExists(themeFolder + u"defaults.dat"));
}

// The name becomes part of a folder path, so separators, a drive colon and an empty name are
// refused before anything moves, and the page keeps its old folder.
TEST_F(PageManagerPagesTest, RenameRefusesNamesThatLeaveTheThemeFolder) {
  MakePages();
  PageManager manager;
  Page* b = manager.FindPageByName(u"B");
  for (const char16_t* name : {u"..\\..\\Windows", u"x/y", u"", u"C:"}) {
    EXPECT_FALSE(b->Rename(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
    EXPECT_EQ(b->GetFolder(), themeFolder + u"Page_B");
  }
  EXPECT_TRUE(DirectoryExists(themeFolder + u"Page_B"));
}

// The move fails because Page_C exists already. The page must then keep its name and files, or it
// would point at the folder of another page.
TEST_F(PageManagerPagesTest, RenameOntoAnExistingFolderKeepsThePage) {
  MakePages();
  PageManager manager;
  Page* b = manager.FindPageByName(u"B");
  EXPECT_FALSE(b->Rename(u"C"));
  EXPECT_EQ(b->GetName(), u"B");
  EXPECT_TRUE(FileExists(themeFolder + u"Page_B\\EnterPage.script"));
}

// The banner's pixels on a white page: its half-transparent black band is what differs.
TEST_F(PageManagerPagesTest, AuthorBannerHasItsSizeInPixelsAndIsCentred) {
  struct Case {
    int dpi;
    int width;
    int height;
  };
  // Twice the dpi gives twice the size: 200 by 52 at 96 becomes 400 by 104 at 192. The metrics are
  // set before the manager is made.
  for (const Case c : {Case{96, 200, 52}, Case{192, 400, 104}}) {
    GetScreenMetrics().dpiX = c.dpi;
    GetScreenMetrics().dpiY = c.dpi;
    PageManager manager;
    UseWhiteWallpaper();
    manager.authorMode = true;
    const RECT client{0, 0, 480, 640};
    Surface surface(client);
    surface.FillRect(client, 0xFFFFFF);
    manager.Paint(&surface);
    // Starts inside out, so the first differing pixel sets all four sides. Right and bottom get x
    // + 1 and y + 1 because a RECT does not include those edges.
    RECT seen{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        if (GetPixel(surface.dc, x, y) == 0xFFFFFFu) continue;
        seen = RECT{std::min<LONG>(seen.left, x), std::min<LONG>(seen.top, y), std::max<LONG>(seen.right, x + 1),
                    std::max<LONG>(seen.bottom, y + 1)};
      }
    }
    EXPECT_EQ(seen.right - seen.left, c.width) << c.dpi;
    EXPECT_EQ(seen.bottom - seen.top, c.height) << c.dpi;
    // Centred in the screen-sized client area that stands in for the main window here.
    const RECT at = manager.BannerRect();
    EXPECT_EQ(seen.left, at.left);
    EXPECT_EQ(seen.top, at.top);
    // Half-transparent black on white gives about 128; the margin of 12 allows for rounding and
    // the colour depth of the surface.
    EXPECT_NEAR(GetRValue(GetPixel(surface.dc, seen.left + 1, seen.top + 1)), 128, 12);
  }
}

TEST_F(PageManagerPagesTest, PaintDrawsItemsThatMeetTheClipAndTheBannerInAuthorMode) {
  MakeFolder(u"Page_A");
  PutFile(themeFolder + u"Page_A\\0.item", ItemFileBytes(kTestItemType, 0, 0, 10, 10, 0));
  PutFile(themeFolder + u"Page_A\\1.item", ItemFileBytes(kTestItemType, 100, 100, 110, 110, 1));
  PageManager manager;
  UseWhiteWallpaper();
  Surface surface(RECT{0, 0, 240, 320});
  // The surface's rect acts as the clip: the item at 0 to 10 meets the area of 50 by 50, the one
  // at 100 to 110 does not and is not drawn.
  surface.rect = RECT{0, 0, 50, 50};
  manager.Paint(&surface);
  auto& inside = static_cast<TestItem&>(*manager.GetCurrentPage()->items[0]);
  auto& outside = static_cast<TestItem&>(*manager.GetCurrentPage()->items[1]);
  EXPECT_EQ(inside.draws, 1);
  EXPECT_EQ(outside.draws, 0);
  // Nothing rendered the page beforehand, so Paint must have made its surface when it needed one.
  ASSERT_NE(manager.GetCurrentPage()->GetSurface(), nullptr);

  surface.rect = RECT{0, 0, 240, 320};
  surface.FillRect(surface.rect, 0xFFFFFF);
  manager.Paint(&surface);
  EXPECT_EQ(GetPixel(surface.dc, 5, 5), 0xFFFFFFu);
  manager.SetAuthorMode(true);
  const Bytes defaults = FileBytes(themeFolder + u"defaults.dat");
  // Four leading bytes, a four-byte length and one two-byte character put the flag at byte 10. A
  // longer page name would shift it.
  EXPECT_EQ(defaults[4 + 4 + 2 * 1], 1);  // author mode after the first page name "A"
  surface.FillRect(surface.rect, 0xFFFFFF);
  manager.Paint(&surface);
  const RECT at = manager.BannerRect();
  const COLORREF corner = GetPixel(surface.dc, at.left + 1, at.top + 1);
  EXPECT_NEAR(GetRValue(corner), 128, 12);
  // Two pixels left of the banner the page is still white, so the band ends at its rectangle and
  // does not cover the whole width.
  EXPECT_EQ(GetPixel(surface.dc, at.left - 2, at.top + 1), 0xFFFFFFu);
}

}  // namespace
