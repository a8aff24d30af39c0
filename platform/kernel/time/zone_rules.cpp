#include "kernel/time/zone_rules.h"

#include "kernel/time/calendar.h"

namespace ce {
namespace {

// The local wall-clock instant at which a rule fires in a year. A rule with wYear set is a fixed
// date; otherwise wDay is the week of the month (5 = last) and wDayOfWeek the weekday.
std::int64_t RuleLocalTicks(const SYSTEMTIME& rule, int year) {
  int day = rule.wDay;
  if (rule.wYear == 0) {
    day = NthWeekdayOfMonth(year, rule.wMonth, rule.wDayOfWeek % 7, rule.wDay < 1 ? 1 : rule.wDay);
  } else if (day > DaysInMonth(year, rule.wMonth)) {
    day = DaysInMonth(year, rule.wMonth);
  }
  return DaysFromCivil(year, rule.wMonth, day) * kTicksPerDay + rule.wHour * kTicksPerHour +
         rule.wMinute * kTicksPerMinute + rule.wSecond * kTicksPerSecond;
}

int YearOf(std::int64_t ticks) {
  const std::int64_t day = ticks >= 0 ? ticks / kTicksPerDay : (ticks + 1) / kTicksPerDay - 1;
  return CivilFromDays(day).year;
}

}  // namespace

bool HasDaylightRule(const TIME_ZONE_INFORMATION& zone) {
  return zone.DaylightDate.wMonth >= 1 && zone.DaylightDate.wMonth <= 12 &&
         zone.StandardDate.wMonth >= 1 && zone.StandardDate.wMonth <= 12;
}

bool IsDaylightAt(const TIME_ZONE_INFORMATION& zone, std::int64_t utc_ticks) {
  if (!HasDaylightRule(zone)) return false;
  const std::int64_t standard_offset =
      -static_cast<std::int64_t>(zone.Bias + zone.StandardBias) * kTicksPerMinute;
  const std::int64_t daylight_offset =
      -static_cast<std::int64_t>(zone.Bias + zone.DaylightBias) * kTicksPerMinute;
  const int year = YearOf(utc_ticks + standard_offset);
  // Daylight time starts at a standard-time wall clock and ends at a daylight-time one.
  const std::int64_t daylight_start = RuleLocalTicks(zone.DaylightDate, year) - standard_offset;
  const std::int64_t standard_start = RuleLocalTicks(zone.StandardDate, year) - daylight_offset;
  if (daylight_start < standard_start)
    return utc_ticks >= daylight_start && utc_ticks < standard_start;
  // South of the equator daylight time spans the turn of the year.
  return utc_ticks >= daylight_start || utc_ticks < standard_start;
}

std::int64_t UtcOffsetTicksAt(const TIME_ZONE_INFORMATION& zone, std::int64_t utc_ticks) {
  const LONG bias =
      zone.Bias + (IsDaylightAt(zone, utc_ticks) ? zone.DaylightBias : zone.StandardBias);
  return -static_cast<std::int64_t>(bias) * kTicksPerMinute;
}

std::int64_t UtcToLocalTicks(const TIME_ZONE_INFORMATION& zone, std::int64_t utc_ticks) {
  return utc_ticks + UtcOffsetTicksAt(zone, utc_ticks);
}

std::int64_t LocalToUtcTicks(const TIME_ZONE_INFORMATION& zone, std::int64_t local_ticks) {
  const std::int64_t as_daylight =
      local_ticks + static_cast<std::int64_t>(zone.Bias + zone.DaylightBias) * kTicksPerMinute;
  if (HasDaylightRule(zone) && IsDaylightAt(zone, as_daylight)) return as_daylight;
  return local_ticks + static_cast<std::int64_t>(zone.Bias + zone.StandardBias) * kTicksPerMinute;
}

}  // namespace ce
