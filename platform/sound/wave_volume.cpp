/*
 * Holds the volume in the registry and in an atomic copy for this process. Reading the device
 * volume goes to the registry alone, writing touches both, and refreshing carries the registry's
 * value into the copy. Relaxed ordering is enough because the copy is one number that guards no
 * other data.
 */
#include "sound/wave_volume.h"

#include <atomic>

#include "ce/registry.h"
#include "ce/registry_broker.h"

namespace ce {
namespace {

constexpr char16_t kVolumeKey[] = u"ControlPanel\\Volume";
constexpr char16_t kVolumeValue[] = u"Volume";

std::atomic<std::uint32_t> g_playback_volume{kFullVolume};

}  // namespace

std::uint32_t ReadDeviceVolume() {
  DWORD volume = 0;
  if (FAILED(RegistryGetDWORD(HKEY_CURRENT_USER, kVolumeKey, kVolumeValue, &volume)))
    return kFullVolume;
  return volume;
}

bool WriteDeviceVolume(std::uint32_t volume) {
  // The copy is set first, so it holds the new volume even when the registry write fails and false
  // is returned.
  g_playback_volume.store(volume, std::memory_order_relaxed);
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kVolumeKey, 0, nullptr, 0, 0, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const DWORD value = volume;
  const LONG result = RegSetValueEx(key, kVolumeValue, 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

std::uint32_t RefreshPlaybackVolume() {
  const std::uint32_t volume = ReadDeviceVolume();
  g_playback_volume.store(volume, std::memory_order_relaxed);
  return volume;
}

std::uint32_t PlaybackVolume() { return g_playback_volume.load(std::memory_order_relaxed); }

}  // namespace ce
