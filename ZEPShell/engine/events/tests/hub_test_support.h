// Listeners that count their calls, and waiting for a condition, for the hub's tests.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/shell/functor.h"

namespace hub_test {

// Holds a reference to the caller's counter, which must outlive every call of the listener.
class Counter : public IFunctor {
 public:
  explicit Counter(std::atomic<int>& calls, std::function<void()> also = {}) : calls_(calls), also_(std::move(also)) {}
  void Invoke() override {
    // Counted before `also_` runs, so a thread waiting on the count may go on while `also_` is
    // still running.
    ++calls_;
    if (also_) also_();
  }

 private:
  std::atomic<int>& calls_;
  std::function<void()> also_;
};

inline std::unique_ptr<IFunctor> Counting(std::atomic<int>& calls, std::function<void()> also = {}) {
  return std::make_unique<Counter>(calls, std::move(also));
}

// The condition is tested before the deadline, so one that already holds succeeds even with a zero
// timeout.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace hub_test
