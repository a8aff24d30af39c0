// The device's state that the device server keeps in the registry while it runs: the time (HKLM
// "System\State\DateTime" "Time", written at start and at each minute's turn, so that whoever
// watches the value redraws its clock) and the power status that GetSystemPowerStatusEx2 reads
// (HKLM "System\State\Battery"), taken from the host's power supply unless a person set it.
#pragma once

#include <filesystem>

#include "shell/device_state/host_power.h"

namespace ce::shell {

inline constexpr char16_t kDateTimeKey[] = u"System\\State\\DateTime";
inline constexpr char16_t kDateTimeValue[] = u"Time";
inline constexpr char16_t kBatteryKey[] = u"System\\State\\Battery";

// A new device as it comes from its maker: the registry seed, the power manager's devices and the
// New menu extensions. None changes anything on a device that has it; false when the registry cannot be written.
bool SeedNewDevice();

// The device's local time now, as a FILETIME in a REG_BINARY value of 8 bytes.
bool WriteDateTimeState();
bool WritePowerState(const PowerState& state);

// Writes the time and the power status now, then at each minute's turn of the device's clock
// from a timer of the calling thread, which must run a message loop (the device windows' thread).
// A change of the power status is broadcast to the power notification queues
// (PBT_POWERSTATUSCHANGE). The host's power supply folder is read on each turn.
bool StartDeviceStateTimer(std::filesystem::path power_folder = kHostPowerSupplyFolder);

// One turn: writes the time and the broker's PIM values and, when it changed since the last turn
// and the main battery is not set by hand (battery_setting.h), the power status.
void UpdateDeviceState(const std::filesystem::path& power_folder);

}  // namespace ce::shell
