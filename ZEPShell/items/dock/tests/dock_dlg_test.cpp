/*
 * Checks the dock dialog's rules without running it: the functions that judge a name and the
 * opacity row, and StoreIntoItem, which carries the dialog's working values into the dock.
 * StoreIntoItem answers an empty text on success and the message of the refusal otherwise. The
 * store tests change the values of a dialog filled from a dock named Apps, then look at the dock,
 * its files and its remembered visibility.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/items/dock_visibility.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "items/dock/dock.h"
#include "items/dock/dock_dlg.h"
#include "items/item_types.h"

namespace {

const std::u16string kTheme = u"\\Themes\\DockDlg\\";
const std::u16string kPage = kTheme + u"Page_Home";

TEST(DockDlgTest, NamesAreRefusedWithTheMessageOfTheirFault) {
  const std::u16string characters = u"A dock name cannot have the following characters:\n, \\ / : * \" < > |";
  const struct Case {
    std::u16string name;
    // True makes the name count as taken by another dock.
    bool other;
    std::u16string message;
  } cases[] = {
      {u"", false, u"You must specify a name"},
      {u"Apps", true, u"There is already a dock with that name"},
      {u"a:b", false, characters},
      {u"a,b", false, characters},
      {u"a|b", false, characters},
      {u"Apps 2", false, u""},
  };
  // The failure text narrows each UTF-16 unit to a char, which loses nothing as these names are
  // ASCII.
  for (const Case& c : cases) EXPECT_EQ(DockNameRefusal(c.name, c.other), c.message) << std::string(c.name.begin(), c.name.end());
}

TEST(DockDlgTest, OpacityRowAppliesByTheImageKind) {
  PutFile(u"\\img\\a.jpg", Bytes{'x'});
  EXPECT_TRUE(DockOpacityApplies(u"\\img\\a.jpg"));
  // No file is made for this path or the next two: the name's ending decides, in either case of
  // letters.
  EXPECT_FALSE(DockOpacityApplies(u"\\img\\a.tga"));
  EXPECT_FALSE(DockOpacityApplies(u"\\img\\A.TGA"));
  EXPECT_TRUE(DockOpacityApplies(u"\\img\\noextension"));
}

class DockDlgStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    dock_visibility::Clear();
    dock.owner = &page;
    dock.typeId = kDock;
    dock.name = u"Apps";
    dock.relativeChildren = true;
    dock.OnLoaded();
    dialog.item = &dock;
    dialog.FillFromItem();
  }
  Page page{kPage};
  Dock dock;
  DockDlg dialog;
};

TEST_F(DockDlgStoreTest, RenameMovesTheFolderAndTheRememberedState) {
  // A child's file makes the dock's folder exist, so the rename has something to move.
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 0), Bytes{1});
  // The state is kept under page and dock name, so the entry Home::Apps has to become Home::Tools.
  dock.SetVisible(false);
  dialog.SetText(kDockName, u"Tools");
  EXPECT_EQ(dialog.StoreIntoItem(), u"");
  EXPECT_EQ(dock.name, u"Tools");
  EXPECT_TRUE(FileExists(ItemFilePath(kPage + u"\\Dock_Tools", 0)));
  EXPECT_FALSE(DirectoryExists(kPage + u"\\Dock_Apps"));
  EXPECT_EQ(dock_visibility::Find(u"Home::Tools"), std::optional<bool>(false));
  EXPECT_FALSE(dock_visibility::Find(u"Home::Apps").has_value());
}

TEST_F(DockDlgStoreTest, RenameOntoAnExistingFolderIsRefusedAndChangesNothing) {
  PutFile(ItemFilePath(kPage + u"\\Dock_Apps", 0), Bytes{1});
  // No second dock is on the page: the folder alone causes the refusal.
  PutFile(ItemFilePath(kPage + u"\\Dock_Tools", 0), Bytes{2});
  dialog.SetText(kDockName, u"Tools");
  EXPECT_EQ(dialog.StoreIntoItem(), u"There is already a dock with that name");
  EXPECT_EQ(dock.name, u"Apps");
  EXPECT_EQ(FileBytes(ItemFilePath(kPage + u"\\Dock_Apps", 0)), Bytes{1});
}

TEST_F(DockDlgStoreTest, OkTakesTheWorkingValuesAndRebuildsTheBackground) {
  dialog.SetChoiceIndex(kDockStyle, 1);
  dialog.SetChoiceIndex(kDockAlign, kDockBottom);
  dialog.SetCheck(kDockHideAfterExecuting, true);
  // Against the bottom edge a width of 0 asks for the screen's width, while the opacity of 150 is
  // cut to 100.
  dialog.width = 0;
  dialog.height = 30;
  dialog.opacity = 150;
  dialog.colour = 0xFF;
  EXPECT_EQ(dialog.StoreIntoItem(), u"");
  EXPECT_TRUE(dock.colourStyle);
  EXPECT_EQ(dock.alignment, kDockBottom);
  EXPECT_TRUE(dock.hideAfterExecuting);
  EXPECT_EQ(dock.opacity, 100);
  EXPECT_GT(dock.width, 0);  // the screen's width, stored
  EXPECT_EQ(dock.rect.right - dock.rect.left, dock.width);
  EXPECT_EQ(dock.rect.bottom - dock.rect.top, 30);
}

}  // namespace
