// Small helpers shared by the time tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "kernel/device/device_settings.h"
#include "kernel/time/calendar.h"
#include "kernel/time/device_clock.h"
#include "testing/system_time.h"

namespace ce::time_test {

using ce::testing::MakeTime;

inline std::int64_t Ticks(const SYSTEMTIME& time) { return *ce::SystemTimeToTicks(time); }

inline std::int64_t Ticks(const FILETIME& time) {
  return static_cast<std::int64_t>(ce::FileTimeToU64(time));
}

// Tests that move the device's clock or choose its zone put both back afterwards.
class DeviceClockFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    ce::SetDeviceSetting(ce::kClockOffsetSetting, "0");
    ce::SetDeviceSetting(ce::kTimeZoneSetting, "");
  }

  // Moves the device's clock so that its UTC time is about `utc` (within a second).
  static void SetDeviceUtc(const SYSTEMTIME& utc) {
    const std::int64_t seconds = (Ticks(utc) - ce::HostUtcTicks()) / ce::kTicksPerSecond;
    ASSERT_TRUE(ce::SetDeviceSetting(ce::kClockOffsetSetting, std::to_string(seconds)));
  }
};

}  // namespace ce::time_test
