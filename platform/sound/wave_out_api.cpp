// The wave-out volume of device 0, the only wave-out device: named by a NULL handle or its id 0.
#include "ce/sound.h"
#include "sound/wave_volume.h"

namespace {

bool IsDeviceZero(HWAVEOUT wave_out) { return wave_out == nullptr; }

}  // namespace

extern "C" MMRESULT waveOutGetVolume(HWAVEOUT wave_out, LPDWORD volume) {
  if (!IsDeviceZero(wave_out)) return MMSYSERR_INVALHANDLE;
  if (!volume) return MMSYSERR_INVALPARAM;
  *volume = ce::ReadDeviceVolume();
  return MMSYSERR_NOERROR;
}

extern "C" MMRESULT waveOutSetVolume(HWAVEOUT wave_out, DWORD volume) {
  if (!IsDeviceZero(wave_out)) return MMSYSERR_INVALHANDLE;
  return ce::WriteDeviceVolume(volume) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

extern "C" void AudioUpdateFromRegistry() { ce::RefreshPlaybackVolume(); }
