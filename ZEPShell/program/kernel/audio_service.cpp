/*
 * Deregisters the volume service and, if useNewVolume is set, activates it again after 100 ms.
 */
#include "engine/settings/program_settings.h"
#include "program/kernel/kernel.h"
#include "program/kernel/services.h"

void RestartAudioService() {
  DeregisterServiceOf(kVolumeServiceDevice);
  if (!Settings().useNewVolume) return;
  Sleep(100);
  ActivateServiceByKey(kVolumeServiceKey);
}
