#include <gtest/gtest.h>

#include <vector>

#include <windows.h>

#include "engine/items/dock_visibility.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/pages/pinned_items.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "items/button/button.h"
#include "items/dock/dock.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\Menu\\";
const std::u16string kPage = kTheme + u"Page_Home";

class DockMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    dock_visibility::Clear();
    auto made = std::make_unique<Dock>();
    dock = made.get();
    dock->owner = &page;
    dock->typeId = kDock;
    dock->name = u"Bar";
    dock->rect = {20, 30, 20, 30};
    dock->colourStyle = true;
    dock->width = 100;
    dock->height = 40;
    dock->OnLoaded();
    page.items.push_back(std::move(made));
    page.SaveItem(dock);
    auto child = std::make_unique<Button>();
    child->owner = dock;
    child->typeId = kButton;
    child->rect = {4, 4, 4, 4};
    child->OnLoaded();
    // Saved before the move below, after which `child` is null.
    dock->SaveItem(child.get());
    dock->children.push_back(std::move(child));
    installed.program.trackMenu = [this](HMENU menu, int, int) {
      // An entry that opens a submenu has no id of its own and answers 0xFFFFFFFF, which the cast
      // turns into -1.
      for (int i = 0; i < GetMenuItemCount(menu); ++i) shown.push_back(static_cast<int>(GetMenuItemID(menu, i)));
      // For a menu without command 5 the state is -1, with each bit set, so pinnedChecked tells
      // something only where Pinned is listed.
      pinnedChecked = (GetMenuState(menu, 5, MF_BYCOMMAND) & MF_CHECKED) != 0;
      return answer;
    };
  }
  // Pinned items outlive the fixture, so they are dropped while the page and the installed program
  // still exist.
  void TearDown() override { ClearPinnedItems(); }

  InstalledProgram installed;
  Page page{kPage};
  Dock* dock = nullptr;
  int answer = 0;
  std::vector<int> shown;
  // Starts true, so a false shows that the menu was really looked at.
  bool pinnedChecked = true;
};

// The entries by command id: the "Add Widget" submenu, Move, Restore Missing Items, Bring to
// Front, Send to Back, Pinned, Lock Items, Delete, Properties, with their separators (0).
TEST_F(DockMenuTest, HoldOnTheBackgroundShowsTheDocksOwnMenuInItsOrder) {
  // This is (90, 30) in the dock, clear of the 32-pixel child at (4, 4).
  dock->ShowItemMenu(110, 60);
  const int submenu = -1;
  EXPECT_EQ(shown, (std::vector<int>{submenu, 0, 4, 0, 8, 0, 6, 7, 0, 5, 0, 3, 2, 0, 1}));
  EXPECT_FALSE(pinnedChecked);
  shown.clear();
  // A locked page loses Bring to Front and Send to Back (6 and 7) together with one separator.
  page.record.lockItems = true;
  dock->ShowItemMenu(110, 60);
  EXPECT_EQ(shown, (std::vector<int>{submenu, 0, 4, 0, 8, 0, 5, 0, 3, 2, 0, 1}));
}

TEST_F(DockMenuTest, LockItemsIsSavedWithTheDock) {
  answer = 3;
  dock->ShowItemMenu(110, 60);
  EXPECT_TRUE(dock->lockItems);
  // Read into a second object, so the check sees what was saved and not the dock in memory.
  auto read = LoadItemFile(ItemFilePath(kPage, dock->fileNumber), &page, dock->fileNumber, false);
  ASSERT_NE(dynamic_cast<Dock*>(read.get()), nullptr);
  EXPECT_TRUE(dynamic_cast<Dock*>(read.get())->lockItems);
}

TEST_F(DockMenuTest, PinnedMovesTheDockTheFolderOfItsChildrenAndItsRememberedState) {
  dock->SetVisible(false);
  // The child keeps its file number in the new folder, so the number read here finds the file
  // there.
  const int childNumber = dock->children[0]->fileNumber;
  answer = 5;
  dock->ShowItemMenu(110, 60);
  EXPECT_TRUE(dock->pinned);
  EXPECT_EQ(dock->GetFolder(), kTheme + u"Pinned\\Dock_Bar");
  EXPECT_TRUE(FileExists(ItemFilePath(kTheme + u"Pinned\\Dock_Bar", childNumber)));
  EXPECT_FALSE(DirectoryExists(kPage + u"\\Dock_Bar"));
  EXPECT_TRUE(FileExists(ItemFilePath(kTheme + u"Pinned", dock->fileNumber)));
  // The key of a pinned dock has no page name before the colons, so Home::Bar becomes ::Bar.
  EXPECT_EQ(dock_visibility::Find(u"::Bar"), std::optional<bool>(false));
  EXPECT_FALSE(dock_visibility::Find(u"Home::Bar").has_value());
}

// A pinned dock of the same name keeps its children where this one would go: sharing the folder
// would mix both docks' children and leave this one's behind, so the dock stays on its page.
TEST_F(DockMenuTest, PinningOntoTheFolderOfAnotherPinnedDockIsRefusedAndChangesNothing) {
  const std::u16string taken = kTheme + u"Pinned\\Dock_Bar";
  const Bytes otherChild{1, 2, 3};
  // No pinned dock is loaded here; the folder with a file in it is enough to refuse.
  PutFile(ItemFilePath(taken, 0), otherChild);
  const int childNumber = dock->children[0]->fileNumber;
  // Gives the dock a remembered state, so the test can see that its key did not move.
  dock->SetVisible(false);
  answer = 5;
  std::vector<foundation::dialogs::testing::SeenBox> seen;
  foundation::dialogs::testing::RunSteps([&] { dock->ShowItemMenu(110, 60); },
                                         {foundation::dialogs::testing::ReadBox(seen)});
  EXPECT_FALSE(foundation::dialogs::testing::Abandoned());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"There is already a dock with that name"));

  EXPECT_FALSE(dock->pinned);
  EXPECT_EQ(dock->owner, &page);
  EXPECT_EQ(dock->GetFolder(), kPage + u"\\Dock_Bar");
  EXPECT_TRUE(FileExists(ItemFilePath(kPage + u"\\Dock_Bar", childNumber)));
  EXPECT_TRUE(FileExists(ItemFilePath(kPage, dock->fileNumber)));
  EXPECT_FALSE(FileExists(ItemFilePath(kTheme + u"Pinned", dock->fileNumber)));
  // Comparing the bytes would also show a child's file written over this one, which its mere
  // existence would not.
  EXPECT_EQ(FileBytes(ItemFilePath(taken, 0)), otherChild);
  EXPECT_EQ(dock_visibility::Find(u"Home::Bar"), std::optional<bool>(false));
  EXPECT_FALSE(dock_visibility::Find(u"::Bar").has_value());
}

// A hold on a child opens the page's item menu for it, inside the dock: no Pinned, no Copy.
TEST_F(DockMenuTest, HoldOnAChildOpensItsItemMenuWithoutPinnedOrCopy) {
  // This is (10, 10) in the dock, on the child at (4, 4).
  dock->ShowItemMenu(30, 40);
  // Without this, a menu that did not open would pass the two zero counts below.
  ASSERT_FALSE(shown.empty());
  // The item menu has its own command ids: Pinned is 16 here but 5 in the dock's menu, and Delete
  // is 11 instead of 2.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 16), 0);  // Pinned
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 19), 0);  // Copy
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 11), 1);  // Delete
}

}  // namespace
