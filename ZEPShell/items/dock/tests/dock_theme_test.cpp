// Docks of a loaded theme: the page manager's dock requests, the dock names it lists, and the
// remembered states across reloads of the same theme and loads of another.
#include <gtest/gtest.h>

#include <memory>

#include "engine/items/dock_item.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/pages/tests/theme_fixture.h"
#include "items/dock/tests/dock_files.h"
#include "items/item_types.h"

namespace {

class DockThemeTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    RegisterLauncherItemTypes(ItemTypes());
  }
  void TearDown() override {
    manager.reset();
    ClearPinnedItems();
    ThemeTest::TearDown();
  }
  // A theme whose page "Home" holds the dock "Bar", hidden by default.
  void PutTheme(const std::u16string& folder) {
    PutFile(ItemFilePath(folder + u"Page_Home", 0), ItemFile(kDock, DockPayload({.name = "Bar", .hideByDefault = true})));
  }
  DockItem* Bar() { return manager->GetCurrentPage()->FindDock(u"bar"); }

  std::unique_ptr<PageManager> manager;
};

TEST_F(DockThemeTest, RequestsShowHideAndToggleTheNamedDockAndReloadsKeepItsState) {
  PutTheme(themeFolder);
  manager = std::make_unique<PageManager>();
  ASSERT_NE(Bar(), nullptr);
  EXPECT_FALSE(Bar()->IsVisible());
  StringList names;
  manager->GetDockNames(names);
  EXPECT_EQ(names, StringList{u"Bar"});

  manager->ApplyDockCommand(kDockShow, u"BAR", 6, 12);
  EXPECT_TRUE(Bar()->IsVisible());
  EXPECT_EQ(Bar()->effect, 6);
  EXPECT_EQ(Bar()->speed, 12);
  manager->ApplyDockCommand(kDockToggle, u"Bar", 0, 0);
  EXPECT_FALSE(Bar()->IsVisible());
  manager->ApplyDockCommand(kDockToggle, u"Bar", 0, 0);
  EXPECT_TRUE(Bar()->IsVisible());
  manager->ApplyDockCommand(kDockHide, u"Nothing", 0, 0);

  // The same theme read again remembers the dock shown: hidden by default counts only once.
  manager->LoadTheme(false);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_TRUE(Bar()->IsVisible());

  // Another theme starts with nothing remembered.
  const std::u16string other = u"\\Themes\\OtherDockTheme\\";
  PutTheme(other);
  WriteRegString(u"Portrait Theme", other.substr(0, other.size() - 1));
  manager->LoadTheme(false);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_FALSE(Bar()->IsVisible());
}

}  // namespace
