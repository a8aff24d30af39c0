// The decisions the device commands take, apart from the platform calls that carry them out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

#include <pm.h>

// The orientation "RotateLeft" (`left`) or "RotateRight" asks the main window to turn to: from
// portrait to 270 or 90 degrees, from anything else back to portrait.
int RotationTarget(bool left, int orientation);

// The Bluetooth mode after a toggle: `onMode` from off, off from any other mode.
DWORD ToggledBluetoothMode(DWORD current, DWORD onMode);

// The adapter's state after a toggle: full on (D0) when it is not, else the suspend state.
CEDEVICE_POWER_STATE ToggledAdapterState(CEDEVICE_POWER_STATE current, CEDEVICE_POWER_STATE suspendState);

// The number "Call:" dials: a number in double quotes loses its first and last characters; a lone
// quote dials nothing.
std::u16string DialledNumber(std::u16string_view argument);
