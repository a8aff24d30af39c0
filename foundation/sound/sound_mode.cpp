// Changing the sound mode swaps the ring tone: vibrate and silent replace it with a marker
// ("*vibrate*", "*none*") and keep the user's tone aside until normal mode puts it back.
#include <string>

#include "foundation/handles/unique_handle.h"
#include "foundation/sound/setting_value.h"
#include "foundation/sound/sound_settings.h"

namespace {

constexpr DWORD kToneUnits = 260;

// Writes "Mode" and answers the mode it replaced (0 when there was none, or no key).
int ExchangeMode(int mode) {
  const foundation::UniqueKey key = foundation::OpenKey(HKEY_CURRENT_USER, kShellOverridesKey);
  if (!key) return kSoundModeNormal;
  DWORD old_mode = 0;
  DWORD size = sizeof(old_mode);
  if (RegQueryValueEx(key.get(), u"Mode", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_mode), &size) !=
      ERROR_SUCCESS)
    old_mode = 0;
  const DWORD stored = static_cast<DWORD>(mode);
  RegSetValueEx(key.get(), u"Mode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof(stored));
  RegFlushKey(key.get());
  return static_cast<int>(old_mode);
}

}  // namespace

void SetSoundMode(int mode) {
  if (ExchangeMode(mode) == mode) return;
  const foundation::UniqueKey key = foundation::OpenKey(HKEY_CURRENT_USER, kRingToneKey);
  if (!key) return;
  if (mode == kSoundModeNormal) {
    foundation::WriteSettingText(key.get(), u"Sound", foundation::ReadSettingText(key.get(), u"SavedSound", kToneUnits));
  } else if (mode == kSoundModeVibrate || mode == kSoundModeSilent) {
    const std::u16string tone = foundation::ReadSettingText(key.get(), u"Sound", kToneUnits);
    // A marker is no tone of the user's: keep the one saved before it.
    if (!tone.empty() && tone.front() != u'*') foundation::WriteSettingText(key.get(), u"SavedSound", tone);
    foundation::WriteSettingText(key.get(), u"Sound", mode == kSoundModeVibrate ? u"*vibrate*" : u"*none*");
  } else {
    foundation::WriteSettingText(key.get(), u"Sound", u"");
  }
  RegFlushKey(key.get());
}
