// What a person reads in Tasks' menus: the hold menu of an entry and the soft keys' menus, without
// and with the maker's task bar program.
#include "task_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menu.h"
#include "resource_ids.h"

namespace tasks {
namespace {

struct Row {
  std::u16string text;  // empty for a separator
  UINT id;
};

// Flattens one menu level for comparison. A separator's text is made empty whatever the snapshot
// holds, and its id is kept, so an expected separator is {"", 0}. A menu that cannot be read gives
// no rows and so fails against the lists expected here.
std::vector<Row> RowsOf(HMENU menu) {
  std::vector<Row> rows;
  const auto items = ce::menus::SnapshotMenu(menu);
  if (!items) return rows;
  for (const auto& item : *items) rows.push_back({item.IsSeparator() ? u"" : item.text, item.id});
  return rows;
}

// Needed by the vector comparison inside EXPECT_EQ.
bool operator==(const Row& a, const Row& b) { return a.text == b.text && a.id == b.id; }

TEST(TaskMenusTest, HoldMenuOffersHidingOnlyWithoutTheTaskBarProgram) {
  const std::vector<Row> alone = {{u"&Close", 1}, {u"Close All But &This", 2}, {u"", 0}, {u"&Hide From This List", 3}};
  // The owner returned by HoldMenu lives to the end of the full expression, so the handle is still
  // valid while RowsOf reads it.
  EXPECT_EQ(RowsOf(HoldMenu(false).get()), alone);
  // Without the hide command its separator goes too; a separator left at the end would make a
  // third row.
  const std::vector<Row> withBar = {{u"&Close", 1}, {u"Close All But &This", 2}};
  EXPECT_EQ(RowsOf(HoldMenu(true).get()), withBar);
}

struct SoftKeyMenu {
  UINT resource;
  std::vector<Row> popup;
};

TEST(TaskMenusTest, SoftKeysActivateAndOpenTheMenuOfTheirResource) {
  const std::vector<SoftKeyMenu> menus = {
      {IDM_TASKS,
       {{u"Close", 40007}, {u"", 0}, {u"&Close All", 40001}, {u"Close &All But Background", 40002}, {u"", 0},
        {u"E&xit", 40003}}},
      {IDM_TASKS_WITH_BAR,
       {{u"Close", 40007}, {u"", 0}, {u"Close All", 40001}, {u"Close All But Background", 40002}, {u"", 0},
        {u"Morvix Settings", 40009}, {u"Exit Morvix", 40010}, {u"", 0}, {u"Exit", 40003}}},
  };
  for (const SoftKeyMenu& expected : menus) {
    const HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(expected.resource));
    ASSERT_NE(menu, nullptr) << expected.resource;
    const auto items = ce::menus::SnapshotMenu(menu);
    ASSERT_TRUE(items && items->size() == 2u);
    EXPECT_EQ((*items)[0].text, u"Activate");
    EXPECT_EQ((*items)[0].id, 40004u);
    EXPECT_EQ((*items)[1].text, u"Menu");
    // The popup belongs to the loaded menu and is destroyed with it, so it is read before
    // DestroyMenu.
    EXPECT_EQ(RowsOf((*items)[1].popup), expected.popup) << expected.resource;
    DestroyMenu(menu);
  }
}

}  // namespace
}  // namespace tasks
