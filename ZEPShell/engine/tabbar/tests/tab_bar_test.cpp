#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/wallpaper/tests/wallpaper_files.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"

namespace {

inline constexpr COLORREF kGrey = 0x808080;
inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kBadgeRed = 0x0000FF;
inline constexpr int kBarHeight = 20;
inline constexpr int kHighlightWidth = 60;
inline constexpr int kHighlightHeight = 24;
inline constexpr int kIcon = 20;
inline constexpr const char16_t* kEmailKey = u"System\\State\\Messages\\TotalEmail\\Unread";

// Each tab's icon has its own colour: green, blue, yellow, cyan, ...
COLORREF IconColour(int tab) {
  static constexpr COLORREF kColours[] = {0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x008000};
  return kColours[tab % 6];
}

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

void WriteEmailCount(HKEY root, int count) {
  CRegistry registry;
  registry.root = root;
  ASSERT_TRUE(registry.Open(kEmailKey, true));
  registry.WriteDWORD(u"Count", count);
}

class TabBarTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    BindUiThread();
    for (const char16_t* name : {u"Page_A", u"Page_B", u"Page_C", u"Page_D"}) MakeFolder(name);
    PutSolidPicture(u"\\Temp\\Bar\\back.bmp", 16, kBarHeight, kGrey);
    PutSolidPicture(u"\\Temp\\Bar\\high.bmp", kHighlightWidth, kHighlightHeight, kWhite);
    PutSolidPicture(u"\\Temp\\Bar\\badge.bmp", 12, 10, kBadgeRed);
    for (int i = 0; i < 6; ++i) {
      PutSolidPicture(u"\\Temp\\Bar\\icon" + std::u16string(1, u'0' + i) + u".bmp", kIcon, kIcon, IconColour(i));
    }
    width = GetScreenWidth();
    height = GetScreenHeight();
  }

  void TearDown() override {
    FreeTabBar();
    WriteEmailCount(HKEY_LOCAL_MACHINE, 0);
    WriteEmailCount(HKEY_CURRENT_USER, 0);
    ThemeTest::TearDown();
  }

  // A bar at the bottom with one tab per name; the third tab counts unread e-mail.
  void MakeBar(PageManager& manager, const std::vector<std::u16string>& pages) {
    manager.tabBarShown = true;
    manager.tabBarAtBottom = 1;
    TabBar& bar = GetTabBar();
    bar.tabs.clear();
    bar.backgroundPath = u"\\Temp\\Bar\\back.bmp";
    bar.highlightPath = u"\\Temp\\Bar\\high.bmp";
    bar.badgePath = u"\\Temp\\Bar\\badge.bmp";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      auto tab = std::make_unique<TabEntry>();
      tab->pageName = pages[i];
      tab->unselectedIconPath = u"\\Temp\\Bar\\icon" + std::u16string(1, static_cast<char16_t>(u'0' + i % 6)) + u".bmp";
      tab->notifierKind = i == 2 ? 1 : 0;
      bar.tabs.push_back(std::move(tab));
    }
    LayoutTabBar();
  }

  std::unique_ptr<Surface> Painted(PageManager& manager) {
    auto screen = std::make_unique<Surface>(RECT{0, 0, width, height});
    manager.Paint(screen.get());
    return screen;
  }

  std::u16string CurrentPage(const PageManager& manager) const { return manager.GetCurrentPage()->GetName(); }

  int width = 0;
  int height = 0;
};

