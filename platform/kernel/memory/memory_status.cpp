// GlobalMemoryStatus: the device's memory size is the device setting "memory.size" (bytes). The
// available memory is the device setting "memory.available" (bytes, at most the size) when it is
// set to a number; otherwise ("auto", or no setting) it is the size less the resident memory of the
// device's processes (and of the caller, when it is not one). The load follows the available.
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "ce/memory_status.h"
#include "kernel/device/device_settings.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"

namespace {

constexpr long long kDefaultMemorySize = 128LL * 1024 * 1024;
// A device process's address space, as the device had it.
constexpr std::uint64_t kVirtualSize = 32ULL * 1024 * 1024;
constexpr std::uint64_t kMaxFigure = 0xFFFFFFFF;

DWORD Figure(std::uint64_t bytes) { return static_cast<DWORD>(std::min(bytes, kMaxFigure)); }

std::uint64_t DeviceMemoryInUse() {
  std::uint64_t used = 0;
  bool self_listed = false;
  for (const auto& process : ce::ListDeviceProcesses()) {
    if (process.pid == ::getpid()) self_listed = true;
    if (const auto memory = ce::ReadProcessMemory(process.pid)) used += memory->resident_bytes;
  }
  if (!self_listed)
    if (const auto memory = ce::ReadProcessMemory(::getpid())) used += memory->resident_bytes;
  return used;
}

}  // namespace

extern "C" void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  const long long setting = ce::GetDeviceSettingNumber("memory.size", kDefaultMemorySize);
  const std::uint64_t total = setting > 0 ? static_cast<std::uint64_t>(setting) : kDefaultMemorySize;
  const long long fixed_available = ce::GetDeviceSettingNumber("memory.available", -1);
  const std::uint64_t used = fixed_available >= 0
                                 ? total - std::min(static_cast<std::uint64_t>(fixed_available), total)
                                 : std::min(DeviceMemoryInUse(), total);
  const auto own = ce::ReadProcessMemory(::getpid());
  const std::uint64_t own_private = own ? std::min(own->private_bytes, kVirtualSize) : 0;

  *status = MEMORYSTATUS{};
  status->dwLength = sizeof(MEMORYSTATUS);
  status->dwMemoryLoad = static_cast<DWORD>(used * 100 / total);
  status->dwTotalPhys = Figure(total);
  status->dwAvailPhys = Figure(total - used);
  status->dwTotalVirtual = Figure(kVirtualSize);
  status->dwAvailVirtual = Figure(kVirtualSize - own_private);
}
