// "bthutil.dll", the Bluetooth utility library that programs load by name. The radio itself is
// kept by libce; this library is its entry under the platform's library name.
#include "bthutil.h"

#include "ce/errors.h"
#include "hardware/bluetooth_radio.h"

extern "C" int BthGetMode(DWORD* mode) {
  if (!mode) return static_cast<int>(ERROR_INVALID_PARAMETER);
  *mode = ce::GetBluetoothMode();
  return static_cast<int>(ERROR_SUCCESS);
}

extern "C" int BthSetMode(DWORD mode) { return static_cast<int>(ce::SetBluetoothMode(mode)); }
