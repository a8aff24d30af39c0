// One open SDL audio device in the device's format, pulling its samples from a callback. The
// driver is SDL_AUDIODRIVER from the environment when set, else the device setting
// "sound.driver", else "dummy" (a device has no speaker of the host by default).
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>

namespace ce {

class AudioOutput {
 public:
  // Fills `bytes` of the stream on SDL's audio thread.
  using Fill = void (*)(void* context, std::uint8_t* stream, int bytes);

  // Starts the audio subsystem (once per process) and opens the device, playing at once; null
  // when there is no audio device.
  static std::unique_ptr<AudioOutput> Open(Fill fill, void* context);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  explicit AudioOutput(SDL_AudioDeviceID device) : device_(device) {}

  SDL_AudioDeviceID device_;
};

}  // namespace ce
