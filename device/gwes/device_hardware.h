// The device's hardware as gwes plays it: power (suspend and resume, the power key, reset), and
// the vibrator, which shakes the screen. gwes starts it once on the device windows' thread, after
// the shell's windows exist; it lives until the process ends.
//
// Other processes (cectl) ask for power changes by sending the registered message
// kDevicePowerRequestMessage to the hidden window of class kDevicePowerClass, with one of the
// DevicePowerRequest values as wParam; the answer is 1 when the request was carried out.
#pragma once

#include <cstdint>

#include "ce/types.h"
#include "hardware/system_power.h"

namespace ce::gwes::device {

class DeviceServer;

using ce::DevicePowerRequest;
using ce::kDevicePowerClass;
using ce::kDevicePowerRequestMessage;

// Creates the power window and the vibrator's watch; call on the device windows' thread.
void StartDeviceHardware(DeviceServer& server);

// The server's key hook (DeviceServer::OnKey), installed before its loop runs: the power key
// turns the device off and on, the Start key opens the start menu, and while the device is off no
// other key reaches a window.
bool HandleHardwareKey(BYTE vk, DWORD flags);

// Ends every other process of the device, as switching it off does (a reset, a stop); how many.
int EndDeviceProcesses();

}  // namespace ce::gwes::device
