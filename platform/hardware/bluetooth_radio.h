// The Bluetooth radio's mode (off, connectable, discoverable). The device keeps it in
// HKEY_LOCAL_MACHINE "Software\Microsoft\Bluetooth\Settings" "RadioMode", so it survives a
// restart, and shows it in the broker's "System\State\Hardware" "Bluetooth" bits. The utility
// library "bthutil.dll" offers these as BthGetMode and BthSetMode.
#pragma once

#include <cstdint>

namespace ce {

// The stored mode; off when none was ever set.
std::uint32_t GetBluetoothMode();
// ERROR_SUCCESS, or ERROR_INVALID_PARAMETER for an unknown mode, ERROR_REGISTRY_IO_FAILED.
std::uint32_t SetBluetoothMode(std::uint32_t mode);

}  // namespace ce
