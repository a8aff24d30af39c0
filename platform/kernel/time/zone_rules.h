// Local time by a TIME_ZONE_INFORMATION, the way the device computes it: one standard bias and at
// most one daylight rule, applied to every year.
#pragma once

#include <cstdint>

#include "ce/time.h"

namespace ce {

bool HasDaylightRule(const TIME_ZONE_INFORMATION& zone);
bool IsDaylightAt(const TIME_ZONE_INFORMATION& zone, std::int64_t utc_ticks);
// What to add to UTC to get the local time at that instant, in ticks.
std::int64_t UtcOffsetTicksAt(const TIME_ZONE_INFORMATION& zone, std::int64_t utc_ticks);
std::int64_t UtcToLocalTicks(const TIME_ZONE_INFORMATION& zone, std::int64_t utc_ticks);
// A local time in the hour skipped by the change to daylight time is taken as standard time; one
// in the repeated hour as daylight time.
std::int64_t LocalToUtcTicks(const TIME_ZONE_INFORMATION& zone, std::int64_t local_ticks);

}  // namespace ce
