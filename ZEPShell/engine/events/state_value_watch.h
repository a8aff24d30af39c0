// StateValueWatch: a watch on one registry value of the device's state. The listener runs on the
// registry's notification thread until the watch is stopped or destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

class StateValueWatch {
 public:
  StateValueWatch() = default;
  ~StateValueWatch() { Stop(); }
  StateValueWatch(const StateValueWatch&) = delete;
  StateValueWatch& operator=(const StateValueWatch&) = delete;

  // Replaces any earlier watch; false when the registry refuses it.
  bool Start(HKEY root, const std::u16string& key, const std::u16string& value, std::function<void()> listener);
  // After it returns the listener is not called again.
  void Stop();
  bool Active() const { return notify_ != nullptr; }

 private:
  HREGNOTIFY notify_ = nullptr;
  std::unique_ptr<std::function<void()>> listener_;
};
