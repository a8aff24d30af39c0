// The device's clock and time zone, and conversions between SYSTEMTIME and FILETIME.
#include "ce/errors.h"
#include "ce/time.h"
#include "kernel/time/calendar.h"
#include "kernel/time/device_clock.h"
#include "kernel/time/zone_rules.h"

namespace {

// Times pass through here as signed 64-bit tick counts: SYSTEMTIME and FILETIME arguments are
// turned into ticks, shifted by the zone's offset where local time is involved, and turned back.
// Reads start from DeviceUtcTicks, and the two setters end in SetDeviceUtcTicks, which stores an
// offset and leaves the host's clock alone. FILETIME values above this limit are refused, because
// they would turn negative as signed ticks.
constexpr std::uint64_t kMaxFileTime = 0x7FFF'FFFF'FFFF'FFFFull;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

extern "C" void GetSystemTime(LPSYSTEMTIME utc_time) {
  if (!utc_time) return;
  *utc_time = ce::TicksToSystemTime(ce::DeviceUtcTicks());
}

extern "C" void GetLocalTime(LPSYSTEMTIME local_time) {
  if (!local_time) return;
  const TIME_ZONE_INFORMATION zone = ce::DeviceTimeZone();
  *local_time = ce::TicksToSystemTime(ce::UtcToLocalTicks(zone, ce::DeviceUtcTicks()));
}

extern "C" void GetSystemTimeAsFileTime(LPFILETIME utc_time) {
  if (!utc_time) return;
  *utc_time = ce::U64ToFileTime(static_cast<std::uint64_t>(ce::DeviceUtcTicks()));
}

// Bad dates give ERROR_INVALID_PARAMETER, while an offset that cannot be stored gives
// ERROR_ACCESS_DENIED. The offset is in whole seconds, so a time read back at once may differ from
// the one set by up to half a second.
extern "C" BOOL SetSystemTime(const SYSTEMTIME* utc_time) {
  if (!utc_time) return Fail(ERROR_INVALID_PARAMETER);
  const auto ticks = ce::SystemTimeToTicks(*utc_time);
  if (!ticks) return Fail(ERROR_INVALID_PARAMETER);
  return ce::SetDeviceUtcTicks(*ticks) ? TRUE : Fail(ERROR_ACCESS_DENIED);
}

extern "C" BOOL SetLocalTime(const SYSTEMTIME* local_time) {
  if (!local_time) return Fail(ERROR_INVALID_PARAMETER);
  const auto ticks = ce::SystemTimeToTicks(*local_time);
  if (!ticks) return Fail(ERROR_INVALID_PARAMETER);
  const std::int64_t utc = ce::LocalToUtcTicks(ce::DeviceTimeZone(), *ticks);
  // A valid local time can still fall before the epoch in UTC: 00:30 on 1 January 1601 in a zone
  // one hour ahead is 30 minutes before tick 0.
  if (utc < 0) return Fail(ERROR_INVALID_PARAMETER);
  return ce::SetDeviceUtcTicks(utc) ? TRUE : Fail(ERROR_ACCESS_DENIED);
}

extern "C" BOOL SystemTimeToFileTime(const SYSTEMTIME* system_time, LPFILETIME file_time) {
  if (!system_time || !file_time) return Fail(ERROR_INVALID_PARAMETER);
  const auto ticks = ce::SystemTimeToTicks(*system_time);
  if (!ticks) return Fail(ERROR_INVALID_PARAMETER);
  *file_time = ce::U64ToFileTime(static_cast<std::uint64_t>(*ticks));
  return TRUE;
}

extern "C" BOOL FileTimeToSystemTime(const FILETIME* file_time, LPSYSTEMTIME system_time) {
  if (!file_time || !system_time) return Fail(ERROR_INVALID_PARAMETER);
  const std::uint64_t value = ce::FileTimeToU64(*file_time);
  // Checked before the cast, since TicksToSystemTime takes only 0 to 2^63 - 1.
  if (value > kMaxFileTime) return Fail(ERROR_INVALID_PARAMETER);
  *system_time = ce::TicksToSystemTime(static_cast<std::int64_t>(value));
  return TRUE;
}

// Both directions use the zone's offset in force now, not the one at the converted time, as the
// device does; so one undoes the other exactly.
extern "C" BOOL FileTimeToLocalFileTime(const FILETIME* utc_time, LPFILETIME local_time) {
  if (!utc_time || !local_time) return Fail(ERROR_INVALID_PARAMETER);
  const std::int64_t offset = ce::UtcOffsetTicksAt(ce::DeviceTimeZone(), ce::DeviceUtcTicks());
  const std::uint64_t value = ce::FileTimeToU64(*utc_time);
  if (value > kMaxFileTime) return Fail(ERROR_INVALID_PARAMETER);
  // Tested by subtraction before the sum is made, because signed overflow is undefined. One hour
  // ahead is an offset of 36'000'000'000 ticks, so the largest value accepted is that much below
  // kMaxFileTime. A negative offset cannot overflow, but can take the result below 0, which is
  // caught after the addition.
  if (offset > 0 && value > kMaxFileTime - static_cast<std::uint64_t>(offset))
    return Fail(ERROR_INVALID_PARAMETER);
  const std::int64_t local = static_cast<std::int64_t>(value) + offset;
  if (local < 0) return Fail(ERROR_INVALID_PARAMETER);
  *local_time = ce::U64ToFileTime(static_cast<std::uint64_t>(local));
  return TRUE;
}

extern "C" BOOL LocalFileTimeToFileTime(const FILETIME* local_time, LPFILETIME utc_time) {
  if (!local_time || !utc_time) return Fail(ERROR_INVALID_PARAMETER);
  const std::int64_t offset = ce::UtcOffsetTicksAt(ce::DeviceTimeZone(), ce::DeviceUtcTicks());
  const std::uint64_t value = ce::FileTimeToU64(*local_time);
  if (value > kMaxFileTime) return Fail(ERROR_INVALID_PARAMETER);
  // Mirror image of FileTimeToLocalFileTime: the offset is subtracted here, so it is a negative
  // one, for a zone behind UTC, that can push the result past the limit.
  if (offset < 0 && value > kMaxFileTime - static_cast<std::uint64_t>(-offset))
    return Fail(ERROR_INVALID_PARAMETER);
  const std::int64_t utc = static_cast<std::int64_t>(value) - offset;
  if (utc < 0) return Fail(ERROR_INVALID_PARAMETER);
  *utc_time = ce::U64ToFileTime(static_cast<std::uint64_t>(utc));
  return TRUE;
}

// Each pair of halves is joined into one unsigned number first, so values of 2^63 and above, which
// the conversions refuse, still sort after the smaller ones.
extern "C" LONG CompareFileTime(const FILETIME* first, const FILETIME* second) {
  const std::uint64_t a = ce::FileTimeToU64(*first);
  const std::uint64_t b = ce::FileTimeToU64(*second);
  return a < b ? -1 : (a > b ? 1 : 0);
}

extern "C" DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone) {
  if (!zone) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return TIME_ZONE_ID_INVALID;
  }
  // One copy of the zone serves both the caller's struct and the tests below, so the returned id
  // describes the zone handed out even if the setting changes meanwhile.
  const TIME_ZONE_INFORMATION device = ce::DeviceTimeZone();
  *zone = device;
  // Without a daylight rule there is no standard or daylight period to report, so the id is
  // "unknown"; this is a success, unlike TIME_ZONE_ID_INVALID.
  if (!ce::HasDaylightRule(device)) return TIME_ZONE_ID_UNKNOWN;
  return ce::IsDaylightAt(device, ce::DeviceUtcTicks()) ? TIME_ZONE_ID_DAYLIGHT
                                                        : TIME_ZONE_ID_STANDARD;
}
