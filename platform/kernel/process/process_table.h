// The device's processes, known to every process of the device: one small file per process in
// <device>/run/processes/<pid>, holding its start time (so a later process that reuses the pid is
// not taken for it), its parent and the device path of its program. Entries of processes that
// are gone are removed whenever the table is read.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ce {

struct DeviceProcess {
  pid_t pid = 0;
  std::uint64_t start_time = 0;  // clock ticks after boot, as /proc gives it
  pid_t parent = 0;              // 0 when started from outside the device
  std::u16string program;        // "\Windows\ZEPShell.exe"
};

// Adds or replaces the process's entry; false when the run folder cannot be written.
bool RegisterDeviceProcess(const DeviceProcess& process);
// Removes the entry when it still describes that process (same start time).
void UnregisterDeviceProcess(pid_t pid, std::uint64_t start_time);

// The running device processes, oldest first.
std::vector<DeviceProcess> ListDeviceProcesses();
std::optional<DeviceProcess> FindDeviceProcess(pid_t pid);

}  // namespace ce
