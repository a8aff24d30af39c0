// For end-to-end tests that set the device's clock: the devices these tests start keep the zone of
// the test program, which including this header makes UTC, so that the device's local time is the
// time set.
#pragma once

#include <cstdlib>
#include <string>

#include "testing/e2e/headless_device.h"

namespace device_clock {

// Set before any device of the test program starts; tests assert it to keep the header's effect.
inline const bool kDeviceOnUtc = (setenv("TZ", "UTC", 1), true);

// "2026-12-17T08:30:05Z": the device keeps whole seconds from the host's clock, so a time set
// lands up to a second early; a few seconds into a minute keep it in that minute.
inline bool SetDeviceClock(const std::string& iso) {
  return ce::testing::e2e::Cectl({"time", "set", iso}).code == 0;
}

}  // namespace device_clock
