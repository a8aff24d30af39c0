#include "sound/sound_player.h"

#include <algorithm>

#include "kernel/sync/platform_thread.h"
#include "sound/wave_volume.h"

namespace ce {

SoundPlayer& SoundPlayer::Instance() {
  // Never destroyed: the closing thread and SDL's audio thread may outlive static destructors.
  static auto* player = new SoundPlayer;
  return *player;
}

bool SoundPlayer::Play(std::shared_ptr<const DevicePcm> sound, bool loop, bool wait) {
  RefreshPlaybackVolume();
  std::uint64_t id = 0;
  {
    std::lock_guard device_lock(device_mutex_);
    {
      std::lock_guard lock(state_mutex_);
      sound_ = std::move(sound);
      position_ = 0;
      loop_ = loop && !sound_->empty();
      id = ++sound_id_;
      changed_.notify_all();
    }
    if (!output_) {
      output_ = AudioOutput::Open(&SoundPlayer::FillThunk, this);
      if (!output_) {
        Stop();
        return false;
      }
      std::lock_guard lock(state_mutex_);
      output_open_ = true;
    }
    if (!closer_.joinable()) closer_ = std::thread([this] { CloseWhenIdle(); });
  }
  if (wait) {
    // Played out means also closed, so that the whole sound has reached the output.
    std::unique_lock lock(state_mutex_);
    changed_.wait(lock, [&] { return sound_id_ != id || (!sound_ && !output_open_); });
  }
  return true;
}

void SoundPlayer::Stop() {
  std::lock_guard lock(state_mutex_);
  sound_.reset();
  changed_.notify_all();
}

bool SoundPlayer::IsPlaying() {
  std::lock_guard lock(state_mutex_);
  return sound_ != nullptr;
}

void SoundPlayer::WaitUntilClosed() {
  std::unique_lock lock(state_mutex_);
  changed_.wait(lock, [&] { return !sound_ && !output_open_; });
}

void SoundPlayer::FillThunk(void* context, std::uint8_t* stream, int bytes) {
  static_cast<SoundPlayer*>(context)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                           static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

void SoundPlayer::Fill(std::int16_t* out, std::size_t samples) {
  // SDL's audio thread plays for the platform: it is named as one of the platform's threads.
  thread_local const bool named = (NamePlatformThread("audio"), true);
  (void)named;
  const std::uint32_t volume = PlaybackVolume();
  const std::int32_t scale[kDeviceChannels] = {static_cast<std::int32_t>(volume & 0xFFFF),
                                               static_cast<std::int32_t>(volume >> 16)};
  std::lock_guard lock(state_mutex_);
  std::size_t written = 0;
  while (sound_ && written < samples) {
    const DevicePcm& pcm = *sound_;
    const std::size_t count = std::min(samples - written, pcm.size() - position_);
    for (std::size_t i = 0; i < count; ++i) {
      // Stereo frames start at even positions, so the channel is the sample's parity.
      const std::size_t at = position_ + i;
      out[written + i] = static_cast<std::int16_t>(pcm[at] * scale[at % kDeviceChannels] / 0xFFFF);
    }
    written += count;
    position_ += count;
    if (position_ >= pcm.size()) {
      if (loop_) {
        position_ = 0;
      } else {
        sound_.reset();
        changed_.notify_all();
      }
    }
  }
  std::fill(out + written, out + samples, std::int16_t{0});
}

void SoundPlayer::CloseWhenIdle() {
  NamePlatformThread("sound");
  for (;;) {
    {
      std::unique_lock lock(state_mutex_);
      changed_.wait(lock, [&] { return !sound_ && output_open_; });
    }
    // Holding the device lock keeps a new sound from opening a second device while this one
    // closes. Closing joins SDL's audio thread, which takes state_mutex_ only.
    std::lock_guard device_lock(device_mutex_);
    {
      std::lock_guard lock(state_mutex_);
      if (sound_) continue;
    }
    output_.reset();
    std::lock_guard lock(state_mutex_);
    output_open_ = false;
    changed_.notify_all();
  }
}

}  // namespace ce
