/*
 * Checks the item base class, the item factory and the folder names of docks against fixed numbers
 * and strings. The item tests drive a small widget through the public interface: placement on the
 * screen, tapping, moving, and reading or writing its stored fields as raw bytes. Some of them
 * change the program-wide screen metrics, which the fixture puts back after each test. The factory
 * tests work on local ItemFactory objects, so registrations in one test do not reach another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/items/container.h"
#include "engine/items/folder_names.h"
#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_folder.h"
#include "engine/items/item_type.h"
#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"

namespace {

// Records its taps, so a test can tell that a call on the base class arrived at the widget's own
// OnTap, and with which point.
class Box : public Item {
 public:
  void Draw(Surface*) override {}
  void OnTap(int x, int y) override { taps.push_back(POINT{x, y}); }
  std::vector<POINT> taps;
};

// An owner with a fixed place on the screen: the same rectangle serves as child area and as
// bounds, and saving does nothing, so no test writes files.
class FixedContainer : public Container {
 public:
  explicit FixedContainer(RECT bounds) : bounds_(bounds) {}
  std::u16string GetFolder() override { return u"\\T\\Page_Home"; }
  void GetChildArea(RECT& out, Item*) override { out = bounds_; }
  void GetBounds(RECT& out) override { out = bounds_; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}

 private:
  RECT bounds_;
};

void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

class ItemTest : public ::testing::Test {
 protected:
  // The metrics are shared by the whole program. Without this reset, a test that sets 192 dpi
  // would double the margin that later tests expect at the default.
  void TearDown() override { GetScreenMetrics() = ScreenMetrics{}; }
};

TEST_F(ItemTest, NewItemHasNoFileNumberAndIsVisible) {
  Box box;
  ExpectRect(box.rect, 0, 0, 0, 0);
  EXPECT_EQ(box.fileNumber, -1);
  EXPECT_TRUE(box.visible);
  EXPECT_FALSE(box.dragging);
  EXPECT_FALSE(box.pinned);
  EXPECT_FALSE(box.hiddenOnThisPage);
  EXPECT_EQ(box.owner, nullptr);
}

// Each edge is the owner's left or top plus the item's edge, pushed outwards by a margin of 5 that
// grows with the dpi. Top: 280 + 20 - 5 = 295; bottom: 280 + 50 + 5 = 335. At 192 dpi the margin
// is 10, giving 290 and 340. The right edge also counts from the owner's left: 0 + 60 + 5 = 65.
TEST_F(ItemTest, ScreenRectAddsOwnerOriginAndScaledMargin) {
  FixedContainer dock(RECT{0, 280, 240, 320});
  Box box;
  box.owner = &dock;
  box.rect = RECT{10, 20, 60, 50};
  RECT out;
  box.GetScreenRect(out);
  ExpectRect(out, 5, 295, 65, 335);
  GetScreenMetrics().dpiX = 192;
  GetScreenMetrics().dpiY = 192;
  box.GetScreenRect(out);
  ExpectRect(out, 0, 290, 70, 340);
}

// The centre is found in whole numbers: a side of 5 gives 2, not 3.
TEST_F(ItemTest, ActivateTapsTheCentreThroughTheWidget) {
  Box box;
  box.rect = RECT{0, 0, 5, 5};
  box.Activate();
  ASSERT_EQ(box.taps.size(), 1u);
  EXPECT_EQ(box.taps[0].x, 2);
  EXPECT_EQ(box.taps[0].y, 2);
}

// The far edges follow the near ones: the box is 50 wide and 30 high, so moving it to (100, 5)
// ends it at (150, 35).
TEST_F(ItemTest, MoveToKeepsTheSize) {
  Box box;
  box.rect = RECT{10, 20, 60, 50};
  box.MoveTo(100, 5);
  ExpectRect(box.rect, 100, 5, 150, 35);
  POINT at;
  box.GetPosition(at);
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, 5);
}

// Fixes the stored layout: five 32-bit integers, low byte first, 20 bytes in all. For example 300
// is 0x012C and is stored as 2C 01 00 00, and -2 as FE FF FF FF. Changing the order or width of a
// field would make existing item files unreadable.
TEST_F(ItemTest, BaseFieldsAreTheRectThenTheZOrder) {
  Box box;
  box.rect = RECT{1, -2, 300, 0x01020304};
  box.zOrder = 7;
  const SerialBytes payload = BuildPayload([&](ISerializer* s) { box.Serialize(s); }, u"");
  const std::vector<std::uint8_t> expected{1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0,
                                           4, 3, 2, 1, 7,    0,    0,    0};
  ASSERT_EQ(payload.size(), expected.size());
  EXPECT_EQ(std::memcmp(payload.data(), expected.data(), expected.size()), 0);
}

// Nine bytes hold two whole integers and one byte of a third. Left and top become 5 and 6; right,
// bottom and the z-order keep what they held before, and the reader reports the failure.
TEST_F(ItemTest, ShortRecordLeavesTheFieldsItCouldNotRead) {
  const std::vector<std::uint8_t> data{5, 0, 0, 0, 6, 0, 0, 0, 9};
  Box box;
  box.rect = RECT{1, 2, 3, 4};
  box.zOrder = 8;
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), u"");
  box.Serialize(&reader);
  EXPECT_TRUE(reader.Failed());
  ExpectRect(box.rect, 5, 6, 3, 4);
  EXPECT_EQ(box.zOrder, 8);
}

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// Rectangles of damaged or hostile files are taken into the coordinate range when read; the
// screen rect of any rect, however far out its owner lies, is computed without overflow.
TEST_F(ItemTest, HostileRectanglesAreClampedWhenReadAndTheScreenRectStaysInRange) {
  struct Case {
    RECT stored;
    RECT read;
  };
  // The largest coordinate kept when reading, in either direction: 16384 itself passes, 16385 is
  // brought back to it.
  constexpr std::int32_t far = 16384;
  // Each edge is clamped on its own and the edges are not put in order: the second case stays
  // inverted, with left at 16384 and right at -16384. The last case shows that values within the
  // range, its ends included, come through unchanged.
  const Case cases[] = {
      {{kMin32, kMin32, kMax32, kMax32}, {-far, -far, far, far}},
      {{kMax32, kMax32, kMin32, kMin32}, {far, far, -far, -far}},
      {{far + 1, -far - 1, 100000, -100000}, {far, -far, far, -far}},
      {{-far, 0, far, 480}, {-far, 0, far, 480}},
  };
  GetScreenMetrics().dpiX = 192;
  GetScreenMetrics().dpiY = 192;
  for (const Case& c : cases) {
    // The record is the four edges and then a z-order of 3. Reading that 3 back shows that
    // clamping an edge does not shift the fields after it.
    const Bytes record =
        Concat({Int32(static_cast<std::uint32_t>(c.stored.left)), Int32(static_cast<std::uint32_t>(c.stored.top)),
                Int32(static_cast<std::uint32_t>(c.stored.right)), Int32(static_cast<std::uint32_t>(c.stored.bottom)),
                Int32(3)});
    Box box;
    SerialReader reader(record.data(), static_cast<std::int64_t>(record.size()), u"");
    box.Serialize(&reader);
    EXPECT_FALSE(reader.Failed());
    ExpectRect(box.rect, c.read.left, c.read.top, c.read.right, c.read.bottom);
    EXPECT_EQ(box.zOrder, 3);
  }

  // A rect set in the program and an owner at the ends of the range: the sums stop at the ends.
  FixedContainer farOwner(RECT{kMax32, kMin32, kMax32, kMin32});
  Box box;
  box.owner = &farOwner;
  // Here the margin is 10. Left is the maximum twice less 10, which must still give the maximum:
  // the full sum has to be formed first and limited once. Stopping at the maximum before taking
  // off the margin would give 10 less.
  box.rect = RECT{kMax32, kMin32, kMax32, kMin32};
  RECT out;
  box.GetScreenRect(out);
  ExpectRect(out, kMax32, kMin32, kMax32, kMin32);
  // Only the edges that overflow are limited. Left is the maximum - 10 - 10, so 20 below it; right
  // would be the maximum + 20 + 10 and stops. Top is the minimum + 10 - 10, exactly the minimum;
  // bottom is the minimum + 30 + 10.
  box.rect = RECT{-10, 10, 20, 30};
  box.GetScreenRect(out);
  ExpectRect(out, kMax32 - 20, kMin32, kMax32, kMin32 + 40);
}

std::unique_ptr<Item> MakeBox() { return std::make_unique<Box>(); }
// Differs from MakeBox only in its z-order of 99, which tells a test which of the two creators
// ran.
std::unique_ptr<Item> MakeOtherBox() {
  auto box = std::make_unique<Box>();
  box->zOrder = 99;
  return box;
}

TEST(ItemFactoryTest, UnregisteredIdsCreateNothing) {
  ItemFactory factory;
  ASSERT_TRUE(factory.Register({.id = kClock, .createItem = MakeBox}));
  EXPECT_NE(factory.Create(kClock), nullptr);
  // 17 is one past the highest type id and 4 is a valid type (kDock) that was not registered here;
  // both give null, as do a negative and a huge id.
  for (const std::int32_t id : {17, -1, 4, 0x7FFFFFFF}) EXPECT_EQ(factory.Create(id), nullptr) << id;
}

// A repeated id is refused with false and changes nothing: the z-order of 0 shows that MakeBox
// still creates the button.
TEST(ItemFactoryTest, SecondRegistrationKeepsTheFirstCreator) {
  ItemFactory factory;
  EXPECT_TRUE(factory.Register({.id = kButton, .createItem = MakeBox}));
  EXPECT_FALSE(factory.Register({.id = kButton, .createItem = MakeOtherBox}));
  EXPECT_EQ(factory.Create(kButton)->zOrder, 0);
}

// An empty dock name means the item lies on the page itself, so the page folder comes back as it
// is.
TEST(ItemFolderTest, DockFolderLiesInsideThePageFolder) {
  EXPECT_EQ(ItemFolderFor(u"\\Themes\\Blue\\Page_Home", u""), u"\\Themes\\Blue\\Page_Home");
  EXPECT_EQ(ItemFolderFor(u"\\Themes\\Blue\\Page_Home", u"Apps"), u"\\Themes\\Blue\\Page_Home\\Dock_Apps");
}

// A dock name read from a theme never climbs out of the page folder or names a second level.
TEST(ItemFolderTest, DockNameFromThemeDataStaysOneFolderBelowThePage) {
  struct Case {
    const char16_t* name;
    const char16_t* folder;
  };
  // Separators, the colon and the tab each become an underscore, while dots stay. Even the name
  // ".." is harmless as part of a longer name, since the "Dock_" prefix makes it "Dock_..", an
  // ordinary folder.
  for (const Case c : {Case{u"..\\..\\..\\Windows", u"\\T\\Page_Home\\Dock_.._.._.._Windows"},
                       Case{u"a/b", u"\\T\\Page_Home\\Dock_a_b"}, Case{u"C:x", u"\\T\\Page_Home\\Dock_C_x"},
                       Case{u"Tab\tName", u"\\T\\Page_Home\\Dock_Tab_Name"}, Case{u"..", u"\\T\\Page_Home\\Dock_.."}}) {
    EXPECT_EQ(ItemFolderFor(u"\\T\\Page_Home", c.name), c.folder);
  }
  EXPECT_TRUE(IsPlainFolderName(u"Home Page"));
  EXPECT_FALSE(IsPlainFolderName(u""));
  EXPECT_FALSE(IsPlainFolderName(u"..\\x"));
}

}  // namespace
