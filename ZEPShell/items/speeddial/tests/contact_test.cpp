/*
 * Tests the speed dial item itself: its saved record, where its picture comes from, how picture
 * and name are laid out, and what a tap does. Contacts are faked through two global hooks, so no
 * contact store is needed; only id 77 has a name and a picture. Sizes and colours differ between
 * the sources, so a pixel or a width shows which one was used. Tests that change the item's fields
 * call Rebuild before they look at its size or draw it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/items/contact_card.h"
#include "engine/items/contact_picture.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/surfaces/surface.h"
#include "items/image/tests/bitmap_file.h"
#include "items/item_types.h"
#include "items/slider/tests/slider_fixture.h"
#include "items/speeddial/contact.h"

namespace {

using launcher_tests::Folder;

const std::u16string kFolder = u"\\Themes\\Dials\\Page_Home\\";
constexpr std::int32_t kAnn = 77;
constexpr COLORREF kContactColour = RGB(200, 40, 40);
// Made of 0s and 255s, the ends of the range, so the position test can compare it exactly.
constexpr COLORREF kFileColour = RGB(0, 0, 255);

// Shared by the fake and the tests; a test changes it to play a contact renamed later, and SetUp
// puts it back.
std::u16string g_contactName = u"Ann Lee";
// The ids passed to the fake card opener, in order of the calls.
std::vector<std::int32_t> g_opened;

// Ann's picture is 30 x 20 of one colour; nobody else has one.
HBITMAP FakePicture(std::int32_t oid) {
  if (oid != kAnn) return nullptr;
  const HDC screen = GetDC(nullptr);
  // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
  // one too.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
  ReleaseDC(nullptr, screen);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const HBRUSH brush = CreateSolidBrush(kContactColour);
  const RECT all{0, 0, 30, 20};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // The bitmap has to leave the DC before the DC is deleted, as the caller gets it and may select
  // it elsewhere.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

std::u16string FakeName(std::int32_t oid) { return oid == kAnn ? g_contactName : std::u16string(); }
void FakeOpen(std::int32_t oid) { g_opened.push_back(oid); }

// The screen's bitmaps keep 16 bits of a colour.
bool Near(COLORREF a, COLORREF b) {
  // Five bits for a channel leave steps of 8, so a colour can come back that far from the one
  // drawn.
  const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// An item file is the type, the payload's length in bytes and then the payload.
Bytes ItemFile(ItemType type, const Bytes& payload) {
  return Concat({Int32(static_cast<std::uint32_t>(type)), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// The hooks and the imaging factory are set up once for the suite, while folder and item are new
// for each test, so a changed density or field doesn't reach the next one.
class ContactTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
    SetContactPictureReader(FakePicture);
    SetContactCard(FakeName, FakeOpen);
  }
  static void TearDownTestSuite() {
    // The hooks are global, so they are cleared before other suites run in the same process.
    SetContactPictureReader(nullptr);
    SetContactCard(nullptr, nullptr);
    ReleaseImagingFactory();
  }
  void SetUp() override {
    RegisterLauncherItemTypes(ItemTypes());
    // 40 by 30, against the contact's 30 by 20, so the size alone tells the two apart.
    PutFile(u"\\img\\p.bmp", SolidBitmapFile(40, 30, kFileColour));
    g_contactName = u"Ann Lee";
    g_opened.clear();
    dial.owner = &folder;
    dial.typeId = kContact;
    dial.contactId = kAnn;
    // The corner the drawing tests add to their pixel positions.
    dial.MoveTo(20, 30);
  }

  SIZE Size() const { return {dial.rect.right - dial.rect.left, dial.rect.bottom - dial.rect.top}; }

  Folder folder{kFolder, RECT{0, 0, 480, 640}};
  Contact dial;
};

TEST_F(ContactTest, RecordReadAndSavedAgainIsTheSameBytes) {
  // The rectangle has to match what loading lays out: the 40 by 30 file at 10, 20 ends at 50, 50.
  // The custom size of 64 by 48 is kept in the record but does not stretch a picture file.
  const Bytes payload = Concat({Int32(10), Int32(20), Int32(50), Int32(50), Int32(1),            // rect as laid out, z-order
                                Int32(kAnn), WireString("\"555 0100\""), Bytes{0},               // id, number, contact picture
                                WireString("\\img\\p.bmp"), Bytes{1}, Bytes{1},                  // path, dial, custom size
                                Int32(64), Int32(48), Bytes{0}, Int32(2), WireString("Ann"),     // size, show name, right, name
                                Int32(9), Int32(1), Int32(0x00FF00), Int32(0), WireString("Tahoma")});  // font
  const std::u16string path = kFolder + u"3.item";
  PutFile(path, ItemFile(kContact, payload));
  std::unique_ptr<Item> item = LoadItemFile(path, &folder, 3, false);
  auto* read = dynamic_cast<Contact*>(item.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->phoneNumber, u"\"555 0100\"");
  EXPECT_EQ(read->namePosition, kContactNameRight);
  EXPECT_EQ(read->width, 64);
  EXPECT_EQ(read->picture.Width(), 40);
  // Emptied first, so the bytes compared below can only come from the save.
  PutFile(path, Bytes{});
  SaveItemInFolder(*read, kFolder);
  EXPECT_EQ(FileBytes(path), ItemFile(kContact, payload));
}

struct PictureCase {
  const char* what;
  std::int32_t contactId;
  bool contactPicture;
  const char16_t* path;
  bool customSize;
  std::int32_t width, height;
  int dpi;
  SIZE size;
  COLORREF middle;  // the picture's middle pixel; 0 for the built-in picture, checked by size only
};

TEST_F(ContactTest, PictureComesFromTheContactAFileOrTheBuiltInPictureOfTheDensity) {
  // A custom size stretches the contact's picture only: the file stays 40 by 30. A width of 100000
  // is cut to 2048 while the height of 10 stays. The built-in picture follows the density, 48
  // pixels at 96 DPI and 96 at 192.
  const std::vector<PictureCase> cases = {
      {"contact as is", kAnn, true, u"", false, 64, 48, 96, {30, 20}, kContactColour},
      {"contact stretched", kAnn, true, u"", true, 64, 48, 96, {64, 48}, kContactColour},
      {"custom size of 0 keeps the contact's", kAnn, true, u"", true, 0, -5, 96, {30, 20}, kContactColour},
      {"custom size capped", kAnn, true, u"", true, 100000, 10, 96, {2048, 10}, kContactColour},
      {"picture file", kAnn, false, u"\\img\\p.bmp", true, 64, 48, 96, {40, 30}, kFileColour},
      {"no contact picture", 5, true, u"", false, 0, 0, 96, {48, 48}, 0},
      {"missing file", kAnn, false, u"\\img\\none.bmp", false, 0, 0, 96, {48, 48}, 0},
      {"built-in at high density", 5, true, u"", false, 0, 0, 192, {96, 96}, 0},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    folder.host.metrics.dpiX = folder.host.metrics.dpiY = c.dpi;
    dial.contactId = c.contactId;
    dial.contactPicture = c.contactPicture;
    dial.picturePath = c.path;
    dial.customSize = c.customSize;
    dial.width = c.width;
    dial.height = c.height;
    dial.Rebuild();
    ASSERT_TRUE(dial.picture.IsLoaded());
    EXPECT_EQ(dial.picture.Width(), c.size.cx);
    EXPECT_EQ(dial.picture.Height(), c.size.cy);
    EXPECT_EQ(Size().cx, c.size.cx);
    EXPECT_EQ(Size().cy, c.size.cy);
    // The built-in picture has no known colour, and the 2048 wide one does not fit the 200 pixel
    // surface.
    if (c.middle == 0 || c.size.cx > 200) continue;
    Surface target(RECT{0, 0, 200, 200});
    dial.Draw(&target);
    // For the 30 by 20 picture these are the pixels 35, 40 and 49, 49; the last one shows that the
    // stretch reaches the far corner.
    EXPECT_TRUE(Near(GetPixel(target.dc, 20 + c.size.cx / 2, 30 + c.size.cy / 2), c.middle));
    EXPECT_TRUE(Near(GetPixel(target.dc, 20 + c.size.cx - 1, 30 + c.size.cy - 1), c.middle));
  }
}

TEST_F(ContactTest, EmptyNameIsFilledFromTheContactOnceAndSavedWithTheItem) {
  dial.showName = true;
  dial.Rebuild();
  EXPECT_EQ(dial.name, u"Ann Lee");
  SaveItemInFolder(dial, kFolder);
  // The contact is renamed after the save. The loaded item has a name of its own by then, so it
  // must keep the old one.
  g_contactName = u"Ann Smith";
  std::unique_ptr<Item> item = LoadItemFile(kFolder + u"0.item", &folder, 0, false);
  auto* read = dynamic_cast<Contact*>(item.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, u"Ann Lee");
  EXPECT_EQ(read->GetDescription(), u"Ann Lee");
}

TEST_F(ContactTest, NamePositionsPlacePictureAndNameByTheTable) {
  dial.contactPicture = false;
  dial.picturePath = u"\\img\\p.bmp";
  dial.showName = true;
  dial.name = u"WWWWWWWWWW";
  SIZE text{};
  ASSERT_TRUE(dial.font.GetTextExtent(dial.name.c_str(), text));
  // The name must be wider than the 40 pixel picture, so that the picture is the part centred
  // above or below it.
  ASSERT_GT(text.cx, 40);
  const int gap = 3;  // at 96 DPI
  struct Case {
    std::int32_t position;
    SIZE size;
    POINT picture;  // its corner, from the item's
    RECT name;      // from the item's corner
  };
  // With a text of 100 by 15, Left gives an item of 143 by 30 with the picture at 103, 0, and Top
  // gives 100 by 45 with the picture at 30, 15. The gap counts only beside the picture, not above
  // or below it.
  const std::vector<Case> cases = {
      {kContactNameLeft, {40 + text.cx + gap, 30}, {text.cx + gap, 0}, {0, 0, text.cx, 30}},
      {kContactNameTop, {text.cx, 30 + text.cy}, {(text.cx - 40) / 2, text.cy}, {0, 0, text.cx, text.cy}},
      {kContactNameRight, {40 + text.cx + gap, 30}, {0, 0}, {40 + gap, 0, 40 + gap + text.cx, 30}},
      {kContactNameBottom, {text.cx, 30 + text.cy}, {(text.cx - 40) / 2, 0}, {0, 30, text.cx, 30 + text.cy}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    dial.namePosition = c.position;
    dial.Rebuild();
    EXPECT_EQ(Size().cx, c.size.cx);
    EXPECT_EQ(Size().cy, c.size.cy);
    Surface target(RECT{0, 0, 400, 200});
    // A black ground, so that a bright pixel can only come from the name or the picture.
    target.FillRect(target.rect, RGB(0, 0, 0));
    dial.Draw(&target);
    const auto at = [&](int x, int y) { return GetPixel(target.dc, 20 + x, 30 + y); };
    EXPECT_EQ(at(c.picture.x, c.picture.y), kFileColour);
    EXPECT_EQ(at(c.picture.x + 39, c.picture.y + 29), kFileColour);
    // One pixel to the left is gap, margin or outside the item, so the picture starts exactly at
    // the expected column.
    EXPECT_NE(at(c.picture.x - 1, c.picture.y + 15), kFileColour);
    // The white name shows inside its rectangle.
    bool lit = false;
    for (int y = c.name.top; y < c.name.bottom && !lit; ++y) {
      // Needs red as well as blue, which rules out the blue picture.
      for (int x = c.name.left; x < c.name.right && !lit; ++x) lit = GetRValue(at(x, y)) > 200 && GetBValue(at(x, y)) > 200;
    }
    EXPECT_TRUE(lit);
  }
}

TEST_F(ContactTest, TapOpensTheCardWhenNotDiallingAndDoesNothingWithoutAPhone) {
  dial.dial = false;
  // Five pixels inside the item's corner at 20, 30.
  dial.OnTap(25, 35);
  EXPECT_EQ(g_opened, std::vector<std::int32_t>{kAnn});
  dial.dial = true;
  dial.phoneNumber = u"\"555 0100\"";
  dial.OnTap(25, 35);
  // Still the one card from the first tap: dialling must not open it as well.
  EXPECT_EQ(g_opened.size(), 1u);
}

}  // namespace
