// Power notifications across the device. A registration is one small file in
// <device>/run/power-notify/, naming the registering process (with its start time, so a later
// process with the same pid is not taken for it), the notification classes it wants and its
// message queue's name. Whoever broadcasts (the device server, on power off and on) opens each
// live registration's queue for writing and posts the POWER_BROADCAST record; registrations of
// processes that are gone are removed on the way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "kernel/core/handle_table.h"

namespace ce {

// One registration, removed with its last handle.
class PowerNotifyRegistration final : public KernelObject {
 public:
  // Writes the registration; null when the run folder cannot be written.
  static std::shared_ptr<PowerNotifyRegistration> Create(std::u16string_view queue_name,
                                                         std::uint32_t classes);
  explicit PowerNotifyRegistration(std::filesystem::path file) : file_(std::move(file)) {}
  ~PowerNotifyRegistration() override;

 private:
  std::filesystem::path file_;
};

// Posts a POWER_BROADCAST (message PBT_TRANSITION, PBT_RESUME, PBT_POWERSTATUSCHANGE, ...; for a
// transition, the flags and name of the new system power state) to every registered queue that
// asked for the message's class, without waiting on a full queue. Returns how many queues got it.
int BroadcastPowerEvent(std::uint32_t message, std::uint32_t flags, std::u16string_view state_name);

}  // namespace ce
