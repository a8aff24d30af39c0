// Docks of a loaded theme: the page manager's dock requests, the dock names it lists, and the
// remembered states across reloads of the same theme and loads of another.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/items/dock_item.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/pages/tests/theme_fixture.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/file_system.h"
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

// A pinned dock goes back to the page shown. A dock of the same name there keeps its children in
// the folder the pinned one would take: sharing it would mix both docks' children, so the pinned
// dock stays pinned and each keeps its own.
TEST_F(DockThemeTest, UnpinningOntoAPageWithADockOfTheSameNameIsRefusedAndChangesNothing) {
  namespace scripted = foundation::dialogs::testing;
  const std::u16string pageDock = themeFolder + u"Page_Home\\Dock_Bar";
  const std::u16string pinnedDock = themeFolder + u"Pinned\\Dock_Bar";
  const Bytes pageChild = ItemFile(kButton, ButtonPayload(4, 4, 0));
  const Bytes pinnedChild = ItemFile(kButton, ButtonPayload(8, 8, 0));
  const Bytes pinnedRecord = ItemFile(kDock, DockPayload({.name = "Bar"}));
  PutFile(ItemFilePath(themeFolder + u"Page_Home", 0), ItemFile(kDock, DockPayload({.name = "Bar"})));
  PutFile(ItemFilePath(themeFolder + u"Pinned", 0), pinnedRecord);
  PutFile(ItemFilePath(pageDock, 0), pageChild);
  PutFile(ItemFilePath(pinnedDock, 0), pinnedChild);
  manager = std::make_unique<PageManager>();
  manager->authorMode = true;
  ASSERT_EQ(PinnedItems().size(), 1u);
  auto* pinned = dynamic_cast<DockItem*>(PinnedItems()[0].get());
  ASSERT_NE(pinned, nullptr);

  hooks.program.trackMenu = [](HMENU, int, int) { return 5; };  // Pinned
  std::vector<scripted::SeenBox> seen;
  scripted::RunSteps([&] { pinned->ShowItemMenu(100, 50); }, {scripted::ReadBox(seen)});
  EXPECT_FALSE(scripted::Abandoned());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].Says(u"There is already a dock with that name"));

  EXPECT_TRUE(pinned->pinned);
  ASSERT_EQ(PinnedItems().size(), 1u);
  EXPECT_EQ(FileBytes(ItemFilePath(themeFolder + u"Pinned", 0)), pinnedRecord);
  EXPECT_EQ(FileBytes(ItemFilePath(pinnedDock, 0)), pinnedChild);
  EXPECT_EQ(FileBytes(ItemFilePath(pageDock, 0)), pageChild);
  EXPECT_FALSE(FileExists(ItemFilePath(themeFolder + u"Page_Home", 1)));
}

}  // namespace
