// A process as a kernel object: waitable, signalled once the process has ended, with its exit
// code. Every handle to the same process in this process shares one exit state, which a watcher
// thread fills: it reaps a child of ours (waitid) or waits on a pidfd for any other process, so
// an idle wait costs nothing.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "kernel/sync/waitable.h"

namespace ce {

// The exit state of one process, shared by its handles and its watcher.
struct ProcessExit {
  std::atomic<bool> ended{false};
  std::atomic<std::uint32_t> exit_code{0};
  // TerminateProcess records the code it was given before it kills the process.
  std::atomic<bool> terminated{false};
  std::uint32_t wake_key = 0;
};

class ProcessObject : public Waitable {
 public:
  ProcessObject(pid_t pid, std::uint64_t start_time, std::shared_ptr<ProcessExit> exit);

  bool IsSignalled() override;
  Acquire TryAcquire() override;

  pid_t pid() const { return pid_; }
  std::uint64_t start_time() const { return start_time_; }
  // STILL_ACTIVE while the process runs.
  DWORD ExitCode() const;
  bool Terminate(UINT exit_code);

 private:
  pid_t pid_;
  std::uint64_t start_time_;
  std::shared_ptr<ProcessExit> exit_;
};

// Starts watching a child just spawned (and entered in the table), and returns its object.
std::shared_ptr<ProcessObject> WatchChildProcess(pid_t pid, std::uint64_t start_time);
// An object for a running device process: shared with earlier handles of it, else a new watch.
// Null when the process does not run (or is not a device process).
std::shared_ptr<ProcessObject> OpenDeviceProcess(pid_t pid);

}  // namespace ce
