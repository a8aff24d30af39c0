/*
 * These tests run the sound settings against the real registry and check each result through a
 * separate registry wrapper. The fixture rebuilds the keys before each test, with normal mode and
 * a known ring tone. From there the tests cover plain reads and writes, the swap of the ring tone
 * on a change of mode, missing keys, and the ringer's volume steps.
 */
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "foundation/registry/registry.h"
#include "foundation/sound/sound_settings.h"

namespace {

// Opens an existing key of the settings, or fails the test.
class Key {
 public:
  // Without `create` a missing key stays missing, which lets a test use opened() to prove that a
  // setter made no key.
  explicit Key(const WCHAR* path, bool create = false) { opened_ = registry_.Open(path, create); }
  bool opened() const { return opened_; }
  std::u16string Text(const WCHAR* name) {
    std::u16string text;
    // The default text tells a missing value from one that is stored but empty.
    registry_.ReadStringDef(name, text, u"<missing>");
    return text;
  }
  DWORD Number(const WCHAR* name) {
    int value = 0;
    // A missing number reads as 0xFFFFFFFF after the cast, so it cannot pass for a stored 0.
    registry_.ReadDWORDDef(name, value, -1);
    return static_cast<DWORD>(value);
  }
  void SetText(const WCHAR* name, const WCHAR* text) { registry_.WriteStringZ(name, text); }
  void SetNumber(const WCHAR* name, DWORD value) { registry_.WriteDWORD(name, static_cast<int>(value)); }

 private:
  CRegistry registry_;
  bool opened_ = false;
};

class SoundSettingsTest : public ::testing::Test {
 protected:
  // The keys that a device has from its maker, and a ring tone of the user's.
  void SetUp() override {
    // Starting from mode 0 makes a later switch to vibrate or silent count as a change; an equal
    // mode would leave the tone untouched.
    Key(kShellOverridesKey, true).SetNumber(u"Mode", 0);
    Key(kVolumeKey, true);
    Key(kRingCategoryKey, true);
    // Deleting the whole key also removes a "SavedSound" left by an earlier test, which creating
    // the key alone would keep.
    RegDeleteKey(HKEY_CURRENT_USER, kRingToneKey);
    Key tone(kRingToneKey, true);
    tone.SetText(u"Sound", u"\\Windows\\Ring.wav");
  }
};

TEST_F(SoundSettingsTest, ReadersAnswerTheStoredValues) {
  Key overrides(kShellOverridesKey);
  overrides.SetNumber(u"Mode", 2);
  overrides.SetNumber(u"SavedVolume", 0x11112222);
  overrides.SetNumber(u"SavedRingerVolume", 0x33334444);
  Key volume(kVolumeKey);
  // Values with the top bit set check that the trip through int and back to DWORD loses nothing.
  volume.SetNumber(u"Volume", 0xAAAABBBB);
  volume.SetNumber(u"Ringer", 0xFFFFFFFF);
  EXPECT_EQ(GetSoundMode(), 2);
  EXPECT_EQ(GetSavedVolume(), 0x11112222u);
  EXPECT_EQ(GetSavedRingerVolume(), 0x33334444u);
  EXPECT_EQ(GetSystemVolume(), 0xAAAABBBBu);
  EXPECT_EQ(GetRingerVolume(), 0xFFFFFFFFu);
}

TEST_F(SoundSettingsTest, WritersStoreTheirValues) {
  SetSavedVolume(0x01020304);
  SetSavedRingerVolume(0x05060708);
  SetSystemVolume(0x0A0B0C0D);
  EXPECT_EQ(Key(kShellOverridesKey).Number(u"SavedVolume"), 0x01020304u);
  EXPECT_EQ(Key(kShellOverridesKey).Number(u"SavedRingerVolume"), 0x05060708u);
  EXPECT_EQ(Key(kVolumeKey).Number(u"Volume"), 0x0A0B0C0Du);
  EXPECT_EQ(GetSystemVolume(), 0x0A0B0C0Du);
}

TEST_F(SoundSettingsTest, MissingValuesReadAsZero) {
  ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, kShellOverridesKey), ERROR_SUCCESS);
  // The result is not asserted here, unlike the deletion above; the reads below expect 0 either
  // way.
  RegDeleteKey(HKEY_CURRENT_USER, kVolumeKey);
  EXPECT_EQ(GetSoundMode(), 0);
  EXPECT_EQ(GetSavedVolume(), 0u);
  EXPECT_EQ(GetSavedRingerVolume(), 0u);
  EXPECT_EQ(GetSystemVolume(), 0u);
  EXPECT_EQ(GetRingerVolume(), 0u);
  // Writers do not make the keys.
  SetSavedVolume(5);
  SetSystemVolume(5);
  EXPECT_FALSE(Key(kShellOverridesKey).opened());
  EXPECT_FALSE(Key(kVolumeKey).opened());
}

TEST_F(SoundSettingsTest, VibrateAndBackKeepsTheUsersRingTone) {
  SetSoundMode(kSoundModeVibrate);
  EXPECT_EQ(GetSoundMode(), 1);
  Key tone(kRingToneKey);
  EXPECT_EQ(tone.Text(u"Sound"), u"*vibrate*");
  EXPECT_EQ(tone.Text(u"SavedSound"), u"\\Windows\\Ring.wav");
  // Normal mode copies "SavedSound" back into "Sound", so the tone must survive the round trip
  // unchanged.
  SetSoundMode(kSoundModeNormal);
  EXPECT_EQ(GetSoundMode(), 0);
  EXPECT_EQ(tone.Text(u"Sound"), u"\\Windows\\Ring.wav");
}