// The strip lies at the bottom over the page: the background tiled, each tab's icon centred in
// its slot, the highlight with the current page's icon, and a badge where a count is not 0; the
// count comes from the machine's value, else from the user's.
TEST_F(TabBarTest, BarShowsIconsHighlightAndBadgeFromTheStateValue) {
  WriteEmailCount(HKEY_LOCAL_MACHINE, 0);
  WriteEmailCount(HKEY_CURRENT_USER, 3);
  PageManager manager;
  MakeBar(manager, {u"A", u"B", u"C", u"D"});
  ASSERT_EQ(CurrentPage(manager), u"A");
  const auto screen = Painted(manager);
  const HDC dc = screen->dc;
  const int barY = height - kBarHeight;
  EXPECT_TRUE(Near(GetPixel(dc, width - 3, barY + 2), kGrey)) << "background past the last tab";
  EXPECT_FALSE(Near(GetPixel(dc, width - 3, barY - 6), kGrey)) << "the page above the bar";
  for (int tab = 1; tab < 4; ++tab) {
    const int iconLeft = tab * kHighlightWidth + (kHighlightWidth - kIcon) / 2;
    EXPECT_TRUE(Near(GetPixel(dc, iconLeft + 1, barY + 2), IconColour(tab))) << tab;
    EXPECT_TRUE(Near(GetPixel(dc, iconLeft - 2, barY + 2), kGrey)) << tab;
  }
  // The highlight rises above the bar over the first slot, with the first tab's icon in it.
  EXPECT_TRUE(Near(GetPixel(dc, 2, height - kHighlightHeight + 1), kWhite));
  EXPECT_TRUE(Near(GetPixel(dc, 25, barY + 5), IconColour(0)));
  // The badge, against the third icon's right edge and at the bar's foot, holds the count "3".
  const int iconRight = 2 * kHighlightWidth + (kHighlightWidth - kIcon) / 2 + kIcon;
  const RECT badge{iconRight - 12, height - 10, iconRight, height};
  EXPECT_TRUE(Near(GetPixel(dc, badge.left, badge.top), kBadgeRed));
  int text = 0;
  for (int y = badge.top; y < badge.bottom; ++y) {
    for (int x = badge.left; x < badge.right; ++x) text += Near(GetPixel(dc, x, y), kBadgeRed) ? 0 : 1;
  }
  EXPECT_GT(text, 3) << "the count is written on the badge";
  const int secondRight = kHighlightWidth + (kHighlightWidth - kIcon) / 2 + kIcon;
  EXPECT_FALSE(Near(GetPixel(dc, secondRight - 12, height - 10), kBadgeRed)) << "no badge without a count";

  WriteEmailCount(HKEY_LOCAL_MACHINE, 7);
  DispatchSystemEvent(kEventUnreadEmail);
  EXPECT_EQ(GetTabBar().tabs[2]->count, 7) << "the machine's value comes first";
}

TEST_F(TabBarTest, TapOnATabOpensItsPageAndTheHighlightFollows) {
  PageManager manager;
  MakeBar(manager, {u"A", u"B", u"C", u"D"});
  EXPECT_FALSE(manager.OnStylusDown(90, height - kBarHeight - 1)) << "above the bar the page has the pen";
  manager.OnStylusUp(90, height - kBarHeight - 1);
  ASSERT_TRUE(manager.OnStylusDown(90, height - 5));
  manager.OnStylusMove(90, height - 5);
  manager.OnStylusUp(90, height - 5);
  manager.OnGestureEnd(90, height - 5);
  EXPECT_EQ(CurrentPage(manager), u"B");
  EXPECT_EQ(GetTabBarState().current, 1);
  EXPECT_EQ(GetTabBarState().highlightX, kHighlightWidth);

  manager.GoToPageByName(u"d", kTransitionNone, false, false);
  EXPECT_EQ(GetTabBarState().current, 3) << "a page change elsewhere moves the selection";
  EXPECT_EQ(GetTabBarState().highlightX, 3 * kHighlightWidth);
}

// A drag starts once the pen has moved the selection and travelled 3 pixels at 96 DPI, 6 at 192;
// the release opens the page under the highlight.
TEST_F(TabBarTest, DragAcrossTabsOpensThePageUnderTheHighlight) {
  struct Case {
    int dpi;
    int from;
    int to;
    bool drags;
  };
  for (const Case c : {Case{96, 58, 61, true}, Case{96, 59, 61, false}, Case{192, 57, 62, false},
                       Case{192, 56, 62, true}}) {
    GetScreenMetrics().dpiX = c.dpi;
    PageManager manager;
    MakeBar(manager, {u"A", u"B", u"C", u"D"});
    ASSERT_TRUE(manager.OnStylusDown(c.from, height - 5));
    manager.OnStylusMove(c.to, height - 5);
    EXPECT_EQ(GetTabBarState().selected, 1) << c.dpi << " " << c.from;
    EXPECT_EQ(GetTabBarState().dragStarted, c.drags) << c.dpi << " " << c.from;
    manager.OnStylusMove(200, height - 5);
    EXPECT_EQ(GetTabBarState().selected, 3);
    manager.OnStylusUp(200, height - 5);
    manager.OnGestureEnd(200, height - 5);
    EXPECT_EQ(CurrentPage(manager), u"D") << c.dpi << " " << c.from;
    FreeTabBar();
  }
}

