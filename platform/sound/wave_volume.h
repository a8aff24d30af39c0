// The wave-out volume of device 0. The device keeps it in HKEY_CURRENT_USER "ControlPanel\Volume"
// "Volume" (left channel in the low 16 bits, right in the high 16 bits), so every process reads
// the same volume; playback scales by this process's copy, taken when a sound starts and when a
// program asks for the registry to be read again.
#pragma once

#include <cstdint>

namespace ce {

inline constexpr std::uint32_t kFullVolume = 0xFFFFFFFF;

// The device's volume as the registry holds it (full volume when the value is missing).
std::uint32_t ReadDeviceVolume();
// Writes the registry value and this process's copy; false when the registry cannot be written.
bool WriteDeviceVolume(std::uint32_t volume);
// Takes the registry's value into this process's copy and returns it.
std::uint32_t RefreshPlaybackVolume();
// The copy that scales what plays (read on the audio thread).
std::uint32_t PlaybackVolume();

}  // namespace ce
