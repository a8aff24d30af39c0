/*
 * Opens an SDL playback device that pulls samples from the caller's callback, and closes it when
 * the object is destroyed. Open first starts SDL's audio subsystem, then opens the device and
 * unpauses it.
 */
#include "sound/audio_output.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "kernel/device/device_settings.h"
#include "sound/device_pcm.h"

namespace ce {
namespace {

// At 22050 Hz one buffer of 512 frames lasts about 23 ms.
constexpr Uint16 kBufferFrames = 512;

bool StartAudio() {
  // The first result is kept, so a failed start is not tried again.
  static const bool started = [] {
    if (!std::getenv("SDL_AUDIODRIVER")) {
      const std::string driver = GetDeviceSetting("sound.driver", "dummy");
      SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    }
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }();
  return started;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(Fill fill, void* context) {
  if (!StartAudio()) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kDeviceChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = fill;
  wanted.userdata = context;
  // No changes allowed: SDL converts to whatever the host device wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) return nullptr;
  // SDL opens devices paused. From here the callback may run, even before Open returns, so
  // `context` must be ready by then.
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<AudioOutput>(new AudioOutput(device));
}

// Closing waits for SDL's audio thread, so the caller must not hold a lock that the callback
// takes.
AudioOutput::~AudioOutput() { SDL_CloseAudioDevice(device_); }

}  // namespace ce