// A strip wider than the screen scrolls as the highlight travels; the highlight never passes the
// last slot, and a drag beyond the last tab keeps the last tab.
TEST_F(TabBarTest, WideStripScrollsWithTheHighlight) {
  PageManager manager;
  std::vector<std::u16string> names;
  for (int i = 0; i < 12; ++i) names.push_back(i % 2 ? u"B" : u"C");
  MakeBar(manager, names);
  ASSERT_TRUE(manager.OnStylusDown(10, height - 5));
  manager.OnStylusMove(300, height - 5);
  const double ratio = (12.0 * kHighlightWidth - width) / (width - kHighlightWidth);
  EXPECT_EQ(GetTabBarState().highlightX, 270);
  EXPECT_EQ(GetTabBarState().scrollOffset, static_cast<int>(270 * ratio));
  manager.OnStylusMove(width + 50, height - 5);
  EXPECT_EQ(GetTabBarState().highlightX, width - kHighlightWidth);
  EXPECT_EQ(GetTabBarState().selected, 11);
  manager.OnStylusUp(width + 50, height - 5);
  EXPECT_EQ(CurrentPage(manager), u"B");
}

// The settings put new tabs in while the bar shows: the old badge listeners end with their tabs,
// the selection stays on the new strip, and the new tabs get pictures and badges at the next layout.
TEST_F(TabBarTest, ReplacedTabsStayOnTheStripAndShowTheirPicturesFromTheNextLayout) {
  WriteEmailCount(HKEY_LOCAL_MACHINE, 2);
  PageManager manager;
  MakeBar(manager, {u"A", u"B", u"C", u"D"});
  manager.GoToPageByName(u"D", kTransitionNone, false, false);
  ASSERT_EQ(GetTabBarState().current, 3);
  ASSERT_NE(GetTabBar().tabs[2]->subscription, 0);

  std::vector<std::unique_ptr<TabEntry>> tabs;
  auto tab = std::make_unique<TabEntry>();
  tab->pageName = u"B";
  tab->unselectedIconPath = u"\\Temp\\Bar\\icon5.bmp";
  tab->notifierKind = 1;
  tabs.push_back(std::move(tab));
  ReplaceTabBarTabs(std::move(tabs));
  EXPECT_EQ(GetTabBarState().selected, 0);
  EXPECT_EQ(GetTabBarState().current, 0);

  // The old e-mail tab is gone and nothing listens for it; the new tab has no badge yet.
  WriteEmailCount(HKEY_LOCAL_MACHINE, 5);
  DispatchSystemEvent(kEventUnreadEmail);
  ASSERT_EQ(GetTabBar().tabs.size(), 1u);
  EXPECT_EQ(GetTabBar().tabs[0]->count, 0);
  const int iconLeft = (kHighlightWidth - kIcon) / 2;
  {
    const auto screen = Painted(manager);
    EXPECT_TRUE(Near(GetPixel(screen->dc, width - 3, height - kBarHeight + 2), kGrey)) << "the bar stays";
    EXPECT_FALSE(Near(GetPixel(screen->dc, iconLeft + 1, height - kBarHeight + 2), IconColour(5)));
  }

  LayoutTabBar();
  EXPECT_EQ(GetTabBar().tabs[0]->count, 5);
  const auto screen = Painted(manager);
  EXPECT_TRUE(Near(GetPixel(screen->dc, iconLeft + 1, height - kBarHeight + 2), IconColour(5)));
}

TEST_F(TabBarTest, PenOverABarWithoutTabsChangesNothing) {
  PageManager manager;
  MakeBar(manager, {});
  ASSERT_TRUE(manager.OnStylusDown(100, height - 5));
  manager.OnStylusMove(100, height - 5);
  manager.OnStylusMove(300, height - 5);
  manager.OnStylusUp(300, height - 5);
  manager.OnGestureEnd(300, height - 5);
  EXPECT_EQ(CurrentPage(manager), u"A");
  const auto screen = Painted(manager);
  EXPECT_TRUE(Near(GetPixel(screen->dc, 5, height - 5), kGrey));
}

}  // namespace
