// An item type the engine has never heard of plugs in with one row: the page reads it from its
// file, hits it, paints it, lets author mode drag it and saves it, all through the item group.
#include <gtest/gtest.h>

#include <memory>

#include "engine/events/ui_thread_work.h"
#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "foundation/surfaces/surface.h"
#include "theme_fixture.h"

namespace {

constexpr ItemType kStampType = 200;

// A square of one colour; its record is the base item's and the colour.
class Stamp final : public Item {
 public:
  void Serialize(ISerializer* serializer) override {
    Item::Serialize(serializer);
    serializer->SerializeInt(color);
  }
  void OnLoaded() override { loaded = true; }
  void Draw(Surface* surface) override {
    surface->FillRect(rect, static_cast<COLORREF>(color));
  }

  std::int32_t color = 0;
  bool loaded = false;
};

Bytes StampFile(int left, int top, int right, int bottom, std::int32_t color) {
  return Concat({Int32(kStampType), Int32(24), Int32(left), Int32(top), Int32(right), Int32(bottom), Int32(0),
                 Int32(color)});
}

class PluggedItemTypeTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    BindUiThread();
    ItemTypes().Register({.id = kStampType,
                          .name = u"Stamp",
                          .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Stamp>(); }});
    UseWhiteWallpaper();
  }
  void TearDown() override {
    ClearPinnedItems();
    ThemeTest::TearDown();
  }
};

TEST_F(PluggedItemTypeTest, IsReadHitPaintedDraggedAndSavedByThePage) {
  constexpr std::int32_t kRed = 0x0000FF;
  MakeFolder(u"Page_A");
  PutFile(themeFolder + u"Page_A\\0.item", StampFile(10, 10, 40, 40, kRed));
  PageManager manager;
  Page& page = *manager.GetCurrentPage();
  ASSERT_EQ(page.items.size(), 1u);
  auto* stamp = dynamic_cast<Stamp*>(page.items.front().get());
  ASSERT_NE(stamp, nullptr);
  EXPECT_TRUE(stamp->loaded);
  EXPECT_EQ(stamp->color, kRed);

  EXPECT_EQ(page.HitTest(20, 20), stamp);
  EXPECT_EQ(page.HitTest(45, 20), nullptr);

  Surface surface(RECT{0, 0, 100, 100});
  page.Paint(&surface, false);
  EXPECT_EQ(GetPixel(surface.dc, 20, 20), static_cast<COLORREF>(kRed));
  EXPECT_EQ(GetPixel(surface.dc, 50, 50), 0xFFFFFFu);

  manager.authorMode = true;
  if (!manager.OnStylusDown(20, 20)) {
    manager.OnPress(20, 20);
    manager.OnGestureEnd(20, 20);
  }
  manager.OnStylusMove(35, 45);
  manager.OnStylusMove(50, 60);
  manager.OnStylusUp(50, 60);
  EXPECT_EQ(stamp->rect.left, 40);
  EXPECT_EQ(stamp->rect.top, 50);
  EXPECT_EQ(FileBytes(themeFolder + u"Page_A\\0.item"), StampFile(40, 50, 70, 80, kRed));
}

}  // namespace
