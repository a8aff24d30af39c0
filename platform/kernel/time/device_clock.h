// The device's clock: the host's clock plus the device's offset ("clock.offset" in the device
// settings, whole seconds, may be negative), and the device's time zone: the host's unless the
// setting "timezone" names one ("Europe/Berlin", or a POSIX rule such as "EST5EDT,M3.2.0,M11.1.0").
// Both settings belong to the device, so every process of it sees a change on its next read.
#pragma once

#include <cstdint>
#include <string_view>

#include "ce/time.h"

namespace ce {

inline constexpr std::string_view kClockOffsetSetting = "clock.offset";
inline constexpr std::string_view kTimeZoneSetting = "timezone";

// Ticks (100 ns) since 1 January 1601, UTC.
std::int64_t HostUtcTicks();
std::int64_t DeviceUtcTicks();
// Moves the device's clock so that it reads this UTC time now; false when the offset cannot be
// stored.
bool SetDeviceUtcTicks(std::int64_t utc_ticks);

// The device's zone, cached per process and looked up again when the setting changes.
TIME_ZONE_INFORMATION DeviceTimeZone();

}  // namespace ce
