/*
 * Checks the page pictures used for sliding: when a page is painted into its cached surface, which
 * neighbours are prepared and where a neighbour's band lies on the screen. The draw count of a
 * page's single test item tells whether the page was painted again or its picture reused. The
 * slide pictures are shared state that activating a page fills, so the sliding test activates the
 * page again after changing its record.
 */
#include <gtest/gtest.h>

#include "engine/pages/page_manager.h"
#include "engine/pages/slide_pictures.h"
#include "foundation/system/display.h"
#include "theme_fixture.h"

namespace {

class PagePicturesTest : public ThemeTest {
 protected:
  // The folders are made in the order A, B, C, which makes A the current page, B the one after it
  // and, wrapping round, C the one before.
  void MakePages() {
    for (const char16_t* name : {u"A", u"B", u"C"}) {
      PutFile(themeFolder + u"Page_" + name + u"\\0.item", ItemFileBytes(kTestItemType, 10, 10, 20, 20, 0));
    }
  }
  static TestItem& FirstItem(Page& page) { return static_cast<TestItem&>(*page.items[0]); }
};

TEST_F(PagePicturesTest, PageOffScreenIsPaintedOnceIntoItsPicture) {
  MakePages();
  PageManager manager;
  Page* b = manager.FindPageByName(u"B");
  ASSERT_FALSE(b->loaded);
  PixelSurface* picture = manager.RenderSurface(b);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(PixelSurfaceGetWidth(picture), GetScreenWidth());
  EXPECT_EQ(PixelSurfaceGetHeight(picture), GetScreenHeight());
  EXPECT_TRUE(b->loaded);
  EXPECT_EQ(FirstItem(*b).draws, 1);
  EXPECT_EQ(manager.GetCurrentPage()->GetName(), u"A");
  EXPECT_EQ(manager.RenderSurface(b), picture);
  EXPECT_EQ(FirstItem(*b).draws, 1);
  // The picture is kept until it is released; only then does the next RenderSurface paint the item
  // a second time.
  b->ReleaseSurface();
  manager.RenderSurface(b);
  EXPECT_EQ(FirstItem(*b).draws, 2);
}

TEST_F(PagePicturesTest, SlidingPageHasItsNeighboursPicturesAndForgetsADeletedOne) {
  MakePages();
  PageManager manager;
  Page* a = manager.GetCurrentPage();
  a->record.slideBetweenPages = true;
  a->record.nextPageName = u"c";
  a->Activate(false, true, false, true);
  SlidePictures& slide = GetSlidePictures();
  // Before A, wrapping round: C; after it by name: C as well.
  EXPECT_EQ(slide.previous, manager.FindPageByName(u"C"));
  EXPECT_EQ(slide.next, manager.FindPageByName(u"C"));
  EXPECT_NE(slide.next->GetSurface(), nullptr);
  EXPECT_EQ(slide.nextArea.bottom, GetScreenHeight());

  a->record.nextPageName.clear();
  a->Activate(false, true, false, true);
  EXPECT_EQ(slide.next, manager.FindPageByName(u"B"));
  manager.GoToPageByName(u"B", kTransitionNone, false, false);
  manager.GoToPageByName(u"A", kTransitionNone, false, false);
  ASSERT_EQ(slide.next, manager.FindPageByName(u"B"));
  // Deletion works on the current page, so B has to be entered first. The slide pictures outlive
  // it, and a next still pointing at B would refer to a page that is gone.
  manager.GoToPageByName(u"B", kTransitionNone, false, false);
  manager.DeleteCurrentPage();
  EXPECT_EQ(slide.next, nullptr);
}

// A window standing in for the main window, below a 26-pixel task bar.
class MainWindowStandIn {
 public:
  MainWindowStandIn() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = u"PagesTestMain";
    RegisterClass(&wc);
    window_ = CreateWindowEx(0, u"PagesTestMain", u"", WS_POPUP | WS_VISIBLE, 0, 26, GetScreenWidth(),
                             GetScreenHeight() - 26, nullptr, nullptr, nullptr, nullptr);
    SetMainWindow(window_);
  }
  ~MainWindowStandIn() {
    // The main window is withdrawn before it is destroyed, so the shell is not left with a dead
    // handle.
    SetMainWindow(nullptr);
    DestroyWindow(window_);
  }

 private:
  HWND window_ = nullptr;
};

// A neighbour that differs in showing the task bar slides in from the top of the screen; one
// that shows it too, from below the task bar.
TEST_F(PagePicturesTest, NeighbourBandStartsAtTheTopOnlyWhenTheTaskBarDiffers) {
  MakePages();
  GetScreenMetrics().workAreaTop = 26;
  MainWindowStandIn main;
  PageManager manager;
  Page* b = manager.FindPageByName(u"B");
  for (const bool taskbar : {false, true}) {
    b->record.showTaskbar = taskbar;
    RECT band{};
    // The empty name selects the page that follows in order, so the neighbour is B, whose switch
    // was just set.
    EXPECT_NE(manager.PrepareNextPicture(u"", band), nullptr);
    EXPECT_EQ(band.top, taskbar ? 26 : 0) << taskbar;
    EXPECT_EQ(band.bottom, GetScreenHeight()) << taskbar;
  }
}

}  // namespace
