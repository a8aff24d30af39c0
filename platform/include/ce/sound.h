// Sound: playing a WAV file or the device's default sound, and the wave-out volume of device 0,
// which the device keeps in HKEY_CURRENT_USER "ControlPanel\Volume" "Volume".
#pragma once

#include "ce/types.h"

struct HWAVEOUT__ { int unused; };
using HWAVEOUT = HWAVEOUT__*;
using MMRESULT = UINT;

// PlaySound and sndPlaySound flags.
inline constexpr DWORD SND_SYNC = 0x00000000;       // returns once the sound has played
inline constexpr DWORD SND_ASYNC = 0x00000001;      // returns at once
inline constexpr DWORD SND_NODEFAULT = 0x00000002;  // no default sound when the sound is not found
inline constexpr DWORD SND_MEMORY = 0x00000004;
inline constexpr DWORD SND_LOOP = 0x00000008;       // with SND_ASYNC: repeats until stopped
inline constexpr DWORD SND_NOSTOP = 0x00000010;     // fails instead of cutting a playing sound
inline constexpr DWORD SND_NOWAIT = 0x00002000;
inline constexpr DWORD SND_ALIAS = 0x00010000;      // the name is a system sound ("SystemDefault")
inline constexpr DWORD SND_FILENAME = 0x00020000;   // the name is a device path
inline constexpr DWORD SND_PURGE = 0x00000040;      // stops the playing sound

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

extern "C" {
// A NULL name, or SND_PURGE, stops the playing sound. A new sound cuts the one playing.
BOOL PlaySound(LPCWSTR sound, HMODULE module, DWORD flags);
BOOL sndPlaySound(LPCWSTR sound, UINT flags);

// Device 0 is named by a NULL handle (or the device id 0 in its place). The volume word carries
// the left channel in its low 16 bits and the right channel in its high 16 bits.
MMRESULT waveOutGetVolume(HWAVEOUT wave_out, LPDWORD volume);
MMRESULT waveOutSetVolume(HWAVEOUT wave_out, DWORD volume);

// Takes the volume again from the registry after a program wrote it there.
void AudioUpdateFromRegistry();
}
