// Where a sound comes from: a WAV file on the device, or one of the device's named system sounds.
#pragma once

#include <memory>
#include <string_view>

#include "sound/device_pcm.h"

namespace ce {

// The file's sound in the device's format; null (last error set) when the path does not map, the
// file cannot be read or is not a WAV file the device plays.
std::shared_ptr<const DevicePcm> LoadWaveFile(std::u16string_view device_path);

// The sound of a system sound's name ("SystemDefault", "SystemAsterisk", ...): every one of them
// is the default sound on this device. Null for a name that is not a system sound.
std::shared_ptr<const DevicePcm> SystemSound(std::u16string_view alias);

}  // namespace ce
