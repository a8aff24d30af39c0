/*
 * Checks page editing by its effect on both the item lists and the item files: pasting, changing
 * z-order, pinning, creating widgets and passing on holds. The fixture writes numbered item files,
 * loads a page from them and reads bytes back to see what was saved. Dialog answers and sizes come
 * from globals, so a test sets them before creating an item. The clipboard and the pinned list are
 * program-wide and are emptied around each test.
 */
#include <gtest/gtest.h>

#include "engine/items/container.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_clipboard.h"
#include "engine/pages/new_item.h"
#include "engine/pages/page.h"
#include "engine/pages/pinned_items.h"
#include "foundation/files/file_system.h"
#include "theme_fixture.h"

namespace {

// A properties dialog that answers as told without showing anything, giving its item the size
// told first.
bool g_dialogAnswer = false;
SIZE g_dialogSize{};
class AnsweringDlg : public ItemDlg {
 public:
  bool DoModal(HWND) override {
    item->rect.right = item->rect.left + g_dialogSize.cx;
    item->rect.bottom = item->rect.top + g_dialogSize.cy;
    return g_dialogAnswer;
  }
};

// A container at (10, 20) of the main window whose children keep to 200 x 300, as a page does
// above its tab bar.
class BandContainer : public Container {
 public:
  std::u16string GetFolder() override { return u"\\"; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 200, 300}; }
  // Twenty rows taller than the child area, which leaves a band below it that children must stay
  // out of.
  void GetBounds(RECT& out) override { out = RECT{10, 20, 210, 340}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
};

// An item that takes holds outside author mode, as buttons do.
class HoldingItem : public TestItem {
 public:
  bool HandlesHold(int, int) override { return true; }
  void OnHold(int x, int y) override { holds.push_back(POINT{x, y}); }
  std::vector<POINT> holds;
};

class PageEditingTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    folder = themeFolder + u"Page_A\\";
    GetItemClipboard().Clear();
    ClearPinnedItems();
  }
  void TearDown() override {
    ClearPinnedItems();
    GetItemClipboard().Clear();
    ThemeTest::TearDown();
  }

  // Page A with items numbered 0, 1, 2 in that z-order.
  std::unique_ptr<Page> ThreeItems() {
    // Item n spans n to n + 10 with z-order n, so its left edge or z-order tells which file it
    // came from.
    for (int n = 0; n < 3; ++n) PutFile(ItemFilePath(folder, n), ItemFileBytes(kTestItemType, n, n, n + 10, n + 10, n));
    auto page = std::make_unique<Page>(folder);
    page->Load(false);
    return page;
  }

  static std::int32_t StoredZOrder(const std::u16string& path) {
    const Bytes bytes = FileBytes(path);
    // The z-order is the little-endian 32-bit value at bytes 24 to 27; -1 marks a file too short
    // to hold it.
    if (bytes.size() < 28) return -1;
    return static_cast<std::int32_t>(bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24);
  }

  std::u16string folder;
};

// The numbers in list order, which lets a test compare the z-order of a whole list at once.
std::vector<int> FileNumbers(const ItemList& items) {
  std::vector<int> numbers;
  for (const auto& item : items) numbers.push_back(item->fileNumber);
  return numbers;
}

TEST_F(PageEditingTest, PasteCopiesTheFilesUnderTheFirstFreeNumberOnce) {
  auto page = ThreeItems();
  PutFile(ItemScriptPath(folder, 1), ScriptLine("Sleep: 1"));
  GetItemClipboard() = {folder, 1};
  page->Paste();
  ASSERT_EQ(page->items.size(), 4u);
  const Item& pasted = *page->items.back();
  // 0, 1 and 2 are taken. The copy keeps its source's z-order 1 although it is last in the list.
  EXPECT_EQ(pasted.fileNumber, 3);
  EXPECT_EQ(pasted.rect.left, 1);
  EXPECT_EQ(pasted.zOrder, 1);
  EXPECT_EQ(pasted.owner, page.get());
  EXPECT_EQ(FileBytes(ItemFilePath(folder, 3)), FileBytes(ItemFilePath(folder, 1)));
  EXPECT_EQ(FileBytes(ItemScriptPath(folder, 3)), ScriptLine("Sleep: 1"));
  EXPECT_FALSE(GetItemClipboard().HoldsItem());
  // The first paste emptied the clipboard, so this one must not make a file 4.
  page->Paste();
  EXPECT_EQ(page->items.size(), 4u);
  EXPECT_FALSE(FileExists(ItemFilePath(folder, 4)));
}

