// The author-mode item menu acts on the item held, whether the page or the theme's pinned items
// hold it: moving it with the d-pad until moving stops, and deleting it once the user agrees.
#include <gtest/gtest.h>

#include <memory>

#include <windows.h>

#include "engine/events/ui_thread_work.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/page_menu_layout.h"
#include "engine/pages/pinned_items.h"
#include "foundation/files/file_system.h"
#include "theme_fixture.h"

namespace {

// The folders, within the theme folder, of the page's items and of the pinned items.
struct Holder {
  const char* name;
  const char16_t* folder;
};
constexpr Holder kHolders[] = {{"page", u"Page_A"}, {"pinned", u"Pinned"}};

class ItemMenuTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    BindUiThread();
    MakeFolder(u"Page_A");
    MakeFolder(u"Pinned");
    hooks.program.trackMenu = [this](HMENU, int, int) { return menuAnswer; };
    hooks.program.showMessageBox = [this](LPCWSTR, LPCWSTR, UINT) {
      ++questions;
      return questionAnswer;
    };
  }

  void TearDown() override {
    Unload();
    ThemeTest::TearDown();
  }

  // The theme with one item at (50, 60)-(90, 100) in the folder, in author mode.
  void Load(const char16_t* folder) {
    itemFile = ItemFilePath(themeFolder + folder, 0);
    PutFile(itemFile, ItemFileBytes(kTestItemType, 50, 60, 90, 100, 0));
    manager = std::make_unique<PageManager>();
    manager->authorMode = true;
    questions = 0;
  }

  void Unload() {
    manager.reset();
    ClearPinnedItems();
    DeleteFile(itemFile.c_str());
  }

  Page& Current() { return *manager->GetCurrentPage(); }

  std::unique_ptr<PageManager> manager;
  std::u16string itemFile;
  int menuAnswer = 0;
  int questionAnswer = IDNO;
  int questions = 0;
};

TEST_F(ItemMenuTest, MoveTakesTheDpadAndSavesTheItemWhereMovingStops) {
  menuAnswer = kCmdMoveItem;
  for (const Holder& holder : kHolders) {
    SCOPED_TRACE(holder.name);
    Load(holder.folder);
    manager->OnHold(60, 70);
    ASSERT_TRUE(Current().itemMoveMode);
    manager->OnDpad(VK_RIGHT);
    manager->OnDpad(VK_RIGHT);
    manager->OnDpad(VK_DOWN);
    // Nothing is written while the item moves.
    EXPECT_EQ(FileBytes(itemFile), ItemFileBytes(kTestItemType, 50, 60, 90, 100, 0));
    // A hold in move mode opens the menu that stops moving.
    manager->OnHold(5, 5);
    EXPECT_FALSE(Current().itemMoveMode);
    EXPECT_EQ(Current().Group().selected, nullptr);
    EXPECT_EQ(FileBytes(itemFile), ItemFileBytes(kTestItemType, 52, 61, 92, 101, 0));
    Unload();
  }
}

TEST_F(ItemMenuTest, DeleteRemovesTheItemAndItsFileOnlyAfterYes) {
  menuAnswer = kCmdDeleteItem;
  for (const Holder& holder : kHolders) {
    SCOPED_TRACE(holder.name);
    Load(holder.folder);
    questionAnswer = IDNO;
    manager->OnHold(60, 70);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(FileExists(itemFile));
    EXPECT_NE(Current().HitTest(60, 70), nullptr);
    questionAnswer = IDYES;
    manager->OnHold(60, 70);
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(FileExists(itemFile));
    EXPECT_EQ(Current().HitTest(60, 70), nullptr);
    EXPECT_TRUE(Current().items.empty());
    EXPECT_TRUE(PinnedItems().empty());
    Unload();
  }
}

}  // namespace
