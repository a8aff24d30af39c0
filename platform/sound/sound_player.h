// The process's sound player: one sound at a time, a new one cutting the one playing. The audio
// device is open only while a sound plays; a small thread closes it when the sound has ended, so
// an idle process keeps no audio thread running.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/audio_output.h"
#include "sound/device_pcm.h"

namespace ce {

class SoundPlayer {
 public:
  static SoundPlayer& Instance();

  // Starts the sound (looping until stopped when `loop`); with `wait`, returns once it has been
  // played out or was cut. False when no audio device opens.
  bool Play(std::shared_ptr<const DevicePcm> sound, bool loop, bool wait);
  void Stop();
  bool IsPlaying();
  // Returns once nothing plays and the audio device is closed.
  void WaitUntilClosed();

 private:
  SoundPlayer() = default;
  static void FillThunk(void* context, std::uint8_t* stream, int bytes);
  void Fill(std::int16_t* out, std::size_t samples);
  void CloseWhenIdle();

  // Guards the device's opening and closing; taken before state_mutex_, never by the audio
  // thread (closing waits for that thread while holding it).
  std::mutex device_mutex_;
  std::unique_ptr<AudioOutput> output_;
  std::thread closer_;

  // What plays, shared with the audio thread.
  std::mutex state_mutex_;
  std::condition_variable changed_;
  std::shared_ptr<const DevicePcm> sound_;
  std::size_t position_ = 0;
  bool loop_ = false;
  std::uint64_t sound_id_ = 0;
  bool output_open_ = false;
};

}  // namespace ce
