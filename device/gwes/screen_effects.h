// The two things that change how the screen is shown, kept together because both end up in one
// server call: black while suspended, and the vibrator's offset.
#pragma once

#include <mutex>

#include "device_server.h"

namespace ce::gwes::device {

class ScreenEffects {
 public:
  explicit ScreenEffects(DeviceServer& server) : server_(server) {}
  void SetBlank(bool blank) {
    std::lock_guard lock(mutex_);
    blank_ = blank;
    server_.SetScreenEffect(blank_, offset_);
  }
  void SetOffset(POINT offset) {
    std::lock_guard lock(mutex_);
    offset_ = offset;
    server_.SetScreenEffect(blank_, offset_);
  }

 private:
  DeviceServer& server_;
  std::mutex mutex_;
  bool blank_ = false;
  POINT offset_{};
};

}  // namespace ce::gwes::device
