// The low-level key hook that turns the volume keys into "QZTVol_Display" for the volume window,
// except during a call, when the phone takes them. Process-wide: one hook at a time.
#pragma once

#include <windows.h>

// HKEY_LOCAL_MACHINE "System\State\Phone" "Status": the bit of a call in progress.
inline constexpr const WCHAR* kPhoneStateKey = u"System\\State\\Phone";
inline constexpr const WCHAR* kPhoneStatusValue = u"Status";
inline constexpr DWORD kPhoneCallInProgress = 0x20000000;
bool CallInProgress();

// Installs the hook when the core library has the three hook calls; false leaves the keys alone.
bool InstallVolumeKeyHook(HMODULE module, UINT displayMessage);
void RemoveVolumeKeyHook();
