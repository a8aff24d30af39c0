// Calendar arithmetic shared by the time calls: proleptic Gregorian dates as day numbers counted
// from 1 January 1601 (the file-time epoch), and times as 100-ns ticks from that epoch.
#pragma once

#include <cstdint>
#include <optional>

#include "ce/types.h"

namespace ce {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// 1 January 1970 (the host's epoch) as ticks since 1 January 1601.
inline constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;
// The last year a FILETIME below 2^63 reaches.
inline constexpr int kMaxFileTimeYear = 30827;

struct CivilDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidCivilDate(int year, int month, int day);

// Days since 1 January 1601 (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(std::int64_t days);
// 0 = Sunday.
int WeekdayFromDays(std::int64_t days);

// The day of the month of the week-th weekday of a month; week 5 means the last one.
int NthWeekdayOfMonth(int year, int month, int weekday, int week);

// Hour, minute, second and millisecond in range (the date fields are not looked at).
bool IsValidTimeOfDay(const SYSTEMTIME& time);
// A SYSTEMTIME of years 1601 to 30827 with a valid date and time; wDayOfWeek is ignored.
std::optional<std::int64_t> SystemTimeToTicks(const SYSTEMTIME& time);
// Ticks from 0 to 2^63 - 1; wDayOfWeek is filled in.
SYSTEMTIME TicksToSystemTime(std::int64_t ticks);

std::uint64_t FileTimeToU64(const FILETIME& time);
FILETIME U64ToFileTime(std::uint64_t value);

}  // namespace ce
