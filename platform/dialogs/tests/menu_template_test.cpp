/*
 * These tests parse menu templates into a tree of items. The program's own menu must give the
 * expected popups, items and flags, while its truncated copies and a menu nested without end must
 * be refused.
 */
#include <gtest/gtest.h>

#include "resources/menu_template.h"
#include "resources/module_resources.h"
#include "test_ids.h"
#include "windows.h"

namespace {

using ce::resources::ParseMenuTemplate;

std::span<const std::uint8_t> MainMenu() {
  return ce::resources::FindResourceBytes(nullptr, MAKEINTRESOURCE(IDM_MAIN), RT_MENU);
}

TEST(MenuTemplateTest, ReadsPopupsItemsSeparatorsAndStates) {
  const auto menu = ParseMenuTemplate(MainMenu());
  ASSERT_TRUE(menu.has_value());
  ASSERT_EQ(menu->size(), 2u);
  const auto& file = (*menu)[0];
  EXPECT_TRUE(file.IsPopup());
  EXPECT_EQ(file.text, u"File");
  ASSERT_EQ(file.children.size(), 3u);
  EXPECT_EQ(file.children[0].id, IDM_OPEN);
  EXPECT_EQ(file.children[0].text, u"Open");
  EXPECT_TRUE(file.children[1].IsSeparator());
  EXPECT_EQ(file.children[2].id, IDM_EXIT);
  EXPECT_TRUE(file.children[2].flags & ce::resources::kMenuFlagGrayed);
  // The last item of a level is marked as such in the template. The parser uses that mark to end
  // the level and does not pass it on in the flags.
  EXPECT_FALSE(file.children[2].flags & ce::resources::kMenuFlagEnd);
  EXPECT_EQ((*menu)[1].id, IDM_DONE);
  EXPECT_EQ((*menu)[1].text, u"Done");
}

TEST(MenuTemplateTest, EveryTruncatedMenuIsRefused) {
  const auto bytes = MainMenu();
  ASSERT_FALSE(bytes.empty());
  // Unlike a partly read list, a cut menu gives no result at all, whichever byte it ends on.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(ParseMenuTemplate(cut).has_value()) << length;
  }
}

TEST(MenuTemplateTest, EndlessNestingIsRefused) {
  std::vector<std::uint8_t> bytes = {0, 0, 0, 0};
  // Each six-byte entry is a popup flag word followed by the text "P" and its terminator. Every
  // popup opens a level inside the one before and none is closed, so the data ends 40 levels down.
  for (int i = 0; i < 40; ++i) bytes.insert(bytes.end(), {0x10, 0, u'P', 0, 0, 0});
  EXPECT_FALSE(ParseMenuTemplate(bytes).has_value());
}

}  // namespace
