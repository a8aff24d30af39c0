// Subscription: what an item holds for one thing it listens to (an event, a state value, the
// weather). Destroying it, or Release, ends the listening: after that the listener is not called.
#pragma once

#include <functional>
#include <utility>

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  ~Subscription() { Release(); }
  Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Release();
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void Release() {
    if (auto release = std::exchange(release_, nullptr)) release();
  }
  bool Active() const { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};
