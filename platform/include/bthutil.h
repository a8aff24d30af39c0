// The Bluetooth utility library, "bthutil.dll", which programs load by name: the radio's mode.
#pragma once

#include "ce/types.h"

inline constexpr DWORD BTH_POWER_OFF = 0;
inline constexpr DWORD BTH_CONNECTABLE = 1;
inline constexpr DWORD BTH_DISCOVERABLE = 2;

extern "C" {
// Both return ERROR_SUCCESS or an error code.
int BthGetMode(DWORD* mode);
int BthSetMode(DWORD mode);
}
