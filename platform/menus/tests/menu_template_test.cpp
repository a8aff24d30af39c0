// Menus from resources: LoadMenu over a menu the resource compiler wrote, and the refusal of
// templates that break off.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "menus/menu.h"
#include "menus/menu_template.h"
#include "windows.h"

namespace ce::menus {
namespace {

std::u16string ItemText(HMENU menu, int position) {
  const auto items = SnapshotMenu(menu);
  return items && position < static_cast<int>(items->size()) ? (*items)[static_cast<std::size_t>(position)].text : u"<none>";
}

TEST(MenuTemplateTest, LoadMenuBuildsTheMenuOfTheResource) {
  HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(200));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(ItemText(menu, 0), u"File");
  EXPECT_EQ(GetMenuItemID(menu, 1), 103u);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(ItemText(file, 0), u"&Open");
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(file, 3), 102u);
  HMENU recent = GetSubMenu(file, 2);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(GetMenuItemCount(recent), 2);
  EXPECT_TRUE(GetMenuState(menu, 111, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(menu, 112, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(menu, 101, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(GetMenuItemCount(recent), -1);
}

TEST(MenuTemplateTest, MissingMenuGivesNull) {
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(999)), nullptr);
}

std::vector<std::byte> Bytes(std::initializer_list<std::uint16_t> words) {
  std::vector<std::byte> bytes(words.size() * 2);
  std::memcpy(bytes.data(), std::data(words), bytes.size());
  return bytes;
}

TEST(MenuTemplateTest, TemplatesThatBreakOffAreRefused) {
  // Header, then POPUP "A" (end) holding MENUITEM "B", 7 (end).
  const auto whole = Bytes({0, 0, MF_POPUP | MF_END, u'A', 0, MF_END, 7, u'B', 0});
  HMENU menu = MenuFromTemplate(whole);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), 7u);
  DestroyMenu(menu);
  for (std::size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_EQ(MenuFromTemplate(std::span(whole.data(), cut)), nullptr) << cut;
  // A popup with no end goes on to the end of the bytes and is refused.
  EXPECT_EQ(MenuFromTemplate(Bytes({0, 0, MF_POPUP, u'A', 0, 0, 7, u'B', 0})), nullptr);
  // An unknown version, or a header longer than the template.
  EXPECT_EQ(MenuFromTemplate(Bytes({1, 0, MF_END, 7, u'B', 0})), nullptr);
  EXPECT_EQ(MenuFromTemplate(Bytes({0, 40, MF_END, 7, u'B', 0})), nullptr);
}

TEST(MenuTemplateTest, DeepNestingIsRefused) {
  std::vector<std::uint16_t> words{0, 0};
  for (int i = 0; i < 40; ++i) words.insert(words.end(), {MF_POPUP | MF_END, u'P', 0});
  words.insert(words.end(), {MF_END, 1, u'X', 0});
  std::vector<std::byte> bytes(words.size() * 2);
  std::memcpy(bytes.data(), words.data(), bytes.size());
  EXPECT_EQ(MenuFromTemplate(bytes), nullptr);
}

}  // namespace
}  // namespace ce::menus
