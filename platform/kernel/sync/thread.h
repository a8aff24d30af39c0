// Threads made by CreateThread: the handle is waitable (signalled once the thread has ended)
// and keeps the exit code and the priority, which is stored and reported but not applied: the
// host schedules the device's threads alike.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "ce/types.h"
#include "kernel/sync/waitable.h"

namespace ce {

class Thread : public Waitable, public std::enable_shared_from_this<Thread> {
 public:
  bool IsSignalled() override { return IsSignalledConst(); }
  Acquire TryAcquire() override {
    return IsSignalled() ? Acquire::kAcquired : Acquire::kNotSignalled;
  }

  DWORD id() const { return id_.load(std::memory_order_acquire); }
  // STILL_ACTIVE while it runs.
  DWORD exit_code() const;
  int priority() const { return priority_.load(); }
  void set_priority(int priority) { priority_.store(priority); }

  // Blocks until the new thread has reported its id.
  void WaitForId() const { id_.wait(0, std::memory_order_acquire); }

  // Called on the thread itself.
  void Started(DWORD id);
  void Finished(DWORD exit_code);

  // The Thread of the calling thread, when CreateThread made it.
  static Thread* Current();

 private:
  bool IsSignalledConst() const { return finished_.load(std::memory_order_acquire); }

  std::atomic<DWORD> id_ = 0;
  std::atomic<bool> finished_ = false;
  DWORD exit_code_ = 0;
  std::atomic<int> priority_ = 3;
};

}  // namespace ce
