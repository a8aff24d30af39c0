// A power notification queue of the test's own process: what the device's power broadcasts
// deliver to a program that asked for them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "ce/power_manager.h"
#include "ce/sync.h"
#include "windows.h"

namespace cectl::in_process {

class PowerQueue {
 public:
  PowerQueue(const char16_t* name, DWORD classes) {
    MSGQUEUEOPTIONS options{sizeof(MSGQUEUEOPTIONS), 0, 16, 256, TRUE};
    queue_ = CreateMsgQueue(name, &options);
    if (queue_) notifications_ = RequestPowerNotifications(queue_, classes);
  }
  ~PowerQueue() {
    if (notifications_) StopPowerNotifications(notifications_);
    if (queue_) CloseMsgQueue(queue_);
  }
  PowerQueue(const PowerQueue&) = delete;
  PowerQueue& operator=(const PowerQueue&) = delete;

  bool listening() const { return notifications_ != nullptr; }

  // The next record within the wait as "MESSAGE FLAGS NAME" (hexadecimal numbers); "none" when
  // none came in time.
  std::string Next(DWORD wait_ms) {
    alignas(POWER_BROADCAST) BYTE buffer[256]{};
    DWORD got = 0, flags = 0;
    if (!ReadMsgQueue(queue_, buffer, sizeof buffer, &got, wait_ms, &flags) || got < POWER_BROADCAST_HEADER_BYTES)
      return "none";
    const auto* record = reinterpret_cast<const POWER_BROADCAST*>(buffer);
    const std::size_t chars = std::min<std::size_t>(record->Length, got - POWER_BROADCAST_HEADER_BYTES) / 2;
    char text[64];
    std::snprintf(text, sizeof text, "%X %08X ", static_cast<unsigned>(record->Message),
                  static_cast<unsigned>(record->Flags));
    std::string description = text;
    for (std::size_t i = 0; i < chars && record->SystemPowerState[i]; ++i)
      description += static_cast<char>(record->SystemPowerState[i]);
    return description;
  }

 private:
  HANDLE queue_ = nullptr;
  HANDLE notifications_ = nullptr;
};

}  // namespace cectl::in_process
