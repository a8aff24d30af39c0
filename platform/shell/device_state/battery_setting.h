// The batteries as a person sets them on the emulated device. Setting the main battery pins the
// device's power state: the device server stops copying the host's power supply into it until the
// battery is told to follow the host again (the pin is a device setting, so it outlasts a restart
// of the device server). The backup battery has nothing on the host to follow: following the host
// gives it back a new device's full charge. Every change is broadcast as PBT_POWERSTATUSCHANGE at
// once, so listeners read the new state then and not at the next minute's turn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "shell/device_state/host_power.h"

namespace ce::shell {

enum class Battery { kMain, kBackup };

struct BatteryChoice {
  enum class State { kDischarging, kCharging, kNone, kUnknown };
  State state = State::kDischarging;
  // 0 to 100. Needed when discharging; charging without it keeps the charge the battery has.
  std::optional<std::uint8_t> percent;
};

// Writes the battery's flag and charge (the main battery's AC line too: off its charger while
// discharging, on it while charging or without a battery, unknown when the battery is), pins it
// and broadcasts. False when the state cannot be written.
bool SetBattery(Battery battery, const BatteryChoice& choice);

// Unpins: the main battery takes the host's supply now (and at each later turn of the device
// server), the backup battery a new device's state. Broadcasts.
bool FollowHostBattery(Battery battery, const std::filesystem::path& power_folder = kHostPowerSupplyFolder);

bool IsMainBatteryPinned();

}  // namespace ce::shell
