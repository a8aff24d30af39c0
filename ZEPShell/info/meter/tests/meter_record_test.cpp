/*
 * Takes meters through their ".item" files: a file is composed field by field, loaded from a page
 * folder, checked and, in the round trip, saved to a second folder to be compared byte for byte.
 * Loading also builds the meter, so the tests check its pictures, size, reading and event
 * listeners too. The theme folder, the item types and the pictures must be in place before a load,
 * because the file refers to them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "foundation/files/file_system.h"
#include "info/info_item_types.h"
#include "info/meter/meter.h"
#include "info/meter/meter_dlg.h"
#include "meter_fixture.h"

namespace {

using namespace meter_tests;

// The opposite flag takes a single byte in the file, where the numbers take four.
Bytes Byte(std::uint8_t value) { return {value}; }

// The two fields that vary between tests. The kind is unsigned here so that a test can store bit
// patterns which the meter reads back as negative numbers.
struct MeterFields {
  std::uint32_t style = 1;
  std::uint32_t kind = 0;
};

// A meter's ".item" file field by field: the base rect and z-order, then the meter's fields in
// their file order. Its 60 x 16 background decides its size.
Bytes MeterFile(const MeterFields& f) {
  const Bytes payload = Concat({
      Int32(10), Int32(20), Int32(70), Int32(36), Int32(4),
      Int32(f.style), Int32(f.kind),
      WireString("[Path]\\back.bmp"),                                      // picture 1
      WireString("[Path]\\bar.bmp"),                                       // picture 2
      WireString("Storage Card"),                                          // device
      Int32(1),                                                            // text position
      Int32(9), Int32(3), Int32(0x00FF00), Int32(0x000080), WireString("Verdana"),  // font
      Int32(2), Int32(3), Int32(58), Int32(14),                            // text rectangle
      Int32(1),                                                            // direction
      WireString("[Path]\\charge.bmp"),                                    // picture 3
      Int32(3),                                                            // storage display
      Byte(1),                                                             // opposite
  });
  // The payload's length in bytes stands before it and is computed from it, so it stays right when
  // a string changes length.
  return Concat({Int32(5), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class MeterRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ImagingReady());
    // "[Path]" in a stored picture path stands for this folder, so it has to be set before a file
    // is read.
    SetThemeFolder(u"\\Theme\\");
    RegisterInfoItemTypes(ItemTypes());
    // As large as the stored rectangle, (10, 20) to (70, 36). Building the meter sizes it by its
    // background, so another size would change the rectangle and the saved bytes would no longer
    // match.
    PutFile(u"\\Theme\\back.bmp", SolidBitmapFile(60, 16, 0x404040));
    PutFile(u"\\Theme\\bar.bmp", SolidBitmapFile(60, 16, 0x00C000));
    PutFile(u"\\Theme\\charge.bmp", SolidBitmapFile(60, 16, 0xC0C000));
    // LoadOnly accepts a folder with exactly one item, and a save is expected to land in 0.item,
    // so both folders start empty.
    DeleteFilesMatching(u"\\Theme\\Page_A\\*.*");
    DeleteFilesMatching(u"\\Theme\\Page_B\\*.*");
  }

  // Loads the folder and hands its single meter to the caller. Null means that the folder didn't
  // give exactly one item or that the item isn't a meter. The pointer is released from the list,
  // so the meter outlives it.
  std::unique_ptr<Meter> LoadOnly(MeterOwner& folder) {
    ItemList items;
    LoadItemsOfFolder(folder.GetFolder(), &folder, false, items);
    if (items.size() != 1) return nullptr;
    return std::unique_ptr<Meter>(dynamic_cast<Meter*>(items.front().release()));
  }

  // The pages live as long as the fixture, so they outlast the meters, which the tests hold in
  // local variables.
  MeterOwner pageA{u"\\Theme\\Page_A"};
  MeterOwner pageB{u"\\Theme\\Page_B"};
};

TEST_F(MeterRecord, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  // Nearly every field has a value other than a new meter's, so a field that was skipped or read
  // from the wrong place shows up.
  const Bytes golden = MeterFile({});
  PutFile(u"\\Theme\\Page_A\\0.item", golden);
  const auto meter = LoadOnly(pageA);
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->zOrder, 4);
  EXPECT_EQ(meter->style, kMeterEnhanced);
  EXPECT_EQ(meter->kind, kMeterBattery);
  EXPECT_EQ(meter->imagePath1, u"\\Theme\\back.bmp");
  EXPECT_EQ(meter->imagePath2, u"\\Theme\\bar.bmp");
  EXPECT_EQ(meter->imagePath3, u"\\Theme\\charge.bmp");
  EXPECT_EQ(meter->device, u"Storage Card");
  EXPECT_EQ(meter->textPosition, kMeterTextAbove);
  EXPECT_EQ(meter->font.size, 9);
  EXPECT_EQ(meter->font.style, 3);
  EXPECT_EQ(meter->font.textColor, 0x00FF00u);
  EXPECT_EQ(meter->font.shadowColor, 0x000080u);
  EXPECT_EQ(meter->textRect.left, 2);
  EXPECT_EQ(meter->textRect.top, 3);
  EXPECT_EQ(meter->textRect.right, 58);
  EXPECT_EQ(meter->textRect.bottom, 14);
  EXPECT_EQ(meter->direction, kMeterVertical);
  EXPECT_EQ(meter->storageDisplay, kStoragePercentFree);
  EXPECT_TRUE(meter->opposite);
  // Built once read: the pictures loaded, the size the background's, the battery read and watched.
  EXPECT_TRUE(meter->Image3().IsLoaded());
  EXPECT_EQ(meter->rect.right - meter->rect.left, 60);
  EXPECT_EQ(meter->rect.bottom - meter->rect.top, 16);
  EXPECT_EQ(meter->barRect.right, 60);
  // No test here sets the battery, so 57 is what the host reports by itself.
  EXPECT_EQ(meter->line1, u"57%");
  EXPECT_EQ(meter->percent, 57);
  // Maps an event number to its count of listeners: one on event 16 and none on any other.
  EXPECT_EQ(pageA.host.Events(), (std::map<int, std::size_t>{{16, 1}}));
  EXPECT_EQ(meter->GetDescription(), u"Battery");

  // The paths are held in full once loaded, so matching the file also proves that saving turns
  // them back into "[Path]" form.
  SaveItemInFolder(*meter, pageB.GetFolder());
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
}

TEST_F(MeterRecord, EachKindListensToItsOwnEventOnly) {
  const std::map<std::uint32_t, int> events{{0, 16}, {1, 16}, {2, 19}, {3, 19}, {4, 18}, {5, 29}, {6, 14}};
  for (const auto& [kind, event] : events) {
    SCOPED_TRACE(kind);
    PutFile(u"\\Theme\\Page_A\\0.item", MeterFile({.kind = kind}));
    const auto meter = LoadOnly(pageA);
    ASSERT_NE(meter, nullptr);
    // The whole map is compared, so this also shows that the meter of the previous round took its
    // listener with it when it was destroyed.
    EXPECT_EQ(pageA.host.Events(), (std::map<int, std::size_t>{{event, 1}}));
    // Rebuilt as after its dialog's OK: still one listener.
    meter->Rebuild();
    EXPECT_EQ(pageA.host.Events(), (std::map<int, std::size_t>{{event, 1}}));
    // A reload of the pictures keeps the listener as it is.
    meter->Unload();
    meter->Reload();
    EXPECT_EQ(pageA.host.Events(), (std::map<int, std::size_t>{{event, 1}}));
  }
  // The last meter went out of scope with the loop, so no listener may be left.
  EXPECT_TRUE(pageA.host.Events().empty());
}

TEST_F(MeterRecord, KindFromNowhereShowsNothingAndListensToNothing) {
  // Read as signed numbers these are 7, -1 and the lowest possible value, so a check against the
  // upper end alone would let two of them through.
  for (const std::uint32_t kind : {7u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(kind);
    PutFile(u"\\Theme\\Page_A\\0.item", MeterFile({.kind = kind}));
    const auto meter = LoadOnly(pageA);
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(pageA.host.Events().empty());
    EXPECT_EQ(meter->line1, u"");
    EXPECT_EQ(meter->percent, 0);
    EXPECT_EQ(meter->GetDescription(), u"");
  }
}

TEST_F(MeterRecord, NewMeterHoldsTheDefaults) {
  const auto item = ItemTypes().Create(kMeter);
  ASSERT_NE(dynamic_cast<Meter*>(item.get()), nullptr);
  // The dialog comes from the same registration as the item, so both are looked up by the same
  // type.
  EXPECT_NE(dynamic_cast<MeterDlg*>(ItemTypes().CreateDialog(kMeter).get()), nullptr);
  EXPECT_EQ(ItemTypes().Traits(kMeter).group, WidgetGroup::kMain);
  EXPECT_FALSE(static_cast<Meter&>(*item).Listening());  // nothing until it is read or confirmed
  // Saved without ever being rebuilt, so the bytes hold the bare defaults, including a rectangle
  // of zeros.
  SaveItemInFolder(*item, pageB.GetFolder());
  // The order is that of MeterFile. The strings left empty are the three pictures, and the device
  // is "\", the root folder, so a new storage meter already has something to measure.
  const Bytes payload = Concat({
      Int32(0), Int32(0), Int32(0), Int32(0), Int32(0),
      Int32(1), Int32(0), WireString(""), WireString(""), WireString("\\"), Int32(2),
      Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
      Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), WireString(""), Int32(1), Byte(0),
  });
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"),
            Concat({Int32(5), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
}

}  // namespace
