// A power requirement (SetPowerRequirement): while its handle is open the device was put in the
// required state; releasing it leaves the device as it is.
#pragma once

#include "hardware/power_devices.h"
#include "kernel/core/handle_table.h"

namespace ce {

class PowerRequirement final : public KernelObject {
 public:
  PowerRequirement(const PowerDevice& device, int state) : device_(device), state_(state) {}
  const PowerDevice& device() const { return device_; }
  int state() const { return state_; }

 private:
  const PowerDevice& device_;
  const int state_;
};

}  // namespace ce
