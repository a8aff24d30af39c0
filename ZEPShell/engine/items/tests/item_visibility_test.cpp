/*
 * Checks that changing an item's visibility repaints its area of the main window and that setting
 * the same value does not. A real window stands in as the main window, and its update region shows
 * what was invalidated.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/shell/shell_context.h"

namespace {

class Box : public Item {
 public:
  void Draw(Surface*) override {}
};

class Page : public Container {
 public:
  std::u16string GetFolder() override { return {}; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 240, 320}; }
  void GetBounds(RECT& out) override { out = RECT{0, 26, 240, 320}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
};

class ItemVisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowEx(0, u"STATIC", u"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(window_, nullptr);
    SetMainWindow(window_);
    // A window created visible starts with an area to paint; clearing it lets the test see only
    // what SetVisible adds.
    ValidateRect(window_, nullptr);
  }
  void TearDown() override {
    // Cleared before the window goes, so the program never holds a destroyed handle.
    SetMainWindow(nullptr);
    DestroyWindow(window_);
  }

  HWND window_ = nullptr;
};

TEST_F(ItemVisibilityTest, ChangeInvalidatesTheScreenRectAndSameValueNothing) {
  Page page;
  Box box;
  box.owner = &page;
  box.rect = RECT{10, 20, 60, 50};
  box.SetVisible(true);
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(window_, &dirty, FALSE));

  box.SetVisible(false);
  EXPECT_FALSE(box.IsVisible());
  ASSERT_TRUE(GetUpdateRect(window_, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 5);
  // The page's top 26 + 20 - 5 of margin; the bottom is 26 + 50 + 5 = 81.
  EXPECT_EQ(dirty.top, 41);
  EXPECT_EQ(dirty.right, 65);
  EXPECT_EQ(dirty.bottom, 81);
}

}  // namespace
