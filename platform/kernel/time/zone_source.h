// Where a time zone comes from: a POSIX TZ rule ("EST5EDT,M3.2.0,M11.1.0"), a compiled zone file
// of the host's zone database (whose closing line is such a rule), a zone named like
// "Europe/Berlin", or the host's own zone. Each gives the zone in the device's form: one bias and
// one daylight rule of the "weekday of the n-th week of a month" kind.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "ce/time.h"

namespace ce {

std::optional<TIME_ZONE_INFORMATION> ParsePosixTimeZone(std::string_view rule);
std::optional<TIME_ZONE_INFORMATION> ReadZoneFile(const std::filesystem::path& path);
// A zone of the host's database by name (TZDIR, else /usr/share/zoneinfo); names that could leave
// the database folder are refused.
std::optional<TIME_ZONE_INFORMATION> LoadNamedTimeZone(std::string_view name);
// The host's zone: TZ when set (a name, a file or a rule), else /etc/localtime, else UTC.
TIME_ZONE_INFORMATION HostTimeZone();
TIME_ZONE_INFORMATION UtcTimeZone();

}  // namespace ce
