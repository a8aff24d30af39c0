/*
 * Keeps a device's power state in two forms: the D-state number under the power key, and one
 * on/off bit in the broker's hardware state derived from it. Getting and setting a state both seed
 * the missing entries first, since the setter starts with the getter. Seeding runs once per
 * process and leaves kept states alone.
 */
#include "hardware/power_devices.h"

#include <array>
#include <string>

#include "ce/power_manager.h"
#include "ce/registry.h"
#include "hardware/hardware_state.h"
#include "kernel/device/device_log.h"
#include "kernel/text/case_map.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

constexpr std::array kDevices = {
    PowerDevice{kWiFiPowerName, u"wifi", kWiFiStateValue, kWiFiPowerOnBit, D4},
};

// Network adapters are switched off in suspend.
constexpr int kAdapterSuspendState = D4;

// D0 to D2 keep a radio powered; D3 and D4 switch it off.
bool IsPowered(int state) { return state >= D0 && state <= D2; }

bool SeedDefault(std::u16string_view key, std::u16string_view value, std::uint32_t number) {
  // A kept number wins over the default, so a state set earlier survives a new process.
  if (ReadMachineNumber(key, value)) return true;
  return WriteMachineNumber(key, value, number);
}

}  // namespace

const PowerDevice* FindPowerDevice(std::u16string_view power_name) {
  for (const auto& device : kDevices)
    if (EqualsIgnoreCase(device.power_name, power_name)) return &device;
  return nullptr;
}

int GetPowerDeviceState(const PowerDevice& device) {
  SeedPowerDevices();
  const auto state = ReadMachineNumber(kPowerStateKey, device.power_name);
  // The comparison is unsigned, so it also refuses numbers that the cast would turn negative.
  if (!state || *state > D4) return device.initial_state;
  return static_cast<int>(*state);
}

bool SetPowerDeviceState(const PowerDevice& device, int state) {
  // Read before the write, as only a change is logged.
  const int old_state = GetPowerDeviceState(device);
  // For the WiFi adapter D1 sets bit 0x02 and D3 clears it.
  if (!WriteMachineNumber(kPowerStateKey, device.power_name, static_cast<std::uint32_t>(state)) ||
      !SetHardwareStateBits(device.broker_value, device.broker_on_bit,
                            IsPowered(state) ? device.broker_on_bit : 0))
    return false;
  if (old_state != state)
    AppendDeviceLog("power", WideToUtf8(device.log_name) + " D" + std::to_string(state));
  return true;
}

bool SeedPowerDevices() {
  // Other threads wait while the initialiser runs, and its result is kept, failure included. Code
  // in it must not call GetPowerDeviceState, which would enter it again.
  static const bool seeded = [] {
    const std::u16string suspend_key = std::u16string(kPowerSuspendKey) + u"\\" + kNetworkAdapterClass;
    bool ok = SeedDefault(suspend_key, u"", kAdapterSuspendState);
    for (const auto& device : kDevices) {
      const auto initial = static_cast<std::uint32_t>(device.initial_state);
      // The call stands before ok, so a failed entry does not stop the later ones from being
      // tried.
      ok = SeedDefault(kPowerStateKey, device.power_name, initial) && ok;
      // The broker's bit follows the kept state, which another process may have changed.
      const auto state = ReadMachineNumber(kPowerStateKey, device.power_name).value_or(initial);
      ok = SetHardwareStateBits(device.broker_value, device.broker_on_bit,
                                IsPowered(static_cast<int>(state)) ? device.broker_on_bit : 0) && ok;
    }
    return ok;
  }();
  return seeded;
}

}  // namespace ce
