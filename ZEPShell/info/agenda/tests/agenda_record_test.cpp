/*
 * Checks how an agenda's settings travel between its .item file and the object, and how agendas
 * are found by type and by name. AgendaFile builds the file's bytes by hand; a test puts them in
 * Page_A, loads them through LoadOnly, saves the item into Page_B and compares the result with the
 * bytes it started from. Loading needs the item types, so the fixture registers them before a file
 * is read. The name test uses no files of its own and works on agendas that live on the stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/serial/tests/device_files.h"
#include "info/agenda/calendar_text.h"
#include "info/agenda/calendar_text_dlg.h"
#include "info/calendar/tests/calendar_fixture.h"
#include "info/info_item_types.h"

namespace {

using namespace calendar_tests;

Bytes Byte(std::uint8_t value) { return {value}; }

// The third value is what the tests read back as textColor. Each font of the record gets its own,
// so fonts read in the wrong order show up as swapped colours.
Bytes FontBytes(std::uint32_t size, std::uint32_t style, std::uint32_t colour, const char* face) {
  // A face the device has: a font that cannot be made forgets its description.
  return Concat({Int32(size), Int32(style), Int32(colour), Int32(0x000080), WireString(face)});
}

// An agenda's ".item" file field by field: the base rect and z-order, then every setting in the
// record's order, each with a value unlike its default so that a field read from the wrong place
// shows.
Bytes AgendaFile(std::uint32_t dayCount) {
  // The order here is the record's layout: one field added, dropped or moved shifts all the bytes
  // after it.
  const Bytes payload = Concat({
      Int32(10), Int32(20), Int32(410), Int32(320), Int32(2),
      FontBytes(9, 1, 0x010101, "Tahoma"),
      FontBytes(10, 0, 0x020202, "Tahoma"),
      FontBytes(6, 2, 0x030303, "Tahoma"),
      Int32(4),                      // title style
      Int32(5),                      // appointment style
      Int32(dayCount),
      Byte(0x5A),                    // reserved
      Int32(0x00FF00),               // separator
      Byte(0),                       // autoSize
      Int32(400), Int32(300),        // fixed size
      FontBytes(11, 1, 0x040404, "Tahoma"),
      Byte(0),                       // space between
      Byte(0),                       // bar on the left
      Byte(1),                       // tasks
      Byte(0xA5),                    // reserved
      WireString("[Path]\\top.bmp"),
      WireString("[Path]\\middle.bmp"),
      WireString("[Path]\\bottom.bmp"),
      WireString("[Path]\\up.bmp"),
      WireString("[Path]\\down.bmp"),
      FontBytes(7, 0, 0x050505, "Tahoma"),
      FontBytes(8, 0, 0x060606, "Tahoma"),
      WireString("[Path]\\box.bmp"),
      Byte(0),                       // confirm
      Byte(0),                       // scroll bar
      Byte(1),                       // box does not complete
      WireString("Work"),
      Int32(2),                      // right aligned
      Byte(1),                       // hold menu
      Byte(0),                       // appointments
      Byte(0),                       // stretch the middle
  });
  // The header is the item type, 14, and then the payload's length, which is counted from the
  // built bytes so that it stays right when a string or field changes.
  return Concat({Int32(14), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class AgendaRecord : public ::testing::Test {
 protected:
  // Both page folders start empty, so LoadOnly finds just the file a test put there and the first
  // save gets the name 0.item.
  void SetUp() override {
    ASSERT_TRUE(ImagingReady());
    SetThemeFolder(u"\\Theme\\");
    RegisterInfoItemTypes(ItemTypes());
    DeleteFilesMatching(u"\\Theme\\Page_A\\*.*");
    DeleteFilesMatching(u"\\Theme\\Page_B\\*.*");
    // Only paths of files that exist go back in their theme-relative form.
    for (const char16_t* image : {u"top", u"middle", u"bottom", u"up", u"down", u"box"})
      PutFile(u"\\Theme\\" + std::u16string(image) + u".bmp", SolidBitmapFile(12, 12, 0x404040));
  }

  // Gives null for a folder that yields no item or more than one, and for an item that is not an
  // agenda, so the tests assert the result before using it. The caller owns the agenda it gets.
  std::unique_ptr<CalendarText> LoadOnly(TestOwner& folder) {
    ItemList items;
    LoadItemsOfFolder(folder.GetFolder(), &folder, false, items);
    if (items.size() != 1) return nullptr;
    return std::unique_ptr<CalendarText>(dynamic_cast<CalendarText*>(items.front().release()));
  }

  TestOwner pageA{u"\\Theme\\Page_A"};
  TestOwner pageB{u"\\Theme\\Page_B"};
};

TEST_F(AgendaRecord, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  const Bytes golden = AgendaFile(3);
  PutFile(u"\\Theme\\Page_A\\0.item", golden);
  const auto agenda = LoadOnly(pageA);
  ASSERT_NE(agenda, nullptr);
  EXPECT_EQ(agenda->timeFont.textColor, 0x010101u);
  EXPECT_EQ(agenda->subjectFont.textColor, 0x020202u);
  EXPECT_EQ(agenda->locationFont.textColor, 0x030303u);
  EXPECT_EQ(agenda->dayTitleFont.textColor, 0x040404u);
  EXPECT_EQ(agenda->taskFont.textColor, 0x050505u);
  EXPECT_EQ(agenda->overdueFont.textColor, 0x060606u);
  EXPECT_EQ(agenda->titleStyle, 4);
  EXPECT_EQ(agenda->appointmentStyle, 5);
  EXPECT_EQ(agenda->dayCount, 3);
  // The two reserved bytes are kept in the object although they are no setting, so that saving can
  // write them back unchanged.
  EXPECT_EQ(agenda->reserved1, 0x5A);
  EXPECT_EQ(agenda->reserved2, 0xA5);
  EXPECT_EQ(agenda->separatorColour, 0x00FF00);
  EXPECT_FALSE(agenda->autoSize);
  EXPECT_EQ(agenda->fixedWidth, 400);
  EXPECT_EQ(agenda->fixedHeight, 300);
  EXPECT_FALSE(agenda->spaceBetween);
  // The byte is true for a bar on the right, so the file's 0 puts the bar on the left.
  EXPECT_FALSE(agenda->scrollBarRight);
  EXPECT_TRUE(agenda->showTasks);
  // Loading turns [Path] into the theme folder. The byte comparison at the end covers the way
  // back, which depends on the image files that SetUp created.
  EXPECT_EQ(agenda->imagePaths[kThumbTop], u"\\Theme\\top.bmp");
  EXPECT_EQ(agenda->imagePaths[kThumbMiddle], u"\\Theme\\middle.bmp");
  EXPECT_EQ(agenda->imagePaths[kThumbBottom], u"\\Theme\\bottom.bmp");
  EXPECT_EQ(agenda->imagePaths[kUpArrow], u"\\Theme\\up.bmp");
  EXPECT_EQ(agenda->imagePaths[kDownArrow], u"\\Theme\\down.bmp");
  EXPECT_EQ(agenda->imagePaths[kCheckBox], u"\\Theme\\box.bmp");
  EXPECT_FALSE(agenda->confirmCompletion);
  EXPECT_FALSE(agenda->showScrollBar);
  EXPECT_TRUE(agenda->boxDoesNotComplete);
  EXPECT_EQ(agenda->name, u"Work");
  EXPECT_EQ(agenda->titleAlignment, 2);
  EXPECT_TRUE(agenda->holdDateMenu);
  EXPECT_FALSE(agenda->showAppointments);
  EXPECT_FALSE(agenda->tileMiddle);

  // The object is saved just as it was loaded, so a difference from the golden bytes means a field
  // was not kept or was written in another place.
  SaveItemInFolder(*agenda, pageB.GetFolder());
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
}

TEST_F(AgendaRecord, DayCountIsKeptAsStoredAndBoundedAtUse) {
  const struct {
    std::uint32_t stored;
    // 21 is the most days shown, so 22 and the largest int both come down to it. The -5 is stored
    // as 0xFFFFFFFB, read back as a negative number and shown as 0 days.
    int shown;
  } cases[] = {{3, 3}, {21, 21}, {22, 21}, {0x7FFFFFFF, 21}, {0, 0}, {static_cast<std::uint32_t>(-5), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const Bytes golden = AgendaFile(c.stored);
    PutFile(u"\\Theme\\Page_A\\0.item", golden);
    const auto agenda = LoadOnly(pageA);
    ASSERT_NE(agenda, nullptr);
    // The bound applies in ShownDays and not to the stored field; otherwise a file holding 22
    // would be saved with 21 and fail the comparison below.
    EXPECT_EQ(agenda->ShownDays(), c.shown);
    // Each round uses 0.item again in both folders. A save that picked a new name would leave the
    // previous round's bytes there and fail the comparison.
    SaveItemInFolder(*agenda, pageB.GetFolder());
    EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
  }
}

TEST_F(AgendaRecord, TypeFourteenMakesAnAgendaAndItsDialog) {
  // The registry hands out base class pointers, so the casts are what shows which classes it
  // really made.
  const auto item = ItemTypes().Create(kCalendarText);
  ASSERT_NE(dynamic_cast<CalendarText*>(item.get()), nullptr);
  EXPECT_NE(dynamic_cast<CalendarTextDlg*>(ItemTypes().CreateDialog(kCalendarText).get()), nullptr);
  EXPECT_EQ(ItemTypes().Traits(kCalendarText).group, WidgetGroup::kPim);
  EXPECT_EQ(ItemTypes().Traits(kCalendarText).capture, StrokeCapture::kAtPress);
}

TEST_F(AgendaRecord, FindByNameIgnoresCaseAndListNamesSkipsTheUnnamed) {
  // Construction alone puts an agenda in the list that FindByName and ListNames go through. The
  // names are set afterwards, so a lookup has to read the current name.
  CalendarText work;
  work.name = u"Work";
  CalendarText unnamed;
  CalendarText home;
  home.name = u"Home";
  EXPECT_EQ(CalendarText::FindByName(u"work"), &work);
  EXPECT_EQ(CalendarText::FindByName(u"HOME"), &home);
  EXPECT_EQ(CalendarText::FindByName(u"Gym"), nullptr);
  // ListNames adds to what the vector already holds, so "Calendar" stays first and the agendas
  // follow in creation order.
  std::vector<std::u16string> names{u"Calendar"};
  CalendarText::ListNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Calendar", u"Work", u"Home"}));
  {
    // Leaving the block destroys the agenda, which must also take it out of the list; otherwise
    // the lookup would reach a dead object.
    CalendarText gone;
    gone.name = u"Gone";
  }
  EXPECT_EQ(CalendarText::FindByName(u"gone"), nullptr);
}

}  // namespace
