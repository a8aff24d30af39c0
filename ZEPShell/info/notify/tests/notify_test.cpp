#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "foundation/files/file_system.h"
#include "foundation/surfaces/surface.h"
#include "foundation/sound/sound_settings.h"
#include "info/info_item_types.h"
#include "info/notify/notifier_count.h"
#include "info/notify/notify.h"
#include "info/notify/notify_dlg.h"
#include "info/pim/pim_listeners.h"
#include "info/notify/tests/recording_host.h"

namespace {

using namespace status_items_tests;

constexpr char16_t kEmailKey[] = u"System\\State\\Messages\\TotalEmail\\Unread";
constexpr char16_t kVoiceKey[] = u"System\\State\\Messages\\VMail\\Total\\Unread";
constexpr char16_t kPhoneKey[] = u"System\\State\\Phone";
constexpr char16_t kOtherKey[] = u"System\\State\\Messages\\OtherEmail\\Unread";
constexpr char16_t kSyncKey[] = u"System\\State\\Messages\\Sync\\Unread";

NotifierSource Of(int kind, int root = 0, std::u16string key = {}, std::u16string value = {}) {
  return NotifierSource{kind, root, std::move(key), std::move(value)};
}

// A notifier's ".item" file field by field: the base rect and z-order, then the notifier's fields
// in their file order. Its 24 x 20 background decides its size.
Bytes NotifyFile(std::uint32_t kind, std::uint32_t showMode) {
  const Bytes payload = Concat({
      Int32(30), Int32(40), Int32(54), Int32(60), Int32(2),
      Int32(kind),
      WireString("\\Pictures\\badge.bmp"),
      Int32(7), Int32(1), Int32(0xFFFF00), Int32(0x000040), WireString("Verdana"),  // font
      Int32(showMode),
      Int32(3), Int32(0xFFFFFFFE),                                                  // text offsets
      Int32(2),                                                                      // root index
      WireString("System\\State\\Phone"),
      WireString("Missed Call Count"),
  });
  return Concat({Int32(7), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class NotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ImagingReady());
    RegisterInfoItemTypes(ItemTypes());
    PutFile(u"\\Pictures\\badge.bmp", SolidBitmapFile(24, 20, 0x2040C0));
    DeleteFilesMatching(u"\\Theme\\Page_A\\*.*");
    DeleteFilesMatching(u"\\Theme\\Page_B\\*.*");
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      for (const char16_t* key : {kEmailKey, kVoiceKey, kSyncKey}) RemoveValue(root, key, u"Count");
      RemoveValue(root, kPhoneKey, u"Missed Call Count");
      RemoveValue(root, kOtherKey, u"Text");
    }
    // The device keeps these keys from its maker; the sound settings write only into them.
    PutDword(HKEY_CURRENT_USER, kShellOverridesKey, u"Mode", kSoundModeNormal);
    PutDword(HKEY_CURRENT_USER, kVolumeKey, u"Ringer", 0);
    waveOutSetVolume(nullptr, 0);
  }

  std::unique_ptr<Notify> LoadOnly(RecordingOwner& folder) {
    ItemList items;
    LoadItemsOfFolder(folder.GetFolder(), &folder, false, items);
    if (items.size() != 1) return nullptr;
    return std::unique_ptr<Notify>(dynamic_cast<Notify*>(items.front().release()));
  }

  std::unique_ptr<Notify> Built(int kind, int showMode) {
    auto notify = std::make_unique<Notify>();
    notify->owner = &owner;
    notify->kind = kind;
    notify->showMode = showMode;
    notify->imagePath = u"\\Pictures\\badge.bmp";
    notify->Rebuild();
    return notify;
  }

  RecordingOwner pageA{u"\\Theme\\Page_A"};
  RecordingOwner pageB{u"\\Theme\\Page_B"};
  RecordingOwner owner;
};

