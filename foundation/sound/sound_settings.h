// The platform's volume and sound-mode settings under HKEY_CURRENT_USER. Every call opens and
// closes its key; none creates a missing key (a writer then writes nothing).
#pragma once

#include <windows.h>

inline constexpr const WCHAR* kShellOverridesKey = u"ControlPanel\\Notifications\\ShellOverrides";
inline constexpr const WCHAR* kVolumeKey = u"ControlPanel\\Volume";
inline constexpr const WCHAR* kRingCategoryKey = u"ControlPanel\\SoundCategories\\Ring";
inline constexpr const WCHAR* kRingToneKey = u"ControlPanel\\Sounds\\RingTone0";

// Sound modes ("Mode").
inline constexpr int kSoundModeNormal = 0;
inline constexpr int kSoundModeVibrate = 1;
inline constexpr int kSoundModeSilent = 2;

// Each reader answers 0 when the key or the value is missing.
int GetSoundMode();
DWORD GetSystemVolume();
DWORD GetRingerVolume();
DWORD GetSavedVolume();
DWORD GetSavedRingerVolume();

// Writes "Mode"; on a change of mode, saves or restores the ring tone: vibrate and silent put
// "*vibrate*" and "*none*" in its place and keep the user's tone in "SavedSound".
void SetSoundMode(int mode);
void SetSystemVolume(DWORD value);
// Writes "Ringer" and its step 0 to 5 ("InitVol"), then has the audio take the registry again.
void SetRingerVolume(DWORD value);
void SetSavedVolume(DWORD value);
void SetSavedRingerVolume(DWORD value);
