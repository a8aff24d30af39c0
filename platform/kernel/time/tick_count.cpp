// Milliseconds since the host started, and sleeping.
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "ce/time.h"

// The device's tick count is 32 bits wide and wraps after 49.7 days; callers subtract tick counts
// as unsigned values, which stays right across the wrap.
extern "C" DWORD GetTickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                            static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
  return static_cast<DWORD>(milliseconds);
}

extern "C" void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    ::sched_yield();
    return;
  }
  if (milliseconds == INFINITE) {
    for (;;) ::pause();
  }
  timespec remaining{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1'000'000L};
  while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}
