/*
 * Produces sounds in the device's format, either by running a parsed WAV image through SDL's
 * converter or by computing the default chime.
 */
#include "sound/device_pcm.h"

#include <SDL2/SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace ce {

std::optional<DevicePcm> ConvertToDevicePcm(const WaveImage& wave) {
  // 8-bit WAV samples are unsigned; other depths are read as signed 16-bit little-endian.
  const SDL_AudioFormat source = wave.format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(wave.format.channels),
                        static_cast<int>(wave.format.rate), AUDIO_S16SYS, kDeviceChannels,
                        kDeviceRate) < 0)
    return std::nullopt;
  // SDL counts bytes in an int and converts in place, in a buffer of len * len_mult bytes. This
  // check keeps that product within an int.
  if (wave.samples.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / cvt.len_mult))
    return std::nullopt;
  cvt.len = static_cast<int>(wave.samples.size());
  std::vector<Uint8> work(static_cast<std::size_t>(cvt.len) * cvt.len_mult);
  if (!wave.samples.empty()) std::memcpy(work.data(), wave.samples.data(), wave.samples.size());
  cvt.buf = work.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  // len_cvt is set by the conversion; when none was needed, the input size is the result size.
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : wave.samples.size();
  // Rounds down to whole stereo frames: 10 bytes are 5 samples, of which 4 are kept. The player
  // relies on this, taking the channel from a sample's parity.
  DevicePcm pcm(bytes / sizeof(std::int16_t) / kDeviceChannels * kDeviceChannels);
  std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(std::int16_t));
  return pcm;
}

// The callers share one constant buffer of two tones of 2205 frames, 8820 samples in all.
std::shared_ptr<const DevicePcm> DefaultSound() {
  static const auto sound = [] {
    constexpr int kToneFrames = kDeviceRate / 10;  // two tones of 100 ms each
    constexpr double kFrequencies[] = {880.0, 1320.0};
    constexpr double kAmplitude = 12000.0;
    auto pcm = std::make_shared<DevicePcm>();
    pcm->reserve(2 * kToneFrames * kDeviceChannels);
    for (double frequency : kFrequencies) {
      for (int frame = 0; frame < kToneFrames; ++frame) {
        // A short fade at both ends keeps the tone from clicking.
        const double fade = std::min({1.0, frame / 200.0, (kToneFrames - frame) / 200.0});
        // The frame count restarts with each tone, so the sine begins at zero both times.
        const double phase = 2.0 * std::numbers::pi * frequency * frame / kDeviceRate;
        const auto sample = static_cast<std::int16_t>(kAmplitude * fade * std::sin(phase));
        // Pushed twice, once for the left and once for the right channel.
        pcm->push_back(sample);
        pcm->push_back(sample);
      }
    }
    return std::shared_ptr<const DevicePcm>(std::move(pcm));
  }();
  return sound;
}

}  // namespace ce
