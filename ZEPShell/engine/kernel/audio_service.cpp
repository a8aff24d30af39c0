/*
 * Deregisters the volume service and, with useNewVolume set, activates it again 100 ms later.
 */
#include "engine/kernel/kernel.h"
#include "engine/kernel/services.h"
#include "engine/settings/program_settings.h"

void RestartAudioService() {
  DeregisterServiceOf(kVolumeServiceDevice);
  if (!Settings().useNewVolume) return;
  Sleep(100);
  ActivateServiceByKey(kVolumeServiceKey);
}
