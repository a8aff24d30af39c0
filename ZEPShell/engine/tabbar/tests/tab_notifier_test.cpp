#include <gtest/gtest.h>

#include <string>

#include "engine/shell/system_event_kind.h"
#include "engine/tabbar/tab_notifier.h"
#include "foundation/registry/registry.h"
#include "foundation/sound/sound_settings.h"

namespace {

void WriteCount(HKEY root, const char16_t* key, const char16_t* value, int count) {
  CRegistry registry;
  registry.root = root;
  ASSERT_TRUE(registry.Open(key, true));
  registry.WriteDWORD(value, count);
}

TEST(TabNotifierTest, CountsComeFromTheMachineFirstThenTheUser) {
  struct Case {
    std::int32_t kind;
    const char16_t* key;
    const char16_t* value;
  };
  for (const Case c : {Case{kTabNotifierUnreadEmail, u"System\\State\\Messages\\TotalEmail\\Unread", u"Count"},
                       Case{kTabNotifierUnreadSms, u"System\\State\\Messages\\SMS\\Unread", u"Count"},
                       Case{kTabNotifierMissedCalls, u"System\\State\\Phone", u"Missed Call Count"},
                       Case{kTabNotifierVoiceMail, u"System\\State\\Messages\\VMail\\Total\\Unread", u"Count"},
                       Case{kTabNotifierUnreadMms, u"System\\State\\Messages\\MMS\\Unread", u"Count"}}) {
    EXPECT_EQ(ReadTabNotifierCount(c.kind), 0) << c.kind;
    WriteCount(HKEY_LOCAL_MACHINE, c.key, c.value, 0);
    WriteCount(HKEY_CURRENT_USER, c.key, c.value, 3);
    EXPECT_EQ(ReadTabNotifierCount(c.kind), 3) << c.kind;
    WriteCount(HKEY_LOCAL_MACHINE, c.key, c.value, 5);
    EXPECT_EQ(ReadTabNotifierCount(c.kind), 5) << c.kind;
    WriteCount(HKEY_LOCAL_MACHINE, c.key, c.value, 0);
    WriteCount(HKEY_CURRENT_USER, c.key, c.value, 0);
  }
}

TEST(TabNotifierTest, VolumesAreShownInPercentOnlyInNormalSoundMode) {
  for (const WCHAR* key : {kShellOverridesKey, kVolumeKey}) {
    CRegistry registry;
    ASSERT_TRUE(registry.Open(key, true));
  }
  SetSoundMode(kSoundModeNormal);
  SetSystemVolume(0x7FFFFFFF);
  SetRingerVolume(0xFFFFFFFF);
  EXPECT_EQ(ReadTabNotifierCount(kTabNotifierVolume), 49);
  EXPECT_EQ(ReadTabNotifierCount(kTabNotifierPhoneVolume), 100);
  SetSoundMode(kSoundModeVibrate);
  EXPECT_EQ(ReadTabNotifierCount(kTabNotifierVolume), 0);
  EXPECT_EQ(ReadTabNotifierCount(kTabNotifierPhoneVolume), 0);
  SetSoundMode(kSoundModeNormal);
}

TEST(TabNotifierTest, UnknownKindsActAsNone) {
  WriteCount(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Missed Call Count", 4);
  for (const std::int32_t kind : {0, 8, 9, -1, 1000}) {
    EXPECT_EQ(ReadTabNotifierCount(kind), 0) << kind;
    EXPECT_EQ(TabNotifierEvent(kind), -1) << kind;
    EXPECT_EQ(std::u16string(TabNotifierName(kind)), u"None");
  }
  EXPECT_EQ(TabNotifierEvent(kTabNotifierMissedCalls), kEventMissedCalls);
  EXPECT_EQ(TabNotifierEvent(kTabNotifierVolume), kEventSystemVolume);
  WriteCount(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Missed Call Count", 0);
}

}  // namespace
