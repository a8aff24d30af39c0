// PlaySound and sndPlaySound: a WAV file on the device or a system sound, played on the process's
// sound player, each logged to the device log.
#include <string>

#include "ce/errors.h"
#include "ce/sound.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "sound/sound_player.h"
#include "sound/sound_source.h"

namespace {

struct Request {
  std::shared_ptr<const ce::DevicePcm> sound;
  std::string described;  // for the device log
};

// The sound the name stands for. Without SND_ALIAS or SND_FILENAME a name is a system sound's
// when it is one, else a file's.
Request Resolve(std::u16string_view name, DWORD flags) {
  const bool alias = (flags & SND_ALIAS) != 0;
  const bool file = (flags & SND_FILENAME) != 0;
  if (!file) {
    if (auto sound = ce::SystemSound(name)) return {std::move(sound), "alias " + ce::WideToUtf8(name)};
    if (alias) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return {};
    }
  }
  return {ce::LoadWaveFile(name), ce::WideToUtf8(name)};
}

}  // namespace

extern "C" BOOL PlaySound(LPCWSTR sound, HMODULE, DWORD flags) {
  auto& player = ce::SoundPlayer::Instance();
  if (!sound || (flags & SND_PURGE)) {
    player.Stop();
    return TRUE;
  }
  if (flags & SND_MEMORY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if ((flags & SND_NOSTOP) && player.IsPlaying()) return FALSE;

  Request request = Resolve(sound, flags);
  if (!request.sound) {
    ce::AppendDeviceLog("sound", "cannot play " + ce::WideToUtf8(sound));
    if (flags & SND_NODEFAULT) return FALSE;
    request = {ce::DefaultSound(), "default"};
  }
  ce::AppendDeviceLog("sound", "play " + request.described);
  const bool async = (flags & SND_ASYNC) != 0;
  if (!player.Play(std::move(request.sound), async && (flags & SND_LOOP), !async)) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL sndPlaySound(LPCWSTR sound, UINT flags) { return PlaySound(sound, nullptr, flags); }
