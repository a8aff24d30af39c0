/*
 * Checks how a page loads, saves, numbers and removes items, and how pinned items differ from its
 * own. An item's file number names its files and stays fixed, while its z-order is stored inside
 * the file and sets its place in the list. Own items live in the page's list and folder; pinned
 * ones live in one list shared by all pages and in the theme's "Pinned" folder. Tests that fill
 * the shared list clear it before they end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/pages/pinned_items.h"
#include "foundation/files/file_system.h"
#include "theme_fixture.h"

namespace {

using PageItemsTest = ThemeTest;

std::vector<int> FileNumbers(const ItemList& items) {
  std::vector<int> numbers;
  for (const auto& item : items) numbers.push_back(item->fileNumber);
  return numbers;
}

// The last argument of ItemFileBytes is the z-order, after the four sides of the rectangle. Files
// 1 and 2 both have 0 and file 0 has 2, which gives 1, 2, 0. A file of unknown type is skipped but
// must not be deleted.
TEST_F(PageItemsTest, ItemsLoadInZOrderAndEqualOnesKeepTheFolderOrder) {
  const std::u16string folder = themeFolder + u"Page_A\\";
  PutFile(folder + u"0.item", ItemFileBytes(kTestItemType, 1, 2, 3, 4, 2));
  PutFile(folder + u"1.item", ItemFileBytes(kTestItemType, 5, 6, 7, 8, 0));
  PutFile(folder + u"2.item", ItemFileBytes(kTestItemType, 0, 0, 1, 1, 0));
  PutFile(folder + u"3.item", ItemFileBytes(99, 0, 0, 1, 1, 0));  // a type nobody makes
  Page page(folder);
  page.Load(false);
  EXPECT_EQ(FileNumbers(page.items), (std::vector<int>{1, 2, 0}));
  const Item& first = *page.items[0];
  EXPECT_EQ(first.rect.left, 5);
  EXPECT_EQ(first.rect.bottom, 8);
  EXPECT_EQ(first.typeId, kTestItemType);
  EXPECT_EQ(first.owner, &page);
  EXPECT_FALSE(first.pinned);
  EXPECT_TRUE(FileExists(folder + u"3.item"));
}

// A folder stuffed with items loads no more than the limit; files it does not read stay.
TEST_F(PageItemsTest, AFolderOfTooManyItemsLoadsTheLimit) {
  const std::u16string folder = themeFolder + u"Page_A\\";
  const Bytes record = ItemFileBytes(kTestItemType, 0, 0, 1, 1, 0);
  // Five files more than the limit, so that some are certain to be left unread.
  const int files = static_cast<int>(kMaxItemsPerFolder) + 5;
  for (int number = 0; number < files; ++number) PutFile(folder + Wide(std::to_string(number)) + u".item", record);
  Page page(folder);
  page.Load(false);
  EXPECT_EQ(page.items.size(), kMaxItemsPerFolder);
  EXPECT_TRUE(FileExists(folder + Wide(std::to_string(files - 1)) + u".item"));
}

// The page is not loaded here, so the free number has to come from the files in the folder: 0, 1
// and 3 are taken, which leaves 2. The item learns its number from the save.
TEST_F(PageItemsTest, NewItemTakesTheFirstFreeNumber) {
  const std::u16string folder = themeFolder + u"Page_A\\";
  for (const char16_t* name : {u"0.item", u"1.item", u"3.item"}) PutFile(folder + name, ItemFileBytes(kTestItemType, 0, 0, 1, 1, 0));
  Page page(folder);
  TestItem item;
  item.typeId = kTestItemType;
  item.rect = RECT{10, 20, 30, 40};
  item.zOrder = 4;
  page.SaveItem(&item);
  EXPECT_EQ(item.fileNumber, 2);
  EXPECT_EQ(FileBytes(folder + u"2.item"), ItemFileBytes(kTestItemType, 10, 20, 30, 40, 4));
}

// Removal deletes the item's script along with its .item file, then closes the gap in the z-order:
// files 5 and 7 are written again with 0 and 1 in place of 1 and 2. Their names stay, so scripts
// named after the numbers still belong to them.
TEST_F(PageItemsTest, RemovingAnItemRenumbersTheRestAndKeepsTheirFileNumbers) {
  const std::u16string folder = themeFolder + u"Page_A\\";
  PutFile(folder + u"4.item", ItemFileBytes(kTestItemType, 0, 0, 1, 1, 0));
  PutFile(folder + u"4.script", Units("x"));
  PutFile(folder + u"5.item", ItemFileBytes(kTestItemType, 0, 0, 2, 2, 1));
  PutFile(folder + u"7.item", ItemFileBytes(kTestItemType, 0, 0, 3, 3, 2));
  Page page(folder);
  page.Load(false);
  ASSERT_EQ(FileNumbers(page.items), (std::vector<int>{4, 5, 7}));
  page.RemoveItem(page.items[0].get());
  EXPECT_FALSE(FileExists(folder + u"4.item"));
  EXPECT_FALSE(FileExists(folder + u"4.script"));
  EXPECT_EQ(FileNumbers(page.items), (std::vector<int>{5, 7}));
  EXPECT_EQ(FileBytes(folder + u"5.item"), ItemFileBytes(kTestItemType, 0, 0, 2, 2, 0));
  EXPECT_EQ(FileBytes(folder + u"7.item"), ItemFileBytes(kTestItemType, 0, 0, 3, 3, 1));
}

// Number 7 becomes the text "7", which differs from "07", so that entry hides nothing.
TEST_F(PageItemsTest, HiddenPinnedIdsCompareAsExactText) {
  Page page(themeFolder + u"Page_A");
  page.record.hiddenPinnedIds = {u"07", u"12"};
  TestItem seven;
  seven.fileNumber = 7;
  TestItem twelve;
  twelve.fileNumber = 12;
  EXPECT_FALSE(page.IsPinnedHidden(seven));
  EXPECT_TRUE(page.IsPinnedHidden(twelve));
}

// Pinned items belong to the theme: the page that loaded them may go, they stay usable.
TEST_F(PageItemsTest, PinnedItemsOutliveThePageThatLoadedThem) {
  PutFile(themeFolder + u"Pinned\\0.item", ItemFileBytes(kTestItemType, 0, 0, 5, 5, 1));
  PutFile(themeFolder + u"Pinned\\3.item", ItemFileBytes(kTestItemType, 0, 0, 6, 6, 0));
  {
    auto page = std::make_unique<Page>(themeFolder + u"Page_A");
    page->Load(true);
    page->record.hiddenPinnedIds = {u"3"};
    std::vector<Item*> all;
    // The page has no items of its own, and of the two pinned ones the hidden number 3 is left
    // out.
    page->GetAllItems(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->fileNumber, 0);
  }
  ItemList& pinned = PinnedItems();
  ASSERT_EQ(FileNumbers(pinned), (std::vector<int>{3, 0}));
  for (const auto& item : pinned) {
    EXPECT_TRUE(item->pinned);
    ASSERT_NE(item->owner, nullptr);
    // The owner is not the page that did the loading, which is gone by now; its folder is
    // "Pinned", and that is where a save through it goes.
    EXPECT_EQ(item->owner->GetFolder(), themeFolder + u"Pinned");
  }
  // A pinned item saves into the theme's "Pinned" folder through its owner.
  pinned[0]->rect = RECT{1, 1, 9, 9};
  pinned[0]->owner->SaveItem(pinned[0].get());
  EXPECT_EQ(FileBytes(themeFolder + u"Pinned\\3.item"), ItemFileBytes(kTestItemType, 1, 1, 9, 9, 0));
  Page other(themeFolder + u"Page_B");
  // A page that loaded nothing itself still finds pinned items, since it searches the shared list
  // too.
  EXPECT_EQ(other.FindItemByFile(themeFolder + u"Pinned\\0.item"), pinned[1].get());
  ClearPinnedItems();
}

// Any page can remove a pinned item. The file is deleted from "Pinned", and the one left moves
// from z-order 1 to 0 on disk as well.
TEST_F(PageItemsTest, RemovingAPinnedItemRenumbersThePinnedList) {
  PutFile(themeFolder + u"Pinned\\0.item", ItemFileBytes(kTestItemType, 0, 0, 5, 5, 0));
  PutFile(themeFolder + u"Pinned\\1.item", ItemFileBytes(kTestItemType, 0, 0, 6, 6, 1));
  Page page(themeFolder + u"Page_A");
  page.Load(true);
  page.RemoveItem(PinnedItems()[0].get());
  EXPECT_FALSE(FileExists(themeFolder + u"Pinned\\0.item"));
  EXPECT_EQ(FileBytes(themeFolder + u"Pinned\\1.item"), ItemFileBytes(kTestItemType, 0, 0, 6, 6, 0));
  ClearPinnedItems();
}

// Unload keeps the item objects in the list and only tells them to let go, so the references taken
// afterwards stay valid. Pinned items are left alone because other pages may still show them. The
// first activation reloads the items, the second finds them loaded and does nothing.
TEST_F(PageItemsTest, UnloadAndReactivationReloadThePageItemsOnly) {
  PutFile(themeFolder + u"Page_A\\0.item", ItemFileBytes(kTestItemType, 0, 0, 5, 5, 0));
  PutFile(themeFolder + u"Pinned\\0.item", ItemFileBytes(kTestItemType, 0, 0, 5, 5, 0));
  Page page(themeFolder + u"Page_A");
  page.Load(true);
  page.Unload();
  auto& item = static_cast<TestItem&>(*page.items[0]);
  auto& pin = static_cast<TestItem&>(*PinnedItems()[0]);
  EXPECT_EQ(item.unloads, 1);
  EXPECT_EQ(pin.unloads, 0);
  page.Activate(true, true, false, true);
  EXPECT_EQ(item.reloads, 1);
  page.Activate(true, true, false, true);
  EXPECT_EQ(item.reloads, 1);
  ClearPinnedItems();
}

}  // namespace
