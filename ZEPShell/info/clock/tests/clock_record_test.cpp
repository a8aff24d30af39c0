/*
 * Builds clock records byte by byte, loads them through the item code, and checks the fields read,
 * the layout derived from them and the bytes written back. ClockFile makes a record, PutFile
 * places it on the test device, LoadOnly loads the folder and hands over its single clock, and
 * FileBytes fetches what SaveItem wrote. The fixture's SetUp has to come first: it registers the
 * item types and creates the pictures that the stored paths name. The last test reads no file and
 * asks the type registry directly for a clock and its dialog.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <iterator>
#include <memory>

#include "clock_fixture.h"
#include "engine/items/container.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"
#include "foundation/surfaces/surface.h"
#include "info/clock/clock.h"
#include "info/clock/clock_dlg.h"
#include "info/info_item_types.h"

namespace {

using namespace clock_tests;

// A page reduced to what loading and saving need: a fixed 480 × 640 area and a folder.
class Folder : public Container {
 public:
  explicit Folder(std::u16string folder) : folder_(std::move(folder)) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 480, 640}; }
  void GetBounds(RECT& out) override { out = RECT{0, 0, 480, 640}; }
  // Writes to this container's own folder, whichever folder the item was loaded from; the
  // round-trip test uses this to save a clock elsewhere.
  void SaveItem(Item* child) override { SaveItemInFolder(*child, folder_); }
  void ExportItems() override {}

 private:
  std::u16string folder_;
};

// A file that cannot be opened gives no bytes, so a save that wrote nothing shows up as a failed
// comparison.
Bytes FileBytes(const std::string& devicePath) {
  std::ifstream in(HostOf(devicePath), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the page folder when it is missing, since SetUp removes both page folders before each
// test.
void PutFile(const std::string& devicePath, const Bytes& bytes) {
  const auto path = HostOf(devicePath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Byte(std::uint8_t value) { return {value}; }

// Where two records first differ, for the failure message.
std::string FirstDifference(const Bytes& a, const Bytes& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // Equal only when both ends are reached together. If one record is the start of the other, say
  // 10 bytes against 12, the loop stops at offset 10 and that is reported.
  if (at == a.size() && at == b.size()) return "none";
  return "offset " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// An analog clock's ".item" file field by field: base rect and z-order, then the clock's fields.
Bytes ClockFile(std::uint32_t right, std::uint32_t bottom, std::uint32_t radius, std::uint32_t hourHandWidth = 3,
                std::uint32_t hourPivotX = 4) {
  // The first five values are left, top, right, bottom and z-order. The corner is fixed at (10,
  // 20), so a caller must pass a right and bottom that match the expected layout when it compares
  // a saved file with this one.
  const Bytes payload = Concat({
      Int32(10), Int32(20), Int32(right), Int32(bottom), Int32(3),
      WireString("[Path]\\face.bmp"),
      Int32(0),          // analog
      Int32(15),         // time zone index
      Int32(0x0000FF),   // hour hand colour
      Int32(0x00FF00),   // minute hand colour
      Int32(hourHandWidth), Int32(2),
      Int32(radius),
      Byte(0), Byte(1), Byte(1), Byte(1),  // leading zero, 12-hour, AM/PM, faded background
      Int32(9), Int32(1), Int32(0x00FFFF), Int32(0x000080), WireString("Tahoma"),
      Int32(0x404040),  // faded text colour
      Int32(2),         // right aligned
      WireString("[Path]\\digits\\"),
      Byte(0),  // line hands
      WireString("[Path]\\hour.bmp"), WireString("[Path]\\minute.bmp"),
      Int32(hourPivotX), Int32(5), Int32(6), Int32(7),
  });
  // The stored length counts the payload alone, without the type and the length itself.
  return Concat({Int32(kClock), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class ClockRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDevice();
    // Paths stored with "[Path]" expand to this folder when read: "[Path]\face.bmp" becomes
    // "\Theme\face.bmp".
    SetThemeFolder(u"\\Theme\\");
    RegisterInfoItemTypes(ItemTypes());
    // 60 × 40: the radius that a saved 0 becomes is 20.
    WriteSolidBitmap("\\Theme\\face.bmp", 60, 40, RGB(40, 40, 40));
    // Only paths that exist are stored under the theme's marker.
    WriteSolidBitmap("\\Theme\\hour.bmp", 20, 3, RGB(0, 0, 255));
    WriteSolidBitmap("\\Theme\\minute.bmp", 30, 3, RGB(0, 255, 0));
    std::filesystem::create_directories(HostOf("\\Theme\\digits"));
    // A record left by an earlier test would otherwise be loaded as well, or be mistaken for a
    // fresh save.
    std::filesystem::remove_all(HostOf("\\Theme\\Page_A"));
    std::filesystem::remove_all(HostOf("\\Theme\\Page_B"));
  }

  std::unique_ptr<Clock> LoadOnly(Folder& folder) {
    ItemList items;
    LoadItemsOfFolder(folder.GetFolder(), &folder, false, items);
    // Any count but one gives null, which the tests assert against before they touch the clock.
    if (items.size() != 1) return nullptr;
    return std::unique_ptr<Clock>(dynamic_cast<Clock*>(items.front().release()));
  }
};

TEST_F(ClockRecord, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  // Radius 25 on the 60 × 40 face lays out as 60 × 50, which from (10, 20) ends at (70, 70). The
  // stored rect already agrees with the layout, so loading changes nothing and the saved bytes can
  // match exactly.
  const Bytes golden = ClockFile(70, 70, 25);
  PutFile("\\Theme\\Page_A\\0.item", golden);
  Folder pageA(u"\\Theme\\Page_A");
  const auto clock = LoadOnly(pageA);
  ASSERT_NE(clock, nullptr);

  EXPECT_EQ(clock->kind, kClockAnalog);
  EXPECT_EQ(clock->faceImagePath, u"\\Theme\\face.bmp");
  EXPECT_EQ(clock->timeZoneIndex, 15);
  EXPECT_EQ(clock->hourHandColor, 0x0000FF);
  EXPECT_EQ(clock->minuteHandColor, 0x00FF00);
  EXPECT_EQ(clock->hourHandWidth, 3);
  EXPECT_EQ(clock->minuteHandWidth, 2);
  EXPECT_EQ(clock->faceRadius, 25);
  EXPECT_FALSE(clock->leadingZero);
  EXPECT_TRUE(clock->twelveHour);
  EXPECT_TRUE(clock->showAmPm);
  EXPECT_TRUE(clock->fadedBackground);
  EXPECT_EQ(clock->font.size, 9);
  EXPECT_EQ(clock->font.style, 1);
  EXPECT_EQ(clock->font.textColor, 0x00FFFFu);
  EXPECT_EQ(clock->font.shadowColor, 0x000080u);
  EXPECT_EQ(clock->fadedTextColor, 0x404040);
  EXPECT_EQ(clock->alignment, kAlignRight);
  EXPECT_EQ(clock->digitImageFolder, u"\\Theme\\digits\\");
  EXPECT_FALSE(clock->imageHands);
  EXPECT_EQ(clock->hourHandImagePath, u"\\Theme\\hour.bmp");
  EXPECT_EQ(clock->minuteHandImagePath, u"\\Theme\\minute.bmp");
  EXPECT_EQ(clock->hourPivotX, 4);
  EXPECT_EQ(clock->hourPivotY, 5);
  EXPECT_EQ(clock->minutePivotX, 6);
  EXPECT_EQ(clock->minutePivotY, 7);
  EXPECT_EQ(clock->zOrder, 3);
  // The face is 60 × 40 and the radius 25: the clock is as wide as the face and as high as the dial.
  EXPECT_EQ(clock->rect.right - clock->rect.left, 60);
  EXPECT_EQ(clock->rect.bottom - clock->rect.top, 50);
  // Half of 25 cut to 12. The minute hand is three times the cut quarter: 25 / 4 gives 6, and 3 ×
  // 6 gives 18.
  EXPECT_EQ(clock->hourHandLength, 12);
  EXPECT_EQ(clock->minuteHandLength, 18);

  Folder pageB(u"\\Theme\\Page_B");
  // Saving into a second, empty folder ensures that the bytes compared are newly written ones, not
  // the input file.
  clock->owner = &pageB;
  pageB.SaveItem(clock.get());
  const Bytes saved = FileBytes("\\Theme\\Page_B\\0.item");
  EXPECT_EQ(saved, golden) << FirstDifference(saved, golden);
}

TEST_F(ClockRecord, SavedRadiusOfZeroBecomesHalfTheFacesSmallerSide) {
  PutFile("\\Theme\\Page_A\\0.item", ClockFile(70, 70, 0));
  Folder pageA(u"\\Theme\\Page_A");
  const auto clock = LoadOnly(pageA);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->faceRadius, 20);
  EXPECT_EQ(clock->rect.bottom - clock->rect.top, 40);
  pageA.SaveItem(clock.get());
  // The derived values are stored, not the original 0: the dial is 2 × 20 = 40 high, so bottom
  // moves from 70 to 20 + 40 = 60.
  EXPECT_EQ(FileBytes("\\Theme\\Page_A\\0.item"), ClockFile(70, 60, 20));
}

// Radii, hand widths and pivots of damaged or hostile files are taken into range when read: the
// clock lays itself out and draws both kinds of hands without overflow.
TEST_F(ClockRecord, HostileRadiusHandWidthAndPivotAreClampedWhenRead) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::uint32_t kMin = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::min());
  // Radius is capped at 16384, hand width is held to 0..256 and pivot to ±16384. A negative radius
  // is treated like 0 and becomes 20 from the face. 0xFFFFFFFF reads as -1, which is too small for
  // a width but a valid pivot.
  const struct {
    std::uint32_t radius, handWidth, pivot;
    std::int32_t readRadius, readHandWidth, readPivot;
  } cases[] = {
      {kMax, kMax, kMax, 16384, 256, 16384},
      {kMin, kMin, kMin, 20, 0, -16384},
      {16385, 0xFFFFFFFF, 0xFFFFFFFF, 16384, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    PutFile("\\Theme\\Page_A\\0.item", ClockFile(70, 70, c.radius, c.handWidth, c.pivot));
    Folder pageA(u"\\Theme\\Page_A");
    const auto clock = LoadOnly(pageA);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->faceRadius, c.readRadius);
    EXPECT_EQ(clock->hourHandWidth, c.readHandWidth);
    EXPECT_EQ(clock->hourPivotX, c.readPivot);
    EXPECT_EQ(clock->hourHandLength, c.readRadius / 2);
    // The face's 40 pixels are the least height: radius 20 gives 40, radius 16384 gives 32768.
    EXPECT_EQ(clock->rect.bottom - clock->rect.top, std::max(40, 2 * c.readRadius));
    for (const bool imageHands : {false, true}) {
      clock->imageHands = imageHands;
      clock->Rebuild();
      // Set after Rebuild, which fetches the current time and would overwrite it.
      clock->displayedTime = SYSTEMTIME{};  // 0:00, both hands straight up
      Surface page(RECT{0, 0, 240, 200});
      // Nothing is compared here; the draw only has to finish on a surface far smaller than the
      // largest dial.
      clock->Draw(&page);
    }
  }
}

TEST_F(ClockRecord, FactoryMakesTheClockAndItsDialogForTypeSix) {
  const auto item = ItemTypes().Create(kClock);
  ASSERT_NE(dynamic_cast<Clock*>(item.get()), nullptr);
  const auto dialog = ItemTypes().CreateDialog(kClock);
  EXPECT_NE(dynamic_cast<ClockDlg*>(dialog.get()), nullptr);
  // A fresh clock is an analog one on the device's own time.
  const auto* clock = static_cast<Clock*>(item.get());
  EXPECT_EQ(clock->kind, kClockAnalog);
  EXPECT_EQ(clock->timeZoneIndex, -1);
  EXPECT_EQ(clock->alignment, kAlignCenter);
  EXPECT_EQ(clock->font.size, 12);
  EXPECT_EQ(clock->font.textColor, 0xFFFFFFu);
  // Watching starts with Rebuild, so a clock that was merely created holds no registry
  // notification.
  EXPECT_FALSE(clock->Watching());
}

}  // namespace