TEST_F(PageEditingTest, PasteOfAnItemWhoseFilesWentMakesNothingAndEmptiesTheClipboard) {
  auto page = ThreeItems();
  // Number 7 was never written, so there is no file to copy.
  GetItemClipboard() = {folder, 7};
  page->Paste();
  EXPECT_EQ(page->items.size(), 3u);
  EXPECT_FALSE(FileExists(ItemFilePath(folder, 3)));
  EXPECT_FALSE(GetItemClipboard().HoldsItem());
}

TEST_F(PageEditingTest, BringToFrontAndSendToBackRenumberAndSaveEveryItem) {
  auto page = ThreeItems();
  page->BringItemToFront(page->items[0].get());
  EXPECT_EQ(FileNumbers(page->items), (std::vector<int>{1, 2, 0}));
  // Item 0 moves to the end, giving 1, 2, 0; each file then stores its item's place in that list.
  EXPECT_EQ(StoredZOrder(ItemFilePath(folder, 0)), 2);
  EXPECT_EQ(StoredZOrder(ItemFilePath(folder, 1)), 0);
  EXPECT_EQ(StoredZOrder(ItemFilePath(folder, 2)), 1);
  // Index 2 is item 0 after the first move, so this undoes it.
  page->SendItemToBack(page->items[2].get());
  EXPECT_EQ(FileNumbers(page->items), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(StoredZOrder(ItemFilePath(folder, 0)), 0);
  EXPECT_EQ(StoredZOrder(ItemFilePath(folder, 2)), 2);
}

TEST_F(PageEditingTest, PinAndUnpinMoveTheItemAndItsFilesBetweenPageAndPinned) {
  auto page = ThreeItems();
  PutFile(ItemScriptPath(folder, 1), ScriptLine("Sleep: 1"));
  PutFile(ItemFilePath(themeFolder + u"Pinned", 0), ItemFileBytes(kTestItemType, 0, 0, 1, 1, 0));
  // The pointer is used through both moves: the same item must be handed from list to list, not
  // replaced by a copy.
  Item* item = page->items[1].get();
  page->TogglePinned(item);
  EXPECT_TRUE(item->pinned);
  EXPECT_EQ(item->owner, &PinnedItemsOwner());
  EXPECT_EQ(FileNumbers(page->items), (std::vector<int>{0, 2}));
  ASSERT_EQ(PinnedItems().size(), 1u);
  EXPECT_EQ(item->fileNumber, 1);  // the pinned folder's 0 is taken
  EXPECT_FALSE(FileExists(ItemFilePath(folder, 1)));
  EXPECT_FALSE(FileExists(ItemScriptPath(folder, 1)));
  EXPECT_TRUE(FileExists(ItemFilePath(themeFolder + u"Pinned", 1)));

  page->TogglePinned(item);
  EXPECT_FALSE(item->pinned);
  EXPECT_EQ(item->owner, page.get());
  EXPECT_TRUE(PinnedItems().empty());
  // Number 1 is free again in the page's folder, and the item returns at the end of the list, not
  // to its old place.
  EXPECT_EQ(FileNumbers(page->items), (std::vector<int>{0, 2, 1}));
  EXPECT_FALSE(FileExists(ItemFilePath(themeFolder + u"Pinned", 1)));
  EXPECT_TRUE(FileExists(ItemFilePath(folder, 1)));
  EXPECT_TRUE(FileExists(ItemFilePath(themeFolder + u"Pinned", 0)));
}

TEST_F(PageEditingTest, NewWidgetTakesTheHoldPointOnlyAfterItsDialogSaysOk) {
  ItemTypes().Register({.id = kTestItemType,
                        .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<AnsweringDlg>(); }});
  Page page(folder);
  g_dialogAnswer = false;
  g_dialogSize = SIZE{};
  // A cancelled dialog must yield no item.
  EXPECT_EQ(CreateNewItem(kAddWidgetCommandBase + kTestItemType, 40, 50, &page), nullptr);
  EXPECT_EQ(CreateNewItem(kAddWidgetCommandBase + 17, 40, 50, &page), nullptr);
  g_dialogAnswer = true;
  const std::unique_ptr<Item> item = CreateNewItem(kAddWidgetCommandBase + kTestItemType, 40, 50, &page);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->rect.left, 40);
  EXPECT_EQ(item->rect.top, 50);
  EXPECT_EQ(item->typeId, kTestItemType);
  EXPECT_EQ(item->owner, &page);
  // -1 and the missing file show that creating an item does not save it yet.
  EXPECT_EQ(item->fileNumber, -1);
  EXPECT_FALSE(FileExists(ItemFilePath(folder, 0)));
}