TEST_F(SoundSettingsTest, VibrateToSilentKeepsTheSavedToneNotTheMarker) {
  SetSoundMode(kSoundModeVibrate);
  // "Sound" now holds "*vibrate*". Its leading asterisk keeps it out of "SavedSound", otherwise
  // normal mode would later restore the marker as if it were a tone.
  SetSoundMode(kSoundModeSilent);
  Key tone(kRingToneKey);
  EXPECT_EQ(tone.Text(u"Sound"), u"*none*");
  EXPECT_EQ(tone.Text(u"SavedSound"), u"\\Windows\\Ring.wav");
  SetSoundMode(kSoundModeNormal);
  EXPECT_EQ(tone.Text(u"Sound"), u"\\Windows\\Ring.wav");
}

TEST_F(SoundSettingsTest, TheSameModeAgainLeavesTheRingToneAlone) {
  SetSoundMode(kSoundModeVibrate);
  Key tone(kRingToneKey);
  // This text stands in for a change made by someone else; a second swap would overwrite it with
  // the marker.
  tone.SetText(u"Sound", u"changed meanwhile");
  SetSoundMode(kSoundModeVibrate);
  EXPECT_EQ(GetSoundMode(), 1);
  EXPECT_EQ(tone.Text(u"Sound"), u"changed meanwhile");
  EXPECT_EQ(tone.Text(u"SavedSound"), u"\\Windows\\Ring.wav");
}

TEST_F(SoundSettingsTest, NormalWithoutASavedToneWritesAnEmptyOne) {
  // Setting the number directly goes past SetSoundMode, so no tone has been saved. The switch to
  // normal then reads an empty "SavedSound" and writes that.
  Key(kShellOverridesKey).SetNumber(u"Mode", 2);
  SetSoundMode(kSoundModeNormal);
  EXPECT_EQ(Key(kRingToneKey).Text(u"Sound"), u"");
}

TEST_F(SoundSettingsTest, AnEmptyToneIsNotSaved) {
  Key tone(kRingToneKey);
  tone.SetText(u"Sound", u"");
  // The older saved tone has to outlive a switch made while "Sound" is empty.
  tone.SetText(u"SavedSound", u"\\old.wav");
  SetSoundMode(kSoundModeSilent);
  EXPECT_EQ(tone.Text(u"SavedSound"), u"\\old.wav");
  EXPECT_EQ(tone.Text(u"Sound"), u"*none*");
}

TEST_F(SoundSettingsTest, AnUnknownModeClearsTheRingTone) {
  // 5 is neither normal, vibrate nor silent: it is stored as given, and the tone becomes empty
  // with no marker.
  SetSoundMode(5);
  EXPECT_EQ(GetSoundMode(), 5);
  EXPECT_EQ(Key(kRingToneKey).Text(u"Sound"), u"");
}

TEST_F(SoundSettingsTest, WithoutTheOverridesKeyTheOldModeCountsAsNormal) {
  ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, kShellOverridesKey), ERROR_SUCCESS);
  // With no key to read, the replaced mode is taken as 0. Vibrate is 1, so the tone is still
  // swapped although the mode itself is not stored.
  SetSoundMode(kSoundModeVibrate);
  EXPECT_FALSE(Key(kShellOverridesKey).opened());
  EXPECT_EQ(Key(kRingToneKey).Text(u"Sound"), u"*vibrate*");
}

TEST_F(SoundSettingsTest, WithoutTheRingToneKeyOnlyTheModeChanges) {
  ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, kRingToneKey), ERROR_SUCCESS);
  // The mode is written before the ring tone key is opened, so it stays changed when that open
  // fails.
  SetSoundMode(kSoundModeSilent);
  EXPECT_EQ(GetSoundMode(), 2);
  EXPECT_FALSE(Key(kRingToneKey).opened());
}

TEST_F(SoundSettingsTest, RingerVolumeStoresItsStep) {
  struct Case {
    DWORD volume;
    DWORD step;
  };
  // The step is the highest threshold not above the volume. 0xCCCCCCCC meets the fourth exactly,
  // one less falls to 3, and 0x80000000 lies between 0x66666666 and 0x99999999, giving 2.
  for (const Case c : {Case{0xFFFFFFFF, 5}, Case{0xCCCCCCCC, 4}, Case{0xCCCCCCCB, 3}, Case{0x80000000, 2},
                       Case{0x33333333, 1}, Case{0x33333332, 0}, Case{0, 0}}) {
    SetRingerVolume(c.volume);
    EXPECT_EQ(GetRingerVolume(), c.volume);
    EXPECT_EQ(Key(kRingCategoryKey).Number(u"InitVol"), c.step) << std::hex << c.volume;
  }
}

TEST_F(SoundSettingsTest, RingerVolumeWithoutTheCategoryKeyWritesOnlyTheRinger) {
  RegDeleteKey(HKEY_CURRENT_USER, kRingCategoryKey);
  // This volume would be step 2, but "InitVol" has no key to go to; "Ringer" lives under another
  // key and is written first.
  SetRingerVolume(0x66666666);
  EXPECT_EQ(GetRingerVolume(), 0x66666666u);
  EXPECT_FALSE(Key(kRingCategoryKey).opened());
}

}  // namespace
