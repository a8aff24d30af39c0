// The volumes: the system volume and the ringer volume, and the two saved while the device is in
// vibrate or silent mode.
#include <array>

#include <mmsystem.h>

#include "foundation/sound/setting_value.h"
#include "foundation/sound/sound_settings.h"

namespace {

// "InitVol" steps 0 to 5 on the ringer's scale.
constexpr std::array<DWORD, 6> kRingerSteps = {0x00000000, 0x33333333, 0x66666666,
                                               0x99999999, 0xCCCCCCCC, 0xFFFFFFFF};

DWORD RingerStep(DWORD value) {
  DWORD step = kRingerSteps.size() - 1;
  while (step > 0 && kRingerSteps[step] > value) --step;
  return step;
}

}  // namespace

using foundation::ReadSettingNumber;
using foundation::WriteSettingNumber;

int GetSoundMode() { return static_cast<int>(ReadSettingNumber(kShellOverridesKey, u"Mode")); }
DWORD GetSystemVolume() { return ReadSettingNumber(kVolumeKey, u"Volume"); }
DWORD GetRingerVolume() { return ReadSettingNumber(kVolumeKey, u"Ringer"); }
DWORD GetSavedVolume() { return ReadSettingNumber(kShellOverridesKey, u"SavedVolume"); }
DWORD GetSavedRingerVolume() { return ReadSettingNumber(kShellOverridesKey, u"SavedRingerVolume"); }

void SetSystemVolume(DWORD value) { WriteSettingNumber(kVolumeKey, u"Volume", value, false); }

void SetRingerVolume(DWORD value) {
  WriteSettingNumber(kVolumeKey, u"Ringer", value, true);
  WriteSettingNumber(kRingCategoryKey, u"InitVol", RingerStep(value), true);
  AudioUpdateFromRegistry();
}

void SetSavedVolume(DWORD value) { WriteSettingNumber(kShellOverridesKey, u"SavedVolume", value, true); }

void SetSavedRingerVolume(DWORD value) {
  WriteSettingNumber(kShellOverridesKey, u"SavedRingerVolume", value, true);
}
