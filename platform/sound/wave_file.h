// Reading a RIFF WAVE image: uncompressed PCM, 8-bit unsigned or 16-bit signed, mono or stereo.
// Every chunk size is checked against the image, so a damaged or hostile file is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ce {

struct WaveFormat {
  std::uint16_t channels = 0;        // 1 or 2
  std::uint32_t rate = 0;            // frames a second
  std::uint16_t bits = 0;            // 8 or 16
};

struct WaveImage {
  WaveFormat format;
  std::span<const std::uint8_t> samples;  // whole frames only, inside the parsed image
};

// The format and the sample bytes of the image's data chunk; nullopt for anything malformed or
// not plain PCM.
std::optional<WaveImage> ParseWave(std::span<const std::uint8_t> image);

}  // namespace ce
