// The host's power supply as the device shows it: read from Linux's power-supply class folder
// (/sys/class/power_supply: one folder per supply with a "type" file, "online" for chargers and
// "capacity", "status", "voltage_now", "current_now" and "temp" for batteries). A host without
// a battery is a device on its charger with full batteries.
#pragma once

#include <cstdint>
#include <filesystem>

namespace ce::shell {

inline constexpr char kHostPowerSupplyFolder[] = "/sys/class/power_supply";

// The fields the device's battery state keeps, in the platform's units.
struct PowerState {
  std::uint8_t ac_line = 1;           // AC_LINE_ONLINE / AC_LINE_OFFLINE
  std::uint8_t battery_flag = 1;      // BATTERY_FLAG_* bits
  std::uint8_t battery_percent = 100;
  std::uint32_t voltage_mv = 4100;
  std::int32_t current_ma = 0;
  std::uint32_t temperature = 250;    // tenths of a degree Celsius

  bool operator==(const PowerState&) const = default;
};

// The battery flag of a charge: high above 33 percent, low above 5, else critical; with the
// charging bit while it charges.
std::uint8_t BatteryFlagForPercent(std::uint8_t percent, bool charging);

PowerState ReadHostPowerState(const std::filesystem::path& folder = kHostPowerSupplyFolder);

}  // namespace ce::shell
