/*
 * Checks how a page and the pinned docks work together: lookup by name, the area left for
 * children, closing docks and renaming the page. Docks come from AddDock, which puts them either
 * in the page's own item list or in the shared pinned list. The remembered shown and hidden states
 * live outside both, so the fixture clears them before a test and empties the pinned list after
 * it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/items/dock_visibility.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/files/file_system.h"
#include "engine/pages/pinned_items.h"
#include "engine/shell/shell_context.h"
#include "items/dock/dock.h"
#include "items/item_types.h"

namespace {

class DockPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(u"\\Themes\\Pages\\");
    RegisterLauncherItemTypes(ItemTypes());
    dock_visibility::Clear();
  }
  // The page's own docks go with the fixture, but the pinned list is reached through a free
  // function and would carry its docks into the next test.
  void TearDown() override { ClearPinnedItems(); }

  Dock* AddDock(ItemList& list, Container& owner, const std::u16string& name, std::int32_t alignment, bool pinned) {
    auto dock = std::make_unique<Dock>();
    dock->owner = &owner;
    dock->pinned = pinned;
    dock->typeId = kDock;
    dock->name = name;
    dock->alignment = alignment;
    dock->colourStyle = true;
    dock->height = 30;
    dock->relativeChildren = true;
    dock->OnLoaded();
    // The raw pointer is taken before the move, since the list owns the dock from then on.
    Dock* raw = dock.get();
    list.push_back(std::move(dock));
    return raw;
  }

  Page page{u"\\Themes\\Pages\\Page_Home"};
};

TEST_F(DockPageTest, FindDockPrefersPinnedDocksAndIgnoresCase) {
  Dock* own = AddDock(page.items, page, u"Apps", kDockFloating, false);
  Dock* pinned = AddDock(PinnedItems(), PinnedItemsOwner(), u"APPS", kDockFloating, true);
  EXPECT_EQ(page.FindDock(u"apps"), pinned);
  pinned->fileNumber = 0;
  // The id is the text of fileNumber, so u"0" hides the pinned dock on this page and the lookup
  // falls through to the page's own one.
  page.record.hiddenPinnedIds = {u"0"};
  EXPECT_EQ(page.FindDock(u"apps"), own);
  EXPECT_EQ(page.FindDock(u"Tools"), nullptr);
  StringList names;
  page.CollectDockNames(names);
  EXPECT_EQ(names, StringList{u"Apps"});
}

TEST_F(DockPageTest, PinnedDocksAtTheTopAndBottomNarrowTheChildAreaWhileShown) {
  RECT full{};
  page.GetChildArea(full, nullptr);
  Dock* top = AddDock(PinnedItems(), PinnedItemsOwner(), u"Top", kDockTop, true);
  Dock* bottom = AddDock(PinnedItems(), PinnedItemsOwner(), u"Bottom", kDockBottom, true);
  AddDock(page.items, page, u"Own", kDockTop, false);
  RECT area{};
  page.GetChildArea(area, nullptr);
  EXPECT_EQ(area.top, top->GetRect()->bottom);
  EXPECT_EQ(area.bottom, bottom->GetRect()->top);
  EXPECT_EQ(area.bottom, full.bottom - 30);
  // The page's own top dock is still there, yet area.top returns to full.top: pinned docks narrow
  // the area, the page's own do not.
  top->SetVisible(false);
  page.GetChildArea(area, nullptr);
  EXPECT_EQ(area.top, full.top);
}

TEST_F(DockPageTest, CloseDocksHidesEveryDockShownHereWithoutAnimation) {
  Dock* own = AddDock(page.items, page, u"Own", kDockFloating, false);
  Dock* pinned = AddDock(PinnedItems(), PinnedItemsOwner(), u"Pinned", kDockFloating, true);
  own->effect = 6;
  own->speed = 9;
  page.CloseDocks();
  EXPECT_FALSE(own->IsVisible());
  EXPECT_FALSE(pinned->IsVisible());
  EXPECT_EQ(own->effect, 0);
  EXPECT_EQ(own->speed, 0);
  // The key is the page name, two colons and the dock name; a pinned dock has nothing before the
  // colons.
  EXPECT_EQ(dock_visibility::Find(u"Home::Own"), std::optional<bool>(false));
  EXPECT_EQ(dock_visibility::Find(u"::Pinned"), std::optional<bool>(false));
}

TEST_F(DockPageTest, RenamingThePageKeepsItsDocksChildrenAndRememberedState) {
  Dock* dock = AddDock(page.items, page, u"Bar", kDockFloating, false);
  page.SaveItem(dock);
  PutFile(ItemFilePath(u"\\Themes\\Pages\\Page_Home\\Dock_Bar", 0), Bytes{7});
  dock->SetVisible(false);
  ASSERT_TRUE(page.Rename(u"Work"));
  EXPECT_EQ(dock->GetFolder(), u"\\Themes\\Pages\\Page_Work\\Dock_Bar");
  EXPECT_EQ(FileBytes(ItemFilePath(dock->GetFolder(), 0)), Bytes{7});
  EXPECT_EQ(dock_visibility::Find(u"Work::Bar"), std::optional<bool>(false));
  EXPECT_FALSE(dock_visibility::Find(u"Home::Bar").has_value());
}

}  // namespace
