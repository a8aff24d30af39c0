// What Linux tells about a process through /proc: its start time (which tells a process from a
// later one that got the same pid), whether it still runs, its thread count and its memory.
// Every figure is parsed defensively: the files belong to other processes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace ce {

// Clock ticks after boot at which the process started; nullopt when it is gone or a zombie.
std::optional<std::uint64_t> ProcessStartTime(pid_t pid);

struct ProcessMemory {
  std::uint64_t resident_bytes = 0;  // VmRSS
  std::uint64_t private_bytes = 0;   // private pages (smaps_rollup), else anonymous resident
  std::uint32_t threads = 0;
};
std::optional<ProcessMemory> ReadProcessMemory(pid_t pid);

}  // namespace ce
