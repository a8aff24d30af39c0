/*
 * Keeps the stored mode and the broker's status bits in step: a change is checked, written to the
 * setting, then to the bits derived from it, and logged only if both writes succeed, while reading
 * uses the setting alone.
 */
#include "hardware/bluetooth_radio.h"

#include <string>

#include "bthutil.h"
#include "ce/errors.h"
#include "hardware/hardware_state.h"
#include "kernel/device/device_log.h"

namespace ce {
namespace {

constexpr char16_t kSettingsKey[] = u"Software\\Microsoft\\Bluetooth\\Settings";
constexpr char16_t kModeValue[] = u"RadioMode";

// Indexed by the mode's number, so the order must follow the values.
constexpr const char* kModeNames[] = {"off", "connectable", "discoverable"};

std::uint32_t BrokerBits(std::uint32_t mode) {
  switch (mode) {
    case BTH_CONNECTABLE: return kBluetoothPowerOnBit;
    case BTH_DISCOVERABLE: return kBluetoothPowerOnBit | kBluetoothDiscoverableBit;
    default: return 0;
  }
}

}  // namespace

std::uint32_t GetBluetoothMode() {
  const std::uint32_t mode = ReadMachineNumber(kSettingsKey, kModeValue).value_or(BTH_POWER_OFF);
  // A stored number beyond the known modes reads as off.
  return mode <= BTH_DISCOVERABLE ? mode : BTH_POWER_OFF;
}

std::uint32_t SetBluetoothMode(std::uint32_t mode) {
  if (mode > BTH_DISCOVERABLE) return ERROR_INVALID_PARAMETER;
  // The mask names both bits, so going from discoverable to connectable clears the discoverable
  // one.
  if (!WriteMachineNumber(kSettingsKey, kModeValue, mode) ||
      !SetHardwareStateBits(kBluetoothStateValue, kBluetoothPowerOnBit | kBluetoothDiscoverableBit,
                            BrokerBits(mode)))
    return ERROR_REGISTRY_IO_FAILED;
  AppendDeviceLog("bluetooth", std::string("mode ") + kModeNames[mode]);
  return ERROR_SUCCESS;
}

}  // namespace ce