TEST_F(NotifyTest, EveryFieldReadsFromItsPlaceAndWritesBackByteForByte) {
  PutDword(HKEY_LOCAL_MACHINE, kPhoneKey, u"Missed Call Count", 4);
  const Bytes golden = NotifyFile(kNotifyCustom, kNeverHide);
  PutFile(u"\\Theme\\Page_A\\0.item", golden);
  const auto notify = LoadOnly(pageA);
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->kind, kNotifyCustom);
  EXPECT_EQ(notify->imagePath, u"\\Pictures\\badge.bmp");
  EXPECT_EQ(notify->font.size, 7);
  EXPECT_EQ(notify->font.textColor, 0xFFFF00u);
  EXPECT_EQ(notify->showMode, kNeverHide);
  EXPECT_EQ(notify->textOffsetX, 3);
  EXPECT_EQ(notify->textOffsetY, -2);
  EXPECT_EQ(notify->rootIndex, 2);
  EXPECT_EQ(notify->key, u"System\\State\\Phone");
  EXPECT_EQ(notify->valueName, u"Missed Call Count");
  // Built once read: sized by its background, counting and watching its value.
  EXPECT_EQ(notify->rect.right - notify->rect.left, 24);
  EXPECT_EQ(notify->rect.bottom - notify->rect.top, 20);
  EXPECT_EQ(notify->count, 4);
  EXPECT_EQ(pageA.host.Values(),
            (std::map<WatchedValue, std::size_t>{{{HKEY_LOCAL_MACHINE, kPhoneKey, u"Missed Call Count"}, 1}}));
  EXPECT_EQ(notify->GetDescription(), u"Custom");

  SaveItemInFolder(*notify, pageB.GetFolder());
  EXPECT_EQ(FileBytes(u"\\Theme\\Page_B\\0.item"), golden);
}

TEST_F(NotifyTest, ANewNotifierHasItsDefaults) {
  const Notify notify;
  EXPECT_EQ(notify.kind, kNotifyUnreadEmail);
  EXPECT_EQ(notify.showMode, kHideWhenZero);
  EXPECT_EQ(std::u16string(notify.font.face), u"Tahoma");
  EXPECT_EQ(notify.font.clearType, 1);
  EXPECT_EQ(notify.font.size, 6);
  EXPECT_EQ(notify.font.textColor, 0xFFFFFFu);
  EXPECT_TRUE(notify.shown);
}

struct CountCase {
  const char* name;
  std::function<void()> seed;
  NotifierSource source;
  std::int32_t expected;
};

