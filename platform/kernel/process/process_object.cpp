/*
 * Tracks the end of processes and lets handles wait for it. Each watched process has one
 * ProcessExit, shared by its ProcessObjects and by a detached thread that blocks until the process
 * ends: waitid for a child, a pidfd for others. That thread calls Finish, which publishes the exit
 * code and wakes the waiters. A process is identified by pid and start time together, since Linux
 * reuses pids.
 */
#include "kernel/process/process_object.h"
#include "kernel/sync/platform_thread.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

#include "ce/errors.h"
#include "ce/sync.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"
#include "kernel/core/unique_fd.h"

namespace ce {
namespace {

// The weak pointer lets the list find a state without keeping it alive; the watcher thread and the
// process objects own it.
struct Watched {
  std::uint64_t start_time;
  std::weak_ptr<ProcessExit> exit;
};

// The exit states of the processes this process watches, so every handle to one process shares
// one state and one watcher.
class WatchList {
 public:
  std::shared_ptr<ProcessExit> Find(pid_t pid, std::uint64_t start_time) {
    std::lock_guard lock(mutex_);
    auto it = watched_.find(pid);
    if (it == watched_.end() || it->second.start_time != start_time) return nullptr;
    return it->second.exit.lock();
  }

  void Add(pid_t pid, std::uint64_t start_time, const std::shared_ptr<ProcessExit>& exit) {
    std::lock_guard lock(mutex_);
    watched_[pid] = Watched{start_time, exit};
  }

  // The start time is compared because the pid may already belong to a newer process whose entry
  // must stay.
  void Remove(pid_t pid, std::uint64_t start_time) {
    std::lock_guard lock(mutex_);
    auto it = watched_.find(pid);
    if (it != watched_.end() && it->second.start_time == start_time) watched_.erase(it);
  }

 private:
  std::mutex mutex_;
  std::map<pid_t, Watched> watched_;
};

WatchList& Watches() {
  static auto* list = new WatchList;  // watcher threads may still finish during exit
  return *list;
}

std::uint32_t WakeKeyOf(pid_t pid, std::uint64_t start_time) {
  return static_cast<std::uint32_t>(pid) * 2654435761u ^ static_cast<std::uint32_t>(start_time);
}

// The order matters. The table and watch list are cleaned first, so whoever sees the process as
// ended no longer finds this entry there; the code is stored before "ended", because ExitCode
// reads it once that flag is set; waking comes last, so woken threads see the final state.
void Finish(pid_t pid, std::uint64_t start_time, ProcessExit& exit, std::uint32_t code) {
  UnregisterDeviceProcess(pid, start_time);
  Watches().Remove(pid, start_time);
  if (!exit.terminated.load()) exit.exit_code.store(code);
  exit.ended.store(true);
  WakeKey(exit.wake_key);
}

// Death by a signal is reported as 128 plus its number, as shells do: SIGSEGV (11) gives 139.
std::uint32_t CodeOf(const siginfo_t& info) {
  if (info.si_code == CLD_EXITED) return static_cast<std::uint32_t>(info.si_status);
  return 128u + static_cast<std::uint32_t>(info.si_status);
}

void ReapChild(pid_t pid, std::uint64_t start_time, std::shared_ptr<ProcessExit> exit) {
  NamePlatformThread("reap");
  siginfo_t info{};
  int result;
  do {
    result = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED);
  } while (result != 0 && errno == EINTR);
  // If waitid fails, for instance because the child was reaped elsewhere, the process still counts
  // as ended, with code 0.
  Finish(pid, start_time, *exit, result == 0 ? CodeOf(info) : 0);
}

// Another process's exit shows as its pidfd becoming readable. Its exit code is known only when
// we ended it ourselves.
void WatchOther(pid_t pid, UniqueFd pidfd, std::uint64_t start_time, std::shared_ptr<ProcessExit> exit) {
  NamePlatformThread("watch");
  pollfd watch{pidfd.get(), POLLIN, 0};
  while (::poll(&watch, 1, -1) < 0 && errno == EINTR) {
  }
  pidfd.reset();
  Finish(pid, start_time, *exit, 0);
}

std::shared_ptr<ProcessExit> NewExit(pid_t pid, std::uint64_t start_time) {
  auto exit = std::make_shared<ProcessExit>();
  exit->wake_key = WakeKeyOf(pid, start_time);
  return exit;
}

}  // namespace

ProcessObject::ProcessObject(pid_t pid, std::uint64_t start_time, std::shared_ptr<ProcessExit> exit)
    : Waitable(exit->wake_key), pid_(pid), start_time_(start_time), exit_(std::move(exit)) {}

bool ProcessObject::IsSignalled() { return exit_->ended.load(); }

Waitable::Acquire ProcessObject::TryAcquire() {
  return IsSignalled() ? Acquire::kAcquired : Acquire::kNotSignalled;
}

DWORD ProcessObject::ExitCode() const {
  return exit_->ended.load() ? exit_->exit_code.load() : STILL_ACTIVE;
}

// Returns once the signal is sent, not once the process is gone: ExitCode stays STILL_ACTIVE until
// the watcher has run Finish. A process that has already ended counts as success and keeps its own
// exit code.
bool ProcessObject::Terminate(UINT exit_code) {
  if (exit_->ended.load()) return true;
  // The pid is the one we watch as long as the process has not been reaped.
  const auto running = ProcessStartTime(pid_);
  if (!running || *running != start_time_) return true;
  // Code and flag are set before the kill, since the watcher may run Finish at once; with the flag
  // set, it keeps this code instead of 137 for SIGKILL.
  exit_->exit_code.store(exit_code);
  exit_->terminated.store(true);
  if (::kill(pid_, SIGKILL) != 0) {
    exit_->terminated.store(false);
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

// The thread also reaps the child, so it is started even for one that has already ended, whose
// start time the caller passes as 0.
std::shared_ptr<ProcessObject> WatchChildProcess(pid_t pid, std::uint64_t start_time) {
  auto exit = NewExit(pid, start_time);
  Watches().Add(pid, start_time, exit);
  std::thread(ReapChild, pid, start_time, exit).detach();
  return std::make_shared<ProcessObject>(pid, start_time, std::move(exit));
}

std::shared_ptr<ProcessObject> OpenDeviceProcess(pid_t pid) {
  const auto start_time = ProcessStartTime(pid);
  if (!start_time) return nullptr;
  // An existing watch comes first: it covers our own children and avoids a second watcher for the
  // same process.
  if (auto exit = Watches().Find(pid, *start_time))
    return std::make_shared<ProcessObject>(pid, *start_time, std::move(exit));
  // The current process needs no watcher, as nothing here could observe its end; its state simply
  // stays "running".
  if (pid == ::getpid()) return std::make_shared<ProcessObject>(pid, *start_time, NewExit(pid, *start_time));
  const auto entry = FindDeviceProcess(pid);
  if (!entry || entry->start_time != *start_time) return nullptr;
  UniqueFd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (!pidfd) return nullptr;
  // The pid may have been reused between the check and the open: the pidfd names what runs now.
  const auto still = ProcessStartTime(pid);
  if (!still || *still != *start_time) return nullptr;
  auto exit = NewExit(pid, *start_time);
  Watches().Add(pid, *start_time, exit);
  std::thread(WatchOther, pid, std::move(pidfd), *start_time, exit).detach();
  return std::make_shared<ProcessObject>(pid, *start_time, std::move(exit));
}

}  // namespace ce
