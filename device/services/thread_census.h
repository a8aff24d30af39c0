// Which threads a service started. The platform's threads carry no owner, so the host counts the
// process's threads (/proc/self/task) before and after a service's Init: the new ones that are
// neither the host's own connection threads nor the platform's (which name themselves so, and
// outlive the service that used them first) are the service's, and Deregister waits for them to end
// before the library is unloaded. Threads a service starts later (from Open or IOControl, or from
// its own threads) are not counted.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>

namespace services_host {

class ThreadCensus {
 public:
  // Starts a host thread (running `body`) and records it as the host's before anyone counts.
  void StartHostThread(std::function<void()> body);

  std::set<pid_t> Count();
  // Threads running now that were not in `before` and are not the host's.
  std::set<pid_t> NewThreads(const std::set<pid_t>& before);

  // Waits (up to `limit`) for the threads to end; false when some still run.
  static bool WaitForEnd(const std::set<pid_t>& threads, std::chrono::milliseconds limit);

 private:
  std::mutex mutex_;
  std::condition_variable registered_;
  std::set<pid_t> host_threads_;
};

}  // namespace services_host