TEST_F(PageEditingTest, NewWidgetHeldForNearAnEdgeStaysInsideItsContainersChildArea) {
  ItemTypes().Register({.id = kTestItemType,
                        .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<AnsweringDlg>(); }});
  g_dialogAnswer = true;
  g_dialogSize = SIZE{60, 40};
  struct Case {
    POINT hold;  // main-window coordinates
    POINT topLeft;  // the child's, in the container
  };
  // The container starts at (10, 20), so (50, 60) becomes (40, 40). A 60 x 40 item in a 200 x 300
  // area can start no further than (140, 260): (205, 335) becomes (195, 315) and is pulled back to
  // that.
  const Case cases[] = {
      {{50, 60}, {40, 40}},     // inside: where held
      {{50, 300}, {40, 260}},   // over the band below the area: raised above it
      {{190, 60}, {140, 40}},   // past the right edge: moved left
      {{0, 0}, {0, 0}},         // above and left of the container: moved in
      {{205, 335}, {140, 260}}, // the corner
  };
  BandContainer container;
  for (const Case& c : cases) {
    const std::unique_ptr<Item> item = CreateNewItem(kAddWidgetCommandBase + kTestItemType, c.hold.x, c.hold.y, &container);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rect.left, c.topLeft.x) << c.hold.x << "," << c.hold.y;
    EXPECT_EQ(item->rect.top, c.topLeft.y) << c.hold.x << "," << c.hold.y;
    EXPECT_EQ(item->rect.right - item->rect.left, 60);
    EXPECT_EQ(item->rect.bottom - item->rect.top, 40);
  }
  // The size is global, so it is put back for whichever test runs next.
  g_dialogSize = SIZE{};
}

TEST_F(PageEditingTest, HoldOutsideAuthorModeGoesToTheTopmostItemThatTakesHolds) {
  Page page(folder);
  auto lower = std::make_unique<HoldingItem>();
  lower->rect = {0, 0, 100, 100};
  auto upper = std::make_unique<HoldingItem>();
  upper->rect = {50, 50, 150, 150};
  // Taken before the moves below empty the owning pointers.
  HoldingItem* const below = lower.get();
  HoldingItem* const above = upper.get();
  page.items.push_back(std::move(lower));
  page.items.push_back(std::move(upper));
  // (60, 70) lies in both items and goes to the one later in the list; (10, 20) lies only in the
  // lower one.
  page.OnHold(60, 70);
  page.OnHold(10, 20);
  ASSERT_EQ(above->holds.size(), 1u);
  EXPECT_EQ(above->holds[0].x, 60);
  EXPECT_EQ(above->holds[0].y, 70);
  ASSERT_EQ(below->holds.size(), 1u);
  EXPECT_EQ(below->holds[0].x, 10);
  // Outside author mode a hold selects nothing.
  EXPECT_EQ(page.Group().selected, nullptr);
}

}  // namespace
