/*
 * Converts between calendar dates, day numbers and tick counts. Day 0 and tick 0 both fall at the
 * start of 1 January 1601, so ticks split into a day number and a time of day by one division.
 * SystemTimeToTicks validates its fields before using DaysFromCivil, which does no checking
 * itself; TicksToSystemTime goes the other way through CivilFromDays and WeekdayFromDays. The
 * functions keep no state.
 */
#include "kernel/time/calendar.h"

namespace ce {
namespace {

// Days from 1 January 1970 to 1 January 1601.
constexpr std::int64_t kDays1601To1970 = 134'774;

// Rounds down where plain division rounds toward zero: -1 by 7 gives -1, not 0. This keeps
// remainders non-negative for days before an origin.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidCivilDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// The era-based algorithm: years counted from 1 March so that the leap day ends the year.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as months 10 and 11 of the previous year.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t shifted_month = month > 2 ? month - 3 : month + 9;
  // The fraction yields the days before each month counted from March: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era of 400 years has 146097 days. For 1 January 1601 the era is 4 and day_of_era 306, so
  // the sum is 0.
  return era * 146'097 + day_of_era - 719'468 + kDays1601To1970;
}

CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days - kDays1601To1970 + 719'468;
  const std::int64_t era = FloorDiv(z, 146'097);
  const std::int64_t day_of_era = z - era * 146'097;
  // The corrections remove leap days before dividing. Day 1460, the leap day closing the fourth
  // year, gives 1459 / 365 = 3; uncorrected it would give 4.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// 1 January 1601 was a Monday.
int WeekdayFromDays(std::int64_t days) {
  // Sunday is 0. Day 0 gives 1, and day 6 gives 6 - 7 + 1 = 0.
  return static_cast<int>(days - FloorDiv(days + 1, 7) * 7 + 1);
}

int NthWeekdayOfMonth(int year, int month, int weekday, int week) {
  const int first_weekday = WeekdayFromDays(DaysFromCivil(year, month, 1));
  // A week of 5 means the last such weekday: in January 1601, which starts on a Monday, the fifth
  // Sunday would be day 35 and steps back to 28.
  int day = 1 + (weekday - first_weekday + 7) % 7 + (week - 1) * 7;
  while (day > DaysInMonth(year, month)) day -= 7;
  return day;
}

bool IsValidTimeOfDay(const SYSTEMTIME& time) {
  return time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60 && time.wMilliseconds < 1000;
}

// The wDayOfWeek field is ignored, so a wrong weekday does not cause a rejection.
std::optional<std::int64_t> SystemTimeToTicks(const SYSTEMTIME& time) {
  if (time.wYear < 1601 || time.wYear > kMaxFileTimeYear) return std::nullopt;
  if (!IsValidCivilDate(time.wYear, time.wMonth, time.wDay) || !IsValidTimeOfDay(time))
    return std::nullopt;
  const std::int64_t days = DaysFromCivil(time.wYear, time.wMonth, time.wDay);
  return days * kTicksPerDay + time.wHour * kTicksPerHour + time.wMinute * kTicksPerMinute +
         time.wSecond * kTicksPerSecond + time.wMilliseconds * kTicksPerMillisecond;
}

SYSTEMTIME TicksToSystemTime(std::int64_t ticks) {
  // Rounding down keeps rest within one day even for negative ticks: -1 falls on 31 December 1600.
  const std::int64_t days = FloorDiv(ticks, kTicksPerDay);
  std::int64_t rest = ticks - days * kTicksPerDay;
  const CivilDate date = CivilFromDays(days);
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(date.year);
  time.wMonth = static_cast<WORD>(date.month);
  time.wDay = static_cast<WORD>(date.day);
  time.wDayOfWeek = static_cast<WORD>(WeekdayFromDays(days));
  time.wHour = static_cast<WORD>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  time.wMinute = static_cast<WORD>(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  time.wSecond = static_cast<WORD>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  // Ticks below a millisecond are dropped, so converting back may give a smaller count.
  time.wMilliseconds = static_cast<WORD>(rest / kTicksPerMillisecond);
  return time;
}

std::uint64_t FileTimeToU64(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME U64ToFileTime(std::uint64_t value) {
  return {static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

}  // namespace ce
