// The task count: its record, its number with and without the overdue tasks as the broker's
// counts change, and its drawing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/settings/program_settings.h"
#include "foundation/registry/registry.h"
#include "foundation/surfaces/surface.h"
#include "info/info_item_types.h"
#include "info/text/task_count.h"
#include "text_obj_fixture.h"

namespace {

using namespace text_tests;

// The two values are written one after the other, so a listener may count between them. Tests that
// expect a change therefore wait for the final number.
void SetTasks(int dueToday, int overdue) {
  CRegistry registry;
  ASSERT_TRUE(registry.Open(u"System\\State\\Tasks", true));
  registry.WriteDWORD(u"Due Today", dueToday);
  registry.WriteDWORD(u"Overdue", overdue);
}

// The option byte stands between the two fonts, as in TaskCount::Serialize. The second font is
// fixed, so a different first one shows which copy was kept.
Bytes TaskCountFile(const Bytes& firstFont, std::uint8_t includeOverdue) {
  const Bytes payload = Concat({
      Int32(12), Int32(14), Int32(52), Int32(30), Int32(6),
      Int32(kTextAlignRight),
      firstFont,
      Bytes{includeOverdue},
      Concat({Int32(10), Int32(0x4), Int32(0x00FF00), Int32(0x101010), WireString("Courier New")}),
  });
  return ItemFile(kTaskCount, payload);
}

using TaskCountTest = TextItemTest;

// Loads a record with two different fonts and saves it to another page, where both copies must be
// the second font.
TEST_F(TaskCountTest, TheRecordTakesTheSecondFontAndWritesBothAlike) {
  SetTasks(1, 1);
  const Bytes firstFont = Concat({Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma")});
  PutFile("\\Theme\\Page_A\\0.item", TaskCountFile(firstFont, 0));
  Folder pageA(u"\\Theme\\Page_A");
  auto loaded = LoadItemFile(u"\\Theme\\Page_A\\0.item", &pageA, 0, false);
  auto* item = dynamic_cast<TaskCount*>(loaded.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->includeOverdue, 0);
  EXPECT_EQ(item->alignment, kTextAlignRight);
  EXPECT_EQ(std::u16string(item->font.face), u"Courier New");
  EXPECT_EQ(item->font.size, 10);
  EXPECT_EQ(item->font.textColor, 0x00FF00u);
  // Nothing is recounted on reading: the count made at construction, with the overdue tasks.
  EXPECT_EQ(item->count, 2);
  EXPECT_EQ(item->rect.right, 52);
  // No anchor: the stored rectangle is the shown one.
  EXPECT_EQ(item->GetRect()->left, 12);

  Folder pageB(u"\\Theme\\Page_B");
  item->owner = &pageB;
  pageB.SaveItem(item);
  const Bytes secondFont = Concat({Int32(10), Int32(0x4), Int32(0x00FF00), Int32(0x101010), WireString("Courier New")});
  // The rectangle comes back as it was stored, since neither reading nor writing measures the
  // number.
  EXPECT_EQ(FileBytes("\\Theme\\Page_B\\0.item"), TaskCountFile(secondFont, 0));
}

// Starts at 3 + 2 = 5. With the option off, 4 due and 2 overdue must give 4; on again, 4 + 1 gives
// 5.
TEST_F(TaskCountTest, CountsFollowTheBrokerWithOrWithoutOverdueTasks) {
  SetTasks(3, 2);
  Folder page(u"\\Theme\\Page_A");
  auto item = std::make_unique<TaskCount>();
  item->owner = &page;
  EXPECT_EQ(item->count, 5);
  // The option shows from the next task change on.
  item->includeOverdue = 0;
  EXPECT_EQ(item->count, 5);
  SetTasks(4, 2);
  // If the option were ignored the count would settle at 6 and the wait would fail.
  EXPECT_TRUE(RunUiWorkUntil([&] { return item->count == 4; })) << item->count;
  item->includeOverdue = 1;
  SetTasks(4, 1);
  EXPECT_TRUE(RunUiWorkUntil([&] { return item->count == 5; })) << item->count;
}

// Covers two drags: one during which the number changes and one during which it does not.
TEST_F(TaskCountTest, ADragsEndRecountsAndRepaintsOnlyWhenTheNumberChanged) {
  SetTasks(2, 0);
  Folder page(u"\\Theme\\Page_A");
  auto item = std::make_unique<TaskCount>();
  item->owner = &page;
  item->rect = RECT{10, 10, 50, 30};
  item->BeginDrag();
  SetTasks(3, 0);
  // Leaves time for the notification to arrive, so that it is Refresh that drops it because of the
  // drag.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RunPostedUiWork();
  EXPECT_EQ(item->count, 2);
  page.host.invalidated.clear();
  item->EndDrag();
  EXPECT_EQ(item->count, 3);
  // The one repaint comes from Recount, which found 3 in place of 2.
  EXPECT_EQ(page.host.invalidated.size(), 1u);

  item->BeginDrag();
  page.host.invalidated.clear();
  item->EndDrag();
  EXPECT_EQ(item->count, 3);
  EXPECT_TRUE(page.host.invalidated.empty());
}

// Text and shadow are both white on a black surface, so a pixel that is not 0 belongs to the
// number.
TEST_F(TaskCountTest, DrawsTheNumberAtTheLeftOfItsRectangle) {
  SetTasks(7, 0);
  TaskCount item;
  item.font.Create(u"Tahoma", 14, kFontBold, 0);
  item.font.textColor = 0xFFFFFF;
  item.font.shadowColor = 0xFFFFFF;
  item.rect = RECT{20, 10, 120, 60};
  Surface surface(RECT{0, 0, 160, 80});
  surface.FillRect(RECT{0, 0, 160, 80}, 0);
  item.Draw(&surface);
  // Looks through the full height of the surface, in the columns from `left` up to but not
  // including `right`.
  auto litIn = [&](int left, int right) {
    for (int y = 0; y < 80; ++y)
      for (int x = left; x < right; ++x)
        if (GetPixel(surface.dc, x, y) != 0) return true;
    return false;
  };
  EXPECT_TRUE(litIn(20, 45));
  EXPECT_FALSE(litIn(0, 20));
  // The rectangle's middle is at 70, so a centred or right-aligned digit would light this range.
  EXPECT_FALSE(litIn(60, 160));
}

}  // namespace
