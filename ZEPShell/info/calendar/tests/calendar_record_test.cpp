/*
 * Checks a calendar's saved file in both directions, byte for byte. CalendarFile builds the
 * expected bytes, LoadOnly reads them from one page folder through the item loader, and
 * SaveItemInFolder writes the calendar to a second folder for comparison. The tests share the
 * device's folders, so SetUp writes the images anew and empties both page folders before each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calendar_fixture.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/serial/tests/device_files.h"
#include "info/calendar/calendar.h"
#include "info/calendar/calendar_dlg.h"
#include "info/info_item_types.h"

namespace {

using namespace calendar_tests;

Bytes Byte(std::uint8_t value) { return {value}; }

// The fields a test can choose; the others are fixed in CalendarFile. The weekday is unsigned so
// that any 32-bit pattern can be put in the file.
struct CalendarFields {
  std::uint32_t firstDayOfWeek = 1;
  std::uint8_t showMonthTitle = 0;
};

// A calendar's ".item" file field by field: the base rect and z-order, then the calendar's
// fields. Its 400 x 300 background, larger than its grid, decides its size.
Bytes CalendarFile(const CalendarFields& f) {
  // The fields follow each other without names, so their order and widths are the format. The
  // rectangle from (10, 20) to (410, 320) already has the background's 400 x 300, so sizing the
  // item again on loading leaves these bytes unchanged.
  const Bytes payload = Concat({
      Int32(10), Int32(20), Int32(410), Int32(320), Int32(3),
      Int32(9), Int32(1), Int32(0x00FF00), Int32(0x000080), WireString("Tahoma"),  // font
      Int32(0x0000FF),                 // today
      Int32(f.firstDayOfWeek),
      WireString("[Path]\\back.bmp"),  // background
      WireString("[Path]\\second.bmp"),
      Int32(0x00FFFF),                 // weekend
      Int32(static_cast<std::uint32_t>(-2)),  // month offset
      Byte(f.showMonthTitle),
      WireString("Work"),
      Byte(1),                         // gridlines
      Int32(3), Int32(4),              // vertical, horizontal spacing
      Byte(1),                         // year
  });
  // The payload's length stands before it, which is why the payload is put together first.
  return Concat({Int32(10), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class CalendarRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without imaging the background could not load and the size checks would mean nothing, so the
    // test ends here.
    ASSERT_TRUE(ImagingReady());
    // The folder that "[Path]" in the file stands for: the first test expects "[Path]\back.bmp" to
    // load as "\Theme\back.bmp".
    SetThemeFolder(u"\\Theme\\");
    RegisterInfoItemTypes(ItemTypes());
    PutFile(u"\\Theme\\back.bmp", SolidBitmapFile(400, 300, 0x404040));
    PutFile(u"\\Theme\\second.bmp", SolidBitmapFile(2, 2, 0x404040));
    // A file left by an earlier test would upset LoadOnly, which accepts exactly one item.
    DeleteFilesMatching(u"\\Theme\\Page_A\\*.*");
    DeleteFilesMatching(u"\\Theme\\Page_B\\*.*");
  }

  std::unique_ptr<Calendar> LoadOnly(TestOwner& folder) {
    ItemList items;
    LoadItemsOfFolder(folder.GetFolder(), &folder, false, items);
    if (items.size() != 1) return nullptr;
    // An item of another class also comes back null, so the callers' null check covers both cases.
    return std::unique_ptr<Calendar>(dynamic_cast<Calendar*>(items.front().release()));
  }

  // Reading from one folder and writing to the other keeps the source file from being mistaken for
  // the saved one.
  TestOwner pageA{u"\\Theme\\Page_A"};
  TestOwner pageB{u"\\Theme\\Page_B"};
};

TEST_F(CalendarRecord, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  const Bytes golden = CalendarFile({});
  PutFile(u"\\Theme\\Page_A\\0.item", golden);
  const auto calendar = LoadOnly(pageA);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->zOrder, 3);
  EXPECT_EQ(calendar->font.size, 9);
  EXPECT_EQ(calendar->font.style, 1);
  EXPECT_EQ(calendar->font.textColor, 0x00FF00u);
  EXPECT_EQ(calendar->font.shadowColor, 0x000080u);
  EXPECT_EQ(calendar->todayColour, 0x0000FF);
  EXPECT_EQ(calendar->firstDayOfWeek, 1);
  EXPECT_EQ(calendar->backgroundPath, u"\\Theme\\back.bmp");
  EXPECT_EQ(calendar->secondImagePath, u"\\Theme\\second.bmp");
  EXPECT_EQ(calendar->weekendColour, 0x00FFFF);
  // Stored as the unsigned pattern of -2 and read back with its sign.
  EXPECT_EQ(calendar->monthOffset, -2);
  EXPECT_FALSE(calendar->showMonthTitle);
  EXPECT_EQ(calendar->name, u"Work");
  EXPECT_TRUE(calendar->showGridlines);
  // The vertical spacing comes first in the file; the different values 3 and 4 reveal a swap.
  EXPECT_EQ(calendar->verticalSpacing, 3);
  EXPECT_EQ(calendar->horizontalSpacing, 4);
  EXPECT_TRUE(calendar->showYear);
  // Built once read: the background's size and the year as its title.
  EXPECT_TRUE(calendar->Background().IsLoaded());
  EXPECT_EQ(calendar->rect.right - calendar->rect.left, 400);
  EXPECT_EQ(calendar->rect.bottom - calendar->rect.top, 300);
  // Four digits and nothing else: the month's name is switched off in this file.
  EXPECT_EQ(calendar->title.size(), 4u);
  EXPECT_TRUE(calendar->Watching());

  SaveItemInFolder(*calendar, pageB.GetFolder());
  // The file holds "[Path]" while the loaded calendar holds full paths, so equality also proves
  // that saving turns them back.
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
}

TEST_F(CalendarRecord, FirstWeekdayOutsideTheWeekIsTakenModuloSeven) {
  // The stored bits are read as signed: -1 gives 6, where 4294967295 would give 3, and 0x80000000
  // is -2147483648, which gives 5 and not 2.
  const struct {
    std::uint32_t stored;
    std::int32_t loaded;
  } cases[] = {{0, 0}, {6, 6}, {7, 0}, {9, 2}, {static_cast<std::uint32_t>(-1), 6}, {0x80000000u, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PutFile(u"\\Theme\\Page_A\\0.item", CalendarFile({.firstDayOfWeek = c.stored}));
    const auto calendar = LoadOnly(pageA);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->firstDayOfWeek, c.loaded);
  }
}

TEST_F(CalendarRecord, NewCalendarHoldsTheDefaults) {
  const auto item = ItemTypes().Create(kCalendar);
  ASSERT_NE(dynamic_cast<Calendar*>(item.get()), nullptr);
  EXPECT_NE(dynamic_cast<CalendarDlg*>(ItemTypes().CreateDialog(kCalendar).get()), nullptr);
  EXPECT_EQ(ItemTypes().Traits(kCalendar).group, WidgetGroup::kPim);
  // The cast needs no check of its own, as the assertion above has proved the class.
  const auto& calendar = static_cast<Calendar&>(*item);
  EXPECT_FALSE(calendar.Watching());  // nothing until it is read or confirmed
  SaveItemInFolder(*item, pageB.GetFolder());
  // Same field order as in CalendarFile. Of the three single bytes only the first, the month
  // title, is on; gridlines and year start off.
  const Bytes payload = Concat({
      Int32(0), Int32(0), Int32(0), Int32(0), Int32(0),
      Int32(6), Int32(0), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
      Int32(0x0000FF), Int32(0), WireString(""), WireString(""), Int32(0xFFFFFF), Int32(0),
      Byte(1), WireString(""), Byte(0), Int32(0), Int32(0), Byte(0),
  });
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"),
            Concat({Int32(10), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
}

}  // namespace
