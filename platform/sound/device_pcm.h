// Sounds in the one format the device's audio output plays: 16-bit signed stereo at 22050 Hz,
// interleaved left, right.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sound/wave_file.h"

namespace ce {

inline constexpr int kDeviceRate = 22050;
inline constexpr int kDeviceChannels = 2;

using DevicePcm = std::vector<std::int16_t>;

// The image's samples converted to the device's format; nullopt when the conversion fails.
std::optional<DevicePcm> ConvertToDevicePcm(const WaveImage& wave);

// The device's default sound: a short two-tone chime, made once.
std::shared_ptr<const DevicePcm> DefaultSound();

}  // namespace ce
