// Who a thread or process is, device-wide: host process and thread ids plus the thread's start
// time, so that an id the host has reused for a newer thread does not pass for the old one.
#pragma once

#include <cstdint>

namespace ce {

struct ThreadIdentity {
  std::int32_t pid = 0;
  std::int32_t tid = 0;
  std::uint64_t start_time = 0;  // clock ticks since boot, as the host reports them

  bool empty() const { return pid == 0; }
  friend bool operator==(const ThreadIdentity&, const ThreadIdentity&) = default;
};

// The calling thread (read once per thread).
const ThreadIdentity& CurrentThreadIdentity();

// The calling process, as its main thread (tid == pid).
const ThreadIdentity& CurrentProcessIdentity();

// False once the thread has ended (or its process has, zombies included).
bool IsAlive(const ThreadIdentity& identity);

}  // namespace ce
