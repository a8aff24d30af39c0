/*
 * Tests the status icon and its dialog against real picture files, registry values and wave
 * volume, with a recording host in place of the engine. SetUp puts the device into a known quiet
 * state; a test then seeds one state or writes an item file, loads it with LoadOnly and looks at
 * the flags, the shown picture or the host's subscriptions. The dialog tests call its check
 * function and ApplyType directly, without opening a window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "foundation/files/file_system.h"
#include "foundation/sound/sound_settings.h"
#include "info/info_item_types.h"
#include "info/notify/tests/recording_host.h"
#include "info/status/status.h"
#include "info/status/status_dlg.h"

namespace {

using namespace status_items_tests;

constexpr char16_t kEmailKey[] = u"System\\State\\Messages\\TotalEmail\\Unread";
constexpr char16_t kPhoneKey[] = u"System\\State\\Phone";
constexpr char16_t kHardwareKey[] = u"System\\State\\Hardware";
constexpr char16_t kAlarmsKey[] = u"System\\State\\Shell\\Alarms";

// A status icon's ".item" file: the base rect and z-order, then its type and three pictures.
Bytes StatusFile(std::uint32_t type) {
  // The rect is 8,12 to 24,28, which is 16 by 16 like off.bmp. Rebuild therefore computes the same
  // right and bottom edges, and the saved bytes can equal the loaded ones.
  const Bytes payload = Concat({
      Int32(8), Int32(12), Int32(24), Int32(28), Int32(1),
      Int32(type),
      WireString("\\Pictures\\off.bmp"),
      WireString("\\Pictures\\on.bmp"),
      WireString("\\Pictures\\vibrate.bmp"),
  });
  // The header is the item type, 11, and the payload's length in bytes.
  return Concat({Int32(11), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class StatusTest : public ::testing::Test {
 protected:
  // Also called by hand between the cases of one test, so it has to undo whatever a case may have
  // seeded.
  void SetUp() override {
    ASSERT_TRUE(ImagingReady());
    RegisterInfoItemTypes(ItemTypes());
    // The three pictures differ in width, 16, 20 and 12, so a test can tell which one is shown
    // from its width alone.
    PutFile(u"\\Pictures\\off.bmp", SolidBitmapFile(16, 16, 0x101010));
    PutFile(u"\\Pictures\\on.bmp", SolidBitmapFile(20, 18, 0x00C000));
    PutFile(u"\\Pictures\\vibrate.bmp", SolidBitmapFile(12, 10, 0xC000C0));
    DeleteFilesMatching(u"\\Theme\\Page_A\\*.*");
    DeleteFilesMatching(u"\\Theme\\Page_B\\*.*");
    // Counts are read from the machine's key and then the user's, so a leftover under either root
    // could turn an icon on.
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      RemoveValue(root, kEmailKey, u"Count");
      RemoveValue(root, kPhoneKey, u"Missed Call Count");
    }
    RemoveValue(HKEY_LOCAL_MACHINE, kHardwareKey, u"WiFi");
    RemoveValue(HKEY_LOCAL_MACHINE, kHardwareKey, u"Bluetooth");
    RemoveValue(HKEY_CURRENT_USER, kAlarmsKey, u"Next");
    // Normal mode with volume 0 makes a volume icon start off.
    PutDword(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", kSoundModeNormal);
    waveOutSetVolume(nullptr, 0);
  }

  // Returns null unless the folder gave exactly one item; otherwise the caller owns the icon,
  // already taken out of the list.
  std::unique_ptr<Status> LoadOnly(RecordingOwner& folder) {
    ItemList items;
    LoadItemsOfFolder(folder.GetFolder(), &folder, false, items);
    if (items.size() != 1) return nullptr;
    return std::unique_ptr<Status>(dynamic_cast<Status*>(items.front().release()));
  }

  // As fixture members these outlive the icon a test holds in a local, so the host still exists
  // when the icon drops its subscriptions.
  RecordingOwner pageA{u"\\Theme\\Page_A"};
  RecordingOwner pageB{u"\\Theme\\Page_B"};
};

// The volume type is used because it alone uses all three pictures and the watch on "Mode".
TEST_F(StatusTest, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  const Bytes golden = StatusFile(kStatusVolume);
  PutFile(u"\\Theme\\Page_A\\0.item", golden);
  const auto status = LoadOnly(pageA);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->type, kStatusVolume);
  EXPECT_EQ(status->offImagePath, u"\\Pictures\\off.bmp");
  EXPECT_EQ(status->onImagePath, u"\\Pictures\\on.bmp");
  EXPECT_EQ(status->vibrateImagePath, u"\\Pictures\\vibrate.bmp");
  // Sized by the off picture whatever it shows; the volume listens to its event and to "Mode".
  EXPECT_EQ(status->rect.right - status->rect.left, 16);
  EXPECT_EQ(status->rect.bottom - status->rect.top, 16);
  // Event numbers are written as literals here, so a changed number in the engine's list shows up
  // as a failure.
  EXPECT_EQ(pageA.host.Events(), (std::map<int, std::size_t>{{29, 1}}));
  EXPECT_EQ(pageA.host.Values(),
            (std::map<WatchedValue, std::size_t>{{{HKEY_CURRENT_USER, kShellOverridesKey, u"Mode"}, 1}}));
  EXPECT_EQ(status->GetDescription(), u"System Volume");

  SaveItemInFolder(*status, pageB.GetFolder());
  // Comparing whole files catches a field written in another order or width, which checks on
  // single members would miss.
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
}

struct StateCase {
  const char* name;
  int type;
  std::function<void(RecordingHost&)> seed;
  bool on;
};

TEST_F(StatusTest, EachTypeSwitchesOnWithItsState) {
  const std::vector<StateCase> cases{
      {"email under the machine", kStatusUnreadEmail, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", 1); }, true},
      {"email under the user only", kStatusUnreadEmail, [](RecordingHost&) { PutDword(HKEY_CURRENT_USER, kEmailKey, u"Count", 2); }, true},
      {"no email", kStatusUnreadEmail, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", 0); }, false},
      {"missed calls under the user", kStatusMissedCalls,
       [](RecordingHost&) {
         // An explicit 0 under the machine, not just a missing value, must still let the user's
         // count of 1 decide.
         PutDword(HKEY_LOCAL_MACHINE, kPhoneKey, u"Missed Call Count", 0);
         PutDword(HKEY_CURRENT_USER, kPhoneKey, u"Missed Call Count", 1);
       },
       true},
      {"wifi powered", kStatusWifi, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kHardwareKey, u"WiFi", 0x12); }, true},
      {"wifi present but off", kStatusWifi, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kHardwareKey, u"WiFi", 0x11); }, false},
      {"wifi never read", kStatusWifi, [](RecordingHost&) {}, false},
      {"bluetooth powered", kStatusBluetooth, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kHardwareKey, u"Bluetooth", 0x9); }, true},
      {"bluetooth off", kStatusBluetooth, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kHardwareKey, u"Bluetooth", 0x8); }, false},
      {"alarm set", kStatusAlarm, [](RecordingHost&) { PutText(HKEY_CURRENT_USER, kAlarmsKey, u"Next", u"x"); }, true},
      {"no alarm", kStatusAlarm, [](RecordingHost&) {}, false},
      {"volume up", kStatusVolume, [](RecordingHost&) { waveOutSetVolume(nullptr, 0x40004000); }, true},
      {"silent at volume 0", kStatusVolume, [](RecordingHost&) { SetSoundMode(kSoundModeSilent); }, false},
      {"vibrate at volume 0", kStatusVolume, [](RecordingHost&) { SetSoundMode(kSoundModeVibrate); }, true},
      {"network connected", kStatusNetwork, [](RecordingHost& h) { h.connected = true; }, true},
      {"network lost", kStatusNetwork, [](RecordingHost&) {}, false},
      {"notification pending", kStatusNotification, [](RecordingHost& h) { h.pending = true; }, true},
      {"nothing pending", kStatusNotification, [](RecordingHost&) {}, false},
      {"a type outside the table", 11, [](RecordingHost&) { PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", 1); }, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's seed; without it the email count of 1 from the first case would
    // turn "no email" on.
    SetUp();
    RecordingHost host;
    c.seed(host);
    // Reads the state without an icon, so a failure here points at ReadStatusState and not at the
    // subscriptions.
    EXPECT_EQ(ReadStatusState(c.type, host).on, c.on);
  }
}

TEST_F(StatusTest, TheShownPictureFollowsTheStateAndVibrateShowsItsOwn) {
  PutFile(u"\\Theme\\Page_A\\0.item", StatusFile(kStatusVolume));
  const auto status = LoadOnly(pageA);
  ASSERT_NE(status, nullptr);
  // Volume 0 in normal mode gives off, hence the 16 wide off picture.
  EXPECT_FALSE(status->on);
  ASSERT_NE(status->ShownImage(), nullptr);
  EXPECT_EQ(status->ShownImage()->Width(), 16);

  // The mode is set before the change is reported, because the callback carries no value and
  // Update reads the device itself. The volume is still 0, so only the mode can have turned the
  // icon on.
  SetSoundMode(kSoundModeVibrate);
  pageA.host.Changed({HKEY_CURRENT_USER, kShellOverridesKey, u"Mode"});
  EXPECT_TRUE(status->on);
  ASSERT_NE(status->ShownImage(), nullptr);
  EXPECT_EQ(status->ShownImage()->Width(), 12);

  // Here on stays true and only vibrate falls, so the picture goes from the 12 wide one to the 20
  // wide one.
  SetSoundMode(kSoundModeNormal);
  waveOutSetVolume(nullptr, 0x80008000);
  pageA.host.Fire(29);
  ASSERT_NE(status->ShownImage(), nullptr);
  EXPECT_EQ(status->ShownImage()->Width(), 20);
  // The item keeps the off picture's size.
  EXPECT_EQ(status->rect.right - status->rect.left, 16);
}

TEST_F(StatusTest, EachTypeSubscribesToItsEventsAndTwoRebuildsKeepOneSet) {
  // Maps each type to its expected event numbers and how many subscriptions each has. The
  // notification has two events, and 11, just past the table, has none.
  const std::map<int, std::map<int, std::size_t>> events{
      {kStatusNetwork, {{10, 1}}},  {kStatusUnreadEmail, {{23, 1}}}, {kStatusMissedCalls, {{9, 1}}},
      {kStatusVoiceMail, {{28, 1}}}, {kStatusUnreadSms, {{27, 1}}},  {kStatusUnreadMms, {{24, 1}}},
      {kStatusWifi, {{31, 1}}},      {kStatusBluetooth, {{5, 1}}},   {kStatusNotification, {{11, 1}, {17, 1}}},
      {kStatusVolume, {{29, 1}}},    {kStatusAlarm, {{1, 1}}},       {11, {}}};
  for (const auto& [type, expected] : events) {
    SCOPED_TRACE(type);
    // Each pass overwrites the same file, so the folder holds one item and LoadOnly accepts it.
    PutFile(u"\\Theme\\Page_A\\0.item", StatusFile(static_cast<std::uint32_t>(type)));
    auto status = LoadOnly(pageA);
    ASSERT_NE(status, nullptr);
    // Two more rebuilds on the loaded icon would raise the counts above 1 if Rebuild did not
    // release its old subscriptions.
    status->Rebuild();
    status->Rebuild();
    EXPECT_EQ(pageA.host.Events(), expected);
    EXPECT_EQ(pageA.host.Values().size(), type == kStatusVolume ? 1u : 0u);
    // Destroying the icon must end its subscriptions, since their callbacks hold a pointer to it;
    // the empty host also gives the next type a clean start.
    status.reset();
    EXPECT_TRUE(pageA.host.Events().empty());
    EXPECT_TRUE(pageA.host.Values().empty());
  }
}

TEST_F(StatusTest, ATypeOutsideTheTableHasNoNameAndNoLabels) {
  // 11 is the first number past the table and -1 the nearest below it, so both bounds are tried.
  EXPECT_EQ(StatusTypeOf(11).name, u"");
  EXPECT_EQ(StatusTypeOf(-1).offLabel, u"");
  EXPECT_EQ(StatusTypeOf(kStatusNotification).onLabel, u"Pending Notification:");
}

// One picture is missing at a time, so each message shows which check refused. The alarm passes
// with no vibrate path, which only the volume requires.
TEST_F(StatusTest, MissingPicturesAreNamedByTheTypesLabels) {
  EXPECT_EQ(StatusDlgError(kStatusNetwork, u"\\none.bmp", u"\\Pictures\\on.bmp", u""),
            u"You must specify a \"disconnected\" image");
  EXPECT_EQ(StatusDlgError(kStatusWifi, u"\\Pictures\\off.bmp", u"\\none.bmp", u""),
            u"You must specify a \"wifi on\" image");
  EXPECT_EQ(StatusDlgError(kStatusVolume, u"\\Pictures\\off.bmp", u"\\Pictures\\on.bmp", u""),
            u"You must specify a vibrate image");
  EXPECT_EQ(StatusDlgError(kStatusVolume, u"\\Pictures\\off.bmp", u"\\Pictures\\on.bmp", u"\\v.bmp"), u"");
  EXPECT_EQ(StatusDlgError(kStatusAlarm, u"\\Pictures\\off.bmp", u"\\Pictures\\on.bmp", u""), u"");
}

TEST_F(StatusTest, TheVibrateRowComesWithTheVolumeAndKeepsItsTextWhileAway) {
  StatusDlg dialog;
  // ApplyType is called after each choice because setting the choice in code does not stand for a
  // user's pick, which is what OnCommand reacts to.
  dialog.SetChoiceIndex(kStatusTypeRow, kStatusVolume);
  dialog.ApplyType();
  ASSERT_TRUE(dialog.HasRow(kStatusVibrateRow));
  dialog.SetText(kStatusVibrateRow, u"\\Pictures\\vibrate.bmp");

  // WiFi stands for any type without a vibrate picture; the row goes and its text moves to
  // rememberedVibratePath.
  dialog.SetChoiceIndex(kStatusTypeRow, kStatusWifi);
  dialog.ApplyType();
  EXPECT_FALSE(dialog.HasRow(kStatusVibrateRow));

  dialog.SetChoiceIndex(kStatusTypeRow, kStatusVolume);
  dialog.ApplyType();
  ASSERT_TRUE(dialog.HasRow(kStatusVibrateRow));
  // The row is a new one, so this text can only have come back through the remembered path.
  EXPECT_EQ(dialog.GetText(kStatusVibrateRow), u"\\Pictures\\vibrate.bmp");
}

}  // namespace
