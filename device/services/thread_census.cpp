#include "thread_census.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kernel/sync/platform_thread.h"

namespace services_host {
namespace {

std::set<pid_t> ThreadsOfProcess() {
  std::set<pid_t> threads;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const std::string name = entry.path().filename().string();
    char* end = nullptr;
    const long tid = std::strtol(name.c_str(), &end, 10);
    if (end && *end == '\0' && tid > 0) threads.insert(static_cast<pid_t>(tid));
  }
  return threads;
}

// A thread of the platform itself names itself so (it may not have yet when it has only just
// started, so the host asks again while it waits).
bool IsPlatformThread(pid_t tid) {
  std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
  std::string name;
  return std::getline(comm, name) && ce::IsPlatformThreadName(name);
}

// Whether the thread still runs as a thread of the service.
bool ServiceThreadRuns(pid_t tid) {
  std::error_code error;
  return std::filesystem::exists("/proc/self/task/" + std::to_string(tid), error) && !IsPlatformThread(tid);
}

}  // namespace

void ThreadCensus::StartHostThread(std::function<void()> body) {
  std::unique_lock lock(mutex_);
  pid_t started = 0;
  std::thread([this, &started, body = std::move(body)] {
    const pid_t self = ::gettid();
    {
      std::lock_guard inner(mutex_);
      host_threads_.insert(self);
      started = self;
    }
    registered_.notify_all();
    body();
    std::lock_guard inner(mutex_);
    host_threads_.erase(self);
  }).detach();
  registered_.wait(lock, [&] { return started != 0; });
}

std::set<pid_t> ThreadCensus::Count() {
  std::lock_guard lock(mutex_);
  return ThreadsOfProcess();
}

std::set<pid_t> ThreadCensus::NewThreads(const std::set<pid_t>& before) {
  std::lock_guard lock(mutex_);
  std::set<pid_t> fresh;
  for (const pid_t tid : ThreadsOfProcess()) {
    if (!before.contains(tid) && !host_threads_.contains(tid) && !IsPlatformThread(tid)) fresh.insert(tid);
  }
  return fresh;
}

bool ThreadCensus::WaitForEnd(const std::set<pid_t>& threads, std::chrono::milliseconds limit) {
  // A thread's end can only be seen by looking, so look with a growing pause; this runs only
  // while a service is being deregistered.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    bool running = false;
    for (const pid_t tid : threads) running = running || ServiceThreadRuns(tid);
    if (!running) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace services_host
