// The broker's view of the device's radios and vibrator: DWORD values of HKEY_LOCAL_MACHINE
// "System\State\Hardware", which programs watch with registry notifications.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ce {

inline constexpr char16_t kHardwareStateKey[] = u"System\\State\\Hardware";

// "Bluetooth": bit 0x01 the radio is on, bit 0x08 it is discoverable.
inline constexpr char16_t kBluetoothStateValue[] = u"Bluetooth";
inline constexpr std::uint32_t kBluetoothPowerOnBit = 0x01;
inline constexpr std::uint32_t kBluetoothDiscoverableBit = 0x08;

// "WiFi": bit 0x02 the adapter is powered.
inline constexpr char16_t kWiFiStateValue[] = u"WiFi";
inline constexpr std::uint32_t kWiFiPowerOnBit = 0x02;

// "Vibrator": 1 while the vibrator runs (the device server shakes the screen meanwhile).
inline constexpr char16_t kVibratorStateValue[] = u"Vibrator";

// Replaces the bits of `mask` in the value with `bits`, keeping the others; false when the
// registry cannot be written.
bool SetHardwareStateBits(std::u16string_view value, std::uint32_t mask, std::uint32_t bits);
std::optional<std::uint32_t> GetHardwareState(std::u16string_view value);

// A DWORD value of a key under HKEY_LOCAL_MACHINE: read, and written with the key created.
std::optional<std::uint32_t> ReadMachineNumber(std::u16string_view key, std::u16string_view value);
bool WriteMachineNumber(std::u16string_view key, std::u16string_view value, std::uint32_t number);

}  // namespace ce
