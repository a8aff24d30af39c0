// The power manager: device power states addressed by a device's power name, power requirements,
// the system power state and power notifications delivered to a message queue.
#pragma once

#include "ce/types.h"

enum CEDEVICE_POWER_STATE : int {
  PwrDeviceUnspecified = -1,
  D0 = 0,  // full on
  D1 = 1,  // low on
  D2 = 2,  // standby
  D3 = 3,  // sleep
  D4 = 4,  // off
  PwrDeviceMaximum = 5,
};
using PCEDEVICE_POWER_STATE = CEDEVICE_POWER_STATE*;

// How a device is named: POWER_NAME, the device's power name as a string ("{class}\name").
inline constexpr DWORD POWER_NAME = 0x00000001;
inline constexpr DWORD POWER_FORCE = 0x00001000;

// System power state flags (also the POWER_BROADCAST Flags of a transition).
inline constexpr DWORD POWER_STATE_ON = 0x00010000;
inline constexpr DWORD POWER_STATE_OFF = 0x00020000;
inline constexpr DWORD POWER_STATE_CRITICAL = 0x00040000;
inline constexpr DWORD POWER_STATE_BOOT = 0x00080000;
inline constexpr DWORD POWER_STATE_IDLE = 0x00100000;
inline constexpr DWORD POWER_STATE_SUSPEND = 0x00200000;
inline constexpr DWORD POWER_STATE_UNATTENDED = 0x00400000;
inline constexpr DWORD POWER_STATE_RESET = 0x00800000;
inline constexpr DWORD POWER_STATE_USERIDLE = 0x01000000;
inline constexpr DWORD POWER_STATE_PASSWORD = 0x10000000;

// Notification classes (RequestPowerNotifications) and the Message of a POWER_BROADCAST.
inline constexpr DWORD PBT_TRANSITION = 0x00000001;
inline constexpr DWORD PBT_RESUME = 0x00000002;
inline constexpr DWORD PBT_POWERSTATUSCHANGE = 0x00000004;
inline constexpr DWORD PBT_POWERINFOCHANGE = 0x00000008;
inline constexpr DWORD POWER_NOTIFY_ALL = 0xFFFFFFFF;

// One notification as read from the queue: a 12-byte header followed by Length bytes of the
// system power state's name (UTF-16 with its terminator) for a transition.
struct POWER_BROADCAST {
  DWORD Message;
  DWORD Flags;
  DWORD Length;
  WCHAR SystemPowerState[1];
};
using PPOWER_BROADCAST = POWER_BROADCAST*;

inline constexpr DWORD POWER_BROADCAST_HEADER_BYTES = 12;

extern "C" {
// The device's current power state; ERROR_SUCCESS or an error code (ERROR_FILE_NOT_FOUND for a
// device the power manager does not know).
DWORD GetDevicePower(PVOID device, DWORD device_flags, PCEDEVICE_POWER_STATE state);
DWORD SetDevicePower(PVOID device, DWORD device_flags, CEDEVICE_POWER_STATE state);
// Holds the device at the state (or more power) until released; NULL on failure.
HANDLE SetPowerRequirement(PVOID device, CEDEVICE_POWER_STATE state, ULONG device_flags,
                           PVOID system_state, ULONG state_flags);
DWORD ReleasePowerRequirement(HANDLE requirement);

// Notifications of the classes in `flags` go to the message queue whose read handle is given;
// the queue must have a name. NULL on failure.
HANDLE RequestPowerNotifications(HANDLE queue, DWORD flags);
DWORD StopPowerNotifications(HANDLE notifications);

// Asks for a system power state by name ("on", "suspend", "reset") or by its flag.
DWORD SetSystemPowerState(LPCWSTR state, DWORD state_flags, DWORD options);
}
