// Records registry notifications so a test can wait for them (never for a fixed time).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "regext.h"

namespace registry_test {

// One call of the callback, with the time at which it arrived.
struct Notification {
  HREGNOTIFY handle;
  std::optional<std::vector<BYTE>> data;  // nothing: the value was deleted
  std::chrono::steady_clock::time_point when;
};

// The mutex guards the list, so the callback may run on a different thread from the test that
// waits.
class Recorder {
 public:
  // The callback to register, with the recorder as the user data.
  static void Callback(HREGNOTIFY handle, DWORD_PTR user_data, const PBYTE data, const UINT size) {
    auto* recorder = reinterpret_cast<Recorder*>(user_data);
    // The time is taken before the lock, so waiting for the mutex does not shift it.
    Notification notification{handle, std::nullopt, std::chrono::steady_clock::now()};
    // The bytes are copied so they outlast the callback. A non-null pointer with size 0 gives an
    // empty vector, not a deletion.
    if (data) notification.data.emplace(data, data + size);
    std::lock_guard lock(recorder->mutex_);
    recorder->notifications_.push_back(std::move(notification));
    recorder->changed_.notify_all();
  }

  HRESULT Watch(HKEY root, const char16_t* path, const char16_t* name, HREGNOTIFY* handle,
                NOTIFICATIONCONDITION* condition = nullptr) {
    // The recorder's address travels as the user data, so the recorder must outlive the
    // notification.
    return RegistryNotifyCallback(root, path, name, &Recorder::Callback,
                                  reinterpret_cast<DWORD_PTR>(this), condition, handle);
  }

  bool WaitFor(std::size_t count,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting, so earlier notifications count as well. The result
    // is false if fewer than `count` have arrived by the timeout.
    return changed_.wait_for(lock, timeout, [&] { return notifications_.size() >= count; });
  }

  std::vector<Notification> notifications() {
    std::lock_guard lock(mutex_);
    // Returns a copy, which the test can read without the lock while more arrive.
    return notifications_;
  }

  std::size_t count() {
    std::lock_guard lock(mutex_);
    return notifications_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Notification> notifications_;
};

// Closes a notification with its owner.
class Notify {
 public:
  Notify() = default;
  ~Notify() {
    if (handle_) RegistryCloseNotification(handle_);
  }
  Notify(const Notify&) = delete;
  Notify& operator=(const Notify&) = delete;
  HREGNOTIFY* out() { return &handle_; }
  HREGNOTIFY get() const { return handle_; }
  // Hands the handle to the caller, after which the destructor closes nothing.
  HREGNOTIFY release() { return std::exchange(handle_, nullptr); }

 private:
  HREGNOTIFY handle_ = nullptr;
};

}  // namespace registry_test
