/*
 * Checks how the Tabs page carries the tab bar's values in when it opens and out on OK, and how
 * the nested list and edit dialogs pass their results on. The bar is global state that outlives a
 * test, so a test makes its PageManager before it fills the bar with known contents, and TearDown
 * resets the bar. The page or the tab list runs modally under scripted steps, except where one
 * test calls OnOK directly on a page that was never opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>

#include "dialogs/tabs/tab_pages.h"
#include "dialogs/tabs/tabs_page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/pages/tests/theme_fixture.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::TapRow;
using Step = std::function<void(HWND)>;

// Counted from 0 in the order the page adds its rows: three check rows, Bar Images, then Pages.
constexpr int kPagesRow = 4;  // of the page's rows, top to bottom

std::unique_ptr<TabEntry> Entry(const std::u16string& page, std::int32_t notifier) {
  auto entry = std::make_unique<TabEntry>();
  entry->pageName = page;
  entry->unselectedIconPath = u"\\" + page + u"-u.bmp";
  entry->selectedIconPath = u"\\" + page + u"-s.bmp";
  entry->previewImagePath = u"\\" + page + u"-p.bmp";
  entry->notifierKind = notifier;
  return entry;
}

// The theme a page manager loads sets the bar: a test puts its own in once the manager is made.
class TabsPageTest : public ThemeTest {
 protected:
  void PutBar() {
    TabBar& bar = GetTabBar();
    bar.backgroundPath = u"\\back.bmp";
    bar.highlightPath = u"\\high.bmp";
    bar.badgePath = u"\\badge.bmp";
    bar.tabs.clear();
    bar.tabs.push_back(Entry(u"A", 0));
    bar.tabs.push_back(Entry(u"B", 3));
    bar.tabs.push_back(Entry(u"C", 1));
  }
  // The bar outlives the test, so its tabs and fonts are reset here, before the base fixture takes
  // down what it set up.
  void TearDown() override {
    FreeTabBar();
    SetDefaultTabFonts(GetTabBar());
    ThemeTest::TearDown();
  }

  std::vector<std::u16string> BarPages() const {
    std::vector<std::u16string> names;
    for (const auto& tab : GetTabBar().tabs) names.push_back(tab->pageName);
    return names;
  }
};

// Opens the page on two opposite sets of flags, reads the checks and the copied tabs, flips each
// check and confirms. What the manager holds afterwards has to be the inverse of what it started
// with.
TEST_F(TabsPageTest, OpensWithTheBarAndStoresTheFlagsAndPosition) {
  struct Case {
    bool shown;
    std::int32_t atBottom;
    bool preview;
  };
  for (const Case c : {Case{true, 0, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "shown " << c.shown << " bottom " << c.atBottom);
    PageManager manager;
    PutBar();
    manager.tabBarShown = c.shown;
    manager.tabBarAtBottom = c.atBottom;
    manager.tabBarPreview = c.preview;
    TabsPage page(&manager);
    bool shown = false, top = false, preview = false;
    TabSettings copied;
    RunSteps([&] { page.DoModal(nullptr); }, {[&](HWND) {
                                                shown = page.GetCheck(kTabsDisplayBar);
                                                top = page.GetCheck(kTabsDisplayAtTop);
                                                preview = page.GetCheck(kTabsDisplayPreview);
                                                copied = page.tabs;
                                                page.SetCheck(kTabsDisplayBar, !shown);
                                                page.SetCheck(kTabsDisplayAtTop, !top);
                                                page.SetCheck(kTabsDisplayPreview, !preview);
                                              },
                                              Command(kDoneCommand)});
    ASSERT_FALSE(Abandoned());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(top, c.atBottom == 0);
    EXPECT_EQ(preview, c.preview);
    EXPECT_EQ(copied, (TabSettings{{u"A", u"\\A-u.bmp", u"\\A-s.bmp", u"\\A-p.bmp", 0},
                                   {u"B", u"\\B-u.bmp", u"\\B-s.bmp", u"\\B-p.bmp", 3},
                                   {u"C", u"\\C-u.bmp", u"\\C-s.bmp", u"\\C-p.bmp", 1}}));
    EXPECT_EQ(manager.tabBarShown, !c.shown);
    // A bar at position 0 opens with the top row checked; unchecking it stores 1, and the other
    // case goes from 1 to 0.
    EXPECT_EQ(manager.tabBarAtBottom, c.atBottom == 0 ? 1 : 0);
    EXPECT_EQ(manager.tabBarPreview, !c.preview);
  }
}

// OK puts new records in the bar: each field from its edited tab, no badge, no listener and no
// pictures until the bar is laid out; the bar's pictures and fonts are the edited ones.
TEST_F(TabsPageTest, OkRebuildsTheTabRecordsFromTheEditedList) {
  PageManager manager;
  PutBar();
  // Gives an old record a subscription; the first new record is expected to start at 0 below.
  GetTabBar().tabs[2]->subscription = 77;
  TabsPage page(&manager);
  // Set without opening the page, because OnInitDialog would overwrite these working copies with
  // the bar's values.
  page.tabs = {TabSetting{u"Work", u"\\w-u.bmp", u"\\w-s.bmp", u"\\w-p.bmp", 5},
               TabSetting{u"Play", u"\\p-u.bmp", u"", u"", 0}};
  page.backgroundImage = u"\\new-back.bmp";
  page.selectedImage = u"\\new-high.bmp";
  page.notifierImage = u"\\new-badge.bmp";
  page.notifierFont.Create(u"Tahoma", 9, 0, 0);
  page.notifierFont.textColor = 0x0000FF;
  page.previewFont.Create(u"Tahoma", 15, 0, 0);
  ASSERT_TRUE(page.OnOK());

  const TabBar& bar = GetTabBar();
  ASSERT_EQ(bar.tabs.size(), 2u);
  const TabEntry& work = *bar.tabs[0];
  EXPECT_EQ(work.pageName, u"Work");
  EXPECT_EQ(work.unselectedIconPath, u"\\w-u.bmp");
  EXPECT_EQ(work.selectedIconPath, u"\\w-s.bmp");
  EXPECT_EQ(work.previewImagePath, u"\\w-p.bmp");
  EXPECT_EQ(work.notifierKind, 5);
  EXPECT_EQ(work.count, 0);
  EXPECT_EQ(work.subscription, 0);
  EXPECT_FALSE(work.unselectedIcon.IsLoaded());
  EXPECT_EQ(bar.tabs[1]->pageName, u"Play");
  EXPECT_EQ(bar.backgroundPath, u"\\new-back.bmp");
  EXPECT_EQ(bar.highlightPath, u"\\new-high.bmp");
  EXPECT_EQ(bar.badgePath, u"\\new-badge.bmp");
  EXPECT_EQ(bar.notifierFont.size, 9);
  EXPECT_EQ(bar.notifierFont.textColor, 0x0000FFu);
  EXPECT_EQ(bar.previewFont.size, 15);
}

// The tab list works on a copy: Cancel after moves leaves the page's order, OK takes the new one.
TEST_F(TabsPageTest, TabListCancelKeepsThePageOrderAndOkTakesTheMoves) {
  // Selects row 0 by list-view state and presses Down twice; the second press moves the same tab
  // again, since the selection follows it: A, B, C becomes B, C, A.
  const Step moveFirstDown = [](HWND w) {
    const HWND list = GetDlgItem(w, kTabPagesList);
    LVITEM state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SendMessage(w, WM_COMMAND, MAKEWPARAM(kTabPagesDown, BN_CLICKED), 0);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(kTabPagesDown, BN_CLICKED), 0);
  };
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    PageManager manager;
    PutBar();
    TabsPage page(&manager);
    std::vector<std::u16string> order;
    // The first row tap opens the tab list on top of the page. After its OK or Cancel the page is
    // in front again, its `tabs` are read, and the page itself is cancelled in both cases.
    RunSteps([&] { page.DoModal(nullptr); },
             {TapRow(kPagesRow), moveFirstDown, Command(confirm ? kDoneCommand : kCancelCommand),
              [&](HWND) {
                for (const TabSetting& tab : page.tabs) order.push_back(tab.pageName);
              },
              Command(kCancelCommand)});
    ASSERT_FALSE(Abandoned());
    EXPECT_EQ(order, confirm ? (std::vector<std::u16string>{u"B", u"C", u"A"})
                             : (std::vector<std::u16string>{u"A", u"B", u"C"}));
    EXPECT_EQ(BarPages(), (std::vector<std::u16string>{u"A", u"B", u"C"})) << "the bar waits for the page's OK";
  }
}

// "Edit" opens the selected tab with its values: OK keeps them and the row stays; a tab whose page
// is gone opens with no page chosen, and OK there is refused.
TEST_F(TabsPageTest, EditOpensTheSelectedTabAndRefusesAPageThatIsGone) {
  // Desktop gets a page folder before the manager is made; Gone gets none, which is what its edit
  // is refused for.
  MakeFolder(u"Page_Desktop");
  PageManager manager;
  // Two bytes are not a whole bitmap, yet the first edit is expected to accept the path.
  PutFile(u"\\icon.bmp", Bytes{'B', 'M'});
  TabPages dialog;
  dialog.SetTabs({TabSetting{u"Desktop", u"\\icon.bmp", u"\\s.bmp", u"", 4}, TabSetting{u"Gone", u"\\icon.bmp", u"", u"", 0}});
  const Step edit = [](HWND w) { SendMessage(w, WM_COMMAND, MAKEWPARAM(kTabPagesEdit, BN_CLICKED), 0); };
  const auto select = [](WPARAM index) {
    return [index](HWND w) {
      LVITEM state{};
      state.stateMask = LVIS_SELECTED;
      state.state = LVIS_SELECTED;
      SendMessage(GetDlgItem(w, kTabPagesList), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
    };
  };
  std::vector<std::u16string> titles;
  const Step title = [&](HWND w) {
    WCHAR text[64] = {};
    GetWindowText(w, text, 64);
    titles.emplace_back(text);
  };
  bool ok = false;
  // The titles trace the path: the first edit is in front, its Done returns to the list, and the
  // second edit's Done brings up the error box. Then the box, the refused edit and the list are
  // closed in that order.
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {select(0), edit, title, Command(kDoneCommand), title, select(1), edit, Command(kDoneCommand), title,
            [](HWND box) { PostMessage(box, WM_COMMAND, IDOK, 0); }, Command(kCancelCommand), Command(kDoneCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_TRUE(ok);
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"New Page", u"Pages", u"Error"}));
  TabSettings tabs;
  dialog.GetTabs(tabs);
  // Nothing changed: the confirmed edit stored the values it opened with, and the cancelled one
  // left its tab alone, page name included.
  EXPECT_EQ(tabs, (TabSettings{{u"Desktop", u"\\icon.bmp", u"\\s.bmp", u"", 4}, {u"Gone", u"\\icon.bmp", u"", u"", 0}}));
}

}  // namespace
