/*
 * Builds the page, widget and item menus from flags and state structs, flattens each into a list
 * of command ids and compares it with the expected order. A submenu shows up in such a list only
 * as a marker, so its contents are fetched by position and compared separately. Check marks are
 * not part of the lists and are tested on their own. The last test maps event commands to the
 * paths of their script files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/items/item_type.h"
#include "engine/pages/event_scripts.h"
#include "engine/pages/page_menu_layout.h"

namespace {

constexpr int kSeparator = 0;
constexpr int kSubmenu = -1;

// The menu's command ids in order: 0 for a separator, -1 for a submenu.
std::vector<int> Ids(HMENU menu) {
  std::vector<int> ids;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetSubMenu(menu, i)) {
      ids.push_back(kSubmenu);
    } else {
      ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
    }
  }
  return ids;
}

bool Checked(HMENU menu, int command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// An add command is the base plus the item type, so the type can be got back by subtracting the
// base.
constexpr int Widget(ItemType type) { return kAddWidgetCommandBase + type; }

TEST(PageMenusTest, AddWidgetMenuListsTheWidgetsInOrderWithDockAndGridByChoice) {
  UniqueMenu all(CreatePopupMenu());
  BuildNewItemMenu(all.get(), true, true);
  EXPECT_EQ(Ids(all.get()),
            (std::vector<int>{kSubmenu, kSubmenu, Widget(kButton), Widget(kClock), Widget(kDock), Widget(kGrid),
                              Widget(kImageObj), Widget(kMeter), Widget(kNotify), Widget(kShortcut),
                              Widget(kSlider), Widget(kContact), Widget(kStatus), Widget(kWeatherIcon)}));
  EXPECT_EQ(Ids(GetSubMenu(all.get(), 0)), (std::vector<int>{103, 100, 101}));
  EXPECT_EQ(Ids(GetSubMenu(all.get(), 1)), (std::vector<int>{114, 110}));

  UniqueMenu noDock(CreatePopupMenu());
  BuildNewItemMenu(noDock.get(), false, true);
  const std::vector<int> ids = Ids(noDock.get());
  EXPECT_EQ(std::count(ids.begin(), ids.end(), Widget(kDock)), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), Widget(kGrid)), 1);
}

TEST(PageMenusTest, AuthorPageMenuShowsPasteOnlyWithACopiedItem) {
  const UniqueMenu plain = BuildAuthorPageMenu({.authorMode = true});
  EXPECT_EQ(Ids(plain.get()), (std::vector<int>{kSubmenu, kSeparator, kSubmenu, kSubmenu, kSeparator, 1, kSeparator,
                                                kSubmenu, kSeparator, 18, 17, kSeparator, 3}));
  // Paste brings its own separator: 20 and a 0 are put in before 18, so 13 entries become 15.
  const UniqueMenu withPaste = BuildAuthorPageMenu({.authorMode = true, .canPaste = true});
  EXPECT_EQ(Ids(withPaste.get()), (std::vector<int>{kSubmenu, kSeparator, kSubmenu, kSubmenu, kSeparator, 1,
                                                    kSeparator, kSubmenu, kSeparator, 20, kSeparator, 18, 17,
                                                    kSeparator, 3}));
  // Position 7 counts from zero and includes the separators. The ids in this submenu are the event
  // commands that EventScriptPath turns into file paths in the last test.
  EXPECT_EQ(Ids(GetSubMenu(plain.get(), 7)), (std::vector<int>{29, 21, 22, 23, 24, 25, 26, 27}));
}

TEST(PageMenusTest, PageSubmenuOffersDeleteOnlyWithSeveralPagesAndChecksItsSwitches) {
  const UniqueMenu one = BuildAuthorPageMenu({.taskbar = true, .lockItems = true});
  // The submenu's handle belongs to the menu that contains it and is destroyed with it, so it is
  // not wrapped in a UniqueMenu and is valid only while that one lives.
  HMENU page = GetSubMenu(one.get(), 2);
  EXPECT_EQ(Ids(page), (std::vector<int>{4, kSeparator, 5, 8, 9, 15, kSeparator, 7}));
  EXPECT_FALSE(Checked(page, 5));
  EXPECT_TRUE(Checked(page, 8));
  EXPECT_TRUE(Checked(page, 9));
  EXPECT_FALSE(Checked(page, 15));

  const UniqueMenu several = BuildAuthorPageMenu({.severalPages = true, .firstPage = true, .showNotifiers = true,
                                                  .pluginMoveMode = true});
  page = GetSubMenu(several.get(), 2);
  EXPECT_EQ(Ids(page), (std::vector<int>{4, 6, kSeparator, 5, 8, 9, 15, kSeparator, 7}));
  EXPECT_TRUE(Checked(page, 5));
  EXPECT_TRUE(Checked(page, 15));
  EXPECT_TRUE(Checked(GetSubMenu(several.get(), 3), 10));
}

TEST(PageMenusTest, UserPageMenuIsShort) {
  const UniqueMenu menu = BuildUserPageMenu();
  EXPECT_EQ(Ids(menu.get()), (std::vector<int>{18, kSeparator, 1, 28, kSeparator, 17, 3}));
}

struct ItemMenuCase {
  const char* what;
  ItemMenuState state;
  bool ownEntries;
  std::vector<int> ids;
};

TEST(PageMenusTest, ItemMenuDependsOnLockPinAndCopy) {
  // The first row is 12, then 13 and 14, then 16, then 19 and 11, then 7, with a 0 between groups.
  // A group that loses all its entries takes a separator with it: locking drops 13, 14 and one 0,
  // so no two separators meet.
  const std::vector<ItemMenuCase> cases = {
      {"page item", {}, false, {12, 0, 13, 14, 0, 16, 0, 19, 11, 0, 7}},
      {"locked items have no z-order entries", {.locked = true}, false, {12, 0, 16, 0, 19, 11, 0, 7}},
      {"a pinned item has no Copy", {.pinned = true}, false, {12, 0, 13, 14, 0, 16, 0, 11, 0, 7}},
      {"an item that cannot be copied", {.canCopy = false}, false, {12, 0, 13, 14, 0, 16, 0, 11, 0, 7}},
      {"a dock child has neither Pinned nor Copy", {.inDock = true}, false, {12, 0, 13, 14, 0, 11, 0, 7}},
      {"the item's own entries before Properties", {}, true, {12, 0, 13, 14, 0, 16, 0, 19, 11, 0, 500, 0, 7}},
  };
  for (const auto& c : cases) {
    // The callback appends straight to the menu and returns whether it added something. True puts
    // a separator after 500; false leaves 7 directly behind the usual one.
    const UniqueMenu menu = BuildItemMenu(c.state, [&c](HMENU own) {
      if (c.ownEntries) AppendMenu(own, MF_STRING, 500, u"Own");
      return c.ownEntries;
    });
    EXPECT_EQ(Ids(menu.get()), c.ids) << c.what;
  }
  const UniqueMenu pinned = BuildItemMenu({.pinned = true}, [](HMENU) { return false; });
  EXPECT_TRUE(Checked(pinned.get(), 16));
}

TEST(PageMenusTest, EventScriptsLiveInTheThemeFolderButEnterAndLeaveInThePage) {
  // The theme path ends in a backslash and the page path does not, so one has to be added for the
  // two page scripts only.
  const std::u16string theme = u"\\T\\";
  const std::u16string page = u"\\T\\Page_A";
  const std::vector<std::pair<int, std::u16string>> cases = {
      {21, u"\\T\\SyncStart.script"},  {22, u"\\T\\SyncEnd.script"},       {23, u"\\T\\Wakeup.script"},
      {24, u"\\T\\NotifyOn.script"},   {25, u"\\T\\NotifyOff.script"},     {26, u"\\T\\Page_A\\EnterPage.script"},
      {27, u"\\T\\Page_A\\LeavePage.script"}, {29, u"\\T\\Startup.script"}, {28, u""}, {20, u""},
  };
  for (const auto& [command, path] : cases) EXPECT_EQ(EventScriptPath(command, theme, page), path) << command;
}

}  // namespace
