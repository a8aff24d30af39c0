// Where the device lives on the host. A device is a folder named by CE_DEVICE (default:
// $XDG_DATA_HOME/morvix/device): fs/ is the device's "\", registry.db and pim.db its stores, run/
// the sockets, locks and shared memory of the running device.
#pragma once

#include <filesystem>

namespace ce {

// The device folder, created on first use with fs/ (a new one seeded with the standard folders of
// a device: \Windows, \My Documents, \Temp, ...) and run/. Read once per process.
const std::filesystem::path& DeviceRoot();
std::filesystem::path DeviceFsRoot();   // <device>/fs
std::filesystem::path DeviceRunDir();   // <device>/run (mode 0700)

}  // namespace ce