TEST_F(NotifyTest, EachKindCountsFromItsSource) {
  const std::vector<CountCase> cases{
      {"machine count", [] { PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", 3); }, Of(kNotifyUnreadEmail), 3},
      {"user count when the machine has none", [] { PutDword(HKEY_CURRENT_USER, kEmailKey, u"Count", 5); },
       Of(kNotifyUnreadEmail), 5},
      {"user count when the machine's is 0",
       [] {
         PutDword(HKEY_LOCAL_MACHINE, kPhoneKey, u"Missed Call Count", 0);
         PutDword(HKEY_CURRENT_USER, kPhoneKey, u"Missed Call Count", 2);
       },
       Of(kNotifyMissedCalls), 2},
      {"negative voice mail counts one", [] { PutDword(HKEY_LOCAL_MACHINE, kVoiceKey, u"Count", 0xFFFFFFFF); },
       Of(kNotifyVoiceMail), 1},
      {"voice mail asks the user only after a machine 0",
       [] {
         PutDword(HKEY_LOCAL_MACHINE, kVoiceKey, u"Count", 2);
         PutDword(HKEY_CURRENT_USER, kVoiceKey, u"Count", 9);
       },
       Of(kNotifyVoiceMail), 2},
      {"volume in normal mode", [] { waveOutSetVolume(nullptr, 0x80000000); }, Of(kNotifyVolume), 50},
      {"volume in vibrate mode", [] {
         waveOutSetVolume(nullptr, 0x80000000);
         SetSoundMode(kSoundModeVibrate);
       },
       Of(kNotifyVolume), 0},
      {"ringer in silent mode", [] { SetRingerVolume(0xFFFFFFFF); SetSoundMode(kSoundModeSilent); },
       Of(kNotifyPhoneVolume), 0},
      {"ringer in normal mode", [] { SetRingerVolume(0xFFFFFFFF); }, Of(kNotifyPhoneVolume), 100},
      {"active tasks", [] { PutDword(HKEY_CURRENT_USER, u"System\\State\\Tasks", u"Active", 6); },
       Of(kNotifyTotalTasks), 6},
      {"custom value", [] { PutDword(HKEY_CURRENT_USER, u"Software\\Counts", u"Mine", 12); },
       Of(kNotifyCustom, 1, u"Software\\Counts", u"Mine"), 12},
      {"custom root outside the table", [] { PutDword(HKEY_CURRENT_USER, u"Software\\Counts", u"Mine", 12); },
       Of(kNotifyCustom, 3, u"Software\\Counts", u"Mine"), 0},
      {"one account's unread",
       [] { PutText(HKEY_LOCAL_MACHINE, kOtherKey, u"Text", u"Work (0)\nHome (4)\nwork (7)"); },
       Of(kNotifyAccountUnread, 0, u"WORK"), 7},
      {"an account found under the user only", [] { PutText(HKEY_CURRENT_USER, kOtherKey, u"Text", u"Home (2)"); },
       Of(kNotifyAccountUnread, 0, u"Home"), 2},
      {"the sync account reads the sync count",
       [] {
         PutDword(HKEY_CURRENT_USER, kSyncKey, u"Count", 8);
         PutText(HKEY_LOCAL_MACHINE, kOtherKey, u"Text", u"Outlook (1)");
       },
       Of(kNotifyAccountUnread, 0, u"OutLook"), 8},
      {"a kind outside the table", [] { PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", 3); }, Of(16), 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.seed();
    EXPECT_EQ(ReadNotifierCount(c.source), c.expected);
  }
}

TEST_F(NotifyTest, ShowAndHideRunOnceEachAsTheCountComesAndGoes) {
  PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", 0);
  const auto notify = Built(kNotifyUnreadEmail, kHideWhenZero);
  EXPECT_FALSE(notify->IsVisible());
  EXPECT_EQ(owner.host.RunEvents(), std::vector<std::u16string>{u"OnHide"});
  owner.host.runs.clear();

  const WatchedValue machine{HKEY_LOCAL_MACHINE, kEmailKey, u"Count"};
  for (const DWORD count : {2u, 2u, 0u, 0u}) {
    PutDword(HKEY_LOCAL_MACHINE, kEmailKey, u"Count", count);
    owner.host.Changed(machine);
  }
  EXPECT_EQ(owner.host.RunEvents(), (std::vector<std::u16string>{u"OnShow", u"OnHide"}));
  ASSERT_FALSE(owner.host.runs.empty());
  EXPECT_EQ(owner.host.runs.front().source, notify.get());
  EXPECT_EQ(owner.host.runs.front().x, notify->rect.left);
  EXPECT_EQ(owner.host.runs.front().y, notify->rect.top);
}

TEST_F(NotifyTest, ShowRulesDecideTheShownState) {
  struct Rule {
    int mode;
    std::int32_t count;
    bool before;
    bool expected;
  };
  for (const Rule& r : {Rule{kNeverHide, 0, false, true}, Rule{kHideWhenZero, 0, true, false},
                        Rule{kHideWhenZero, 1, false, true}, Rule{kShowWhenZero, 0, false, true},
                        Rule{kShowWhenZero, 3, true, false}, Rule{7, 0, true, true}, Rule{7, 5, false, false}}) {
    EXPECT_EQ(ApplyShowRule(r.mode, r.count, r.before), r.expected) << r.mode << " " << r.count;
  }
}

TEST_F(NotifyTest, AHidingFirstCountAtLoadRunsOnHideOnlyAfterTheLoad) {
  PutFile(u"\\Theme\\Page_A\\0.item", NotifyFile(kNotifyUnreadEmail, kHideWhenZero));
  const auto notify = LoadOnly(pageA);
  ASSERT_NE(notify, nullptr);
  EXPECT_FALSE(notify->IsVisible());
  EXPECT_TRUE(pageA.host.runs.empty());
  pageA.host.RunQueued();
  EXPECT_EQ(pageA.host.RunEvents(), std::vector<std::u16string>{u"OnHide"});
}

TEST_F(NotifyTest, AnEventQueuedAtLoadIsDroppedWithItsNotifier) {
  PutFile(u"\\Theme\\Page_A\\0.item", NotifyFile(kNotifyUnreadEmail, kHideWhenZero));
  LoadOnly(pageA).reset();
  pageA.host.RunQueued();
  EXPECT_TRUE(pageA.host.runs.empty());
}

TEST_F(NotifyTest, EachKindWatchesItsValuesAndTwoRebuildsKeepOneSet) {
  const std::map<int, std::size_t> watches{{kNotifyUnreadEmail, 2}, {kNotifyMissedCalls, 2}, {kNotifyVolume, 1},
                                           {kNotifyPhoneVolume, 1}, {kNotifyUnreadMms, 2},   {kNotifyCustom, 1},
                                           {kNotifyAccountUnread, 4}, {kNotifyTotalTasks, 0}, {16, 0}};
  for (const auto& [kind, count] : watches) {
    SCOPED_TRACE(kind);
    auto notify = Built(kind, kNeverHide);
    notify->rootIndex = 1;
    notify->key = u"Software\\Counts";
    notify->valueName = u"Mine";
    notify->Rebuild();
    notify->Rebuild();
    std::size_t total = 0;
    for (const auto& entry : owner.host.Values()) total += entry.second;
    EXPECT_EQ(total, count);
    EXPECT_EQ(notify->count, 0);
    notify.reset();
    EXPECT_TRUE(owner.host.Values().empty());
  }
}

TEST_F(NotifyTest, PimListenersEndWithRebuildsAndWithTheNotifier) {
  for (const auto& [kind, listeners] : std::map<int, std::size_t>{{kNotifyTotalTasks, 1}, {kNotifyTasksDueWithOverdue, 2}}) {
    SCOPED_TRACE(kind);
    auto notify = Built(kind, kNeverHide);
    notify->Rebuild();
    EXPECT_EQ(notify->PimListenerCount(), listeners);
    owner.host.invalidated.clear();
    CallAllPimListeners();
    // Each registered listener updates once, and each update repaints once.
    EXPECT_EQ(owner.host.invalidated.size(), listeners);
    notify.reset();
    owner.host.invalidated.clear();
    CallAllPimListeners();
    EXPECT_TRUE(owner.host.invalidated.empty());
  }
}

TEST_F(NotifyTest, TheDialogRefusesWhatTheNotifierCannotUse) {
  const std::u16string image = u"\\Pictures\\badge.bmp";
  const std::u16string good = u"HKEY_LOCAL_MACHINE\\System\\State\\Phone\\Missed Call Count";
  EXPECT_EQ(std::u16string(NotifyDlgError(kNotifyUnreadEmail, u"", good)), u"You must specify a background image");
  EXPECT_EQ(std::u16string(NotifyDlgError(kNotifyCustom, image, u"HKLM\\System\\X")),
            u"You must specify a valid registry base key");
  EXPECT_EQ(std::u16string(NotifyDlgError(kNotifyCustom, image, u"HKEY_LOCAL_MACHINE\\Count")),
            u"You must specify a value to watch");
  EXPECT_EQ(NotifyDlgError(kNotifyCustom, image, good), nullptr);
  // Only the custom kind reads the registry row.
  EXPECT_EQ(NotifyDlgError(kNotifyUnreadEmail, image, u"HKLM"), nullptr);
}

TEST_F(NotifyTest, AKindOutsideTheTableRegistersNothingAndDescribesItselfAsEmpty) {
  PutFile(u"\\Theme\\Page_A\\0.item", NotifyFile(16, kNeverHide));
  const auto notify = LoadOnly(pageA);
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(notify->count, 0);
  EXPECT_TRUE(pageA.host.Values().empty());
  EXPECT_EQ(notify->PimListenerCount(), 0u);
  EXPECT_EQ(notify->GetDescription(), u"");
}

}  // namespace

namespace {

// The box of the white pixels in `area`: the number, drawn white over a dark page and badge.
RECT NumberBox(const Surface& surface, const RECT& area) {
  RECT box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = GetPixel(surface.dc, x, y);
      if (GetRValue(c) < 200 || GetGValue(c) < 200 || GetBValue(c) < 200) continue;
      box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                 std::max<LONG>(box.bottom, y + 1)};
    }
  return box;
}

}  // namespace

// The count is drawn centred on the badge and moved by the text offsets, past the badge's edge too.
TEST_F(NotifyTest, TheNumberIsDrawnAtItsOffsetsFromTheBadgesCentre) {
  constexpr COLORREF kPage = RGB(0, 0, 0);
  const auto drawn = [&](int dx, int dy) {
    auto notify = Built(kNotifyCustom, kNeverHide);
    notify->MoveTo(40, 30);
    notify->font.size = 12;
    notify->font.textColor = RGB(255, 255, 255);
    notify->textOffsetX = dx;
    notify->textOffsetY = dy;
    notify->count = 8;
    Surface surface(RECT{0, 0, 120, 100});
    surface.FillRect(surface.rect, kPage);
    notify->Draw(&surface);
    return NumberBox(surface, surface.rect);
  };
  const RECT centred = drawn(0, 0);
  ASSERT_LT(centred.left, centred.right) << "no number drawn";
  // Centred on the 24 x 20 badge at (40, 30) within a pixel.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 52, 1.5);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 40, 2.5);
  for (const auto& [dx, dy] : {std::pair{5, -3}, {-20, 15}}) {
    const RECT moved = drawn(dx, dy);
    EXPECT_EQ(moved.left - centred.left, dx);
    EXPECT_EQ(moved.top - centred.top, dy);
    EXPECT_EQ(moved.right - moved.left, centred.right - centred.left);
  }
}
