/*
 * Converts between calendar fields and date values with integer arithmetic on a day count.
 * EncodeDate counts days from year 1 and shifts the count to the 1899 epoch; DecodeDate undoes the
 * shift and peels off blocks of 400, 100, 4 and 1 years. The weekday, the week number and
 * DecodeDateTime all build on DecodeDate and so depend on its range.
 */
#include "foundation/dates/date_value.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using MonthTable = std::array<int, 12>;
constexpr MonthTable kCommonYear = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr MonthTable kLeapYear = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day 1 of year 1 counted from 30 December 1899.
constexpr std::int64_t kDayZeroFromYearOne = 693594;
// These blocks hold 97, 24 and 1 leap days: 400 * 365 + 97 = 146097. Four 100-year blocks are one
// day short of 400 years, which DecodeDate has to make up for.
constexpr std::int32_t kDaysIn400Years = 146097;
constexpr std::int32_t kDaysIn100Years = 36524;
constexpr std::int32_t kDaysIn4Years = 1461;
constexpr std::int32_t kDaysInYear = 365;

constexpr std::int64_t kMillisecondsPerDay = 24 * 3600000LL;

const MonthTable& MonthsOf(int year) { return IsLeapYear(year) ? kLeapYear : kCommonYear; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return MonthsOf(year)[static_cast<std::size_t>(month - 1)];
}

double EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const MonthTable& months = MonthsOf(year);
  if (day < 1 || day > months[static_cast<std::size_t>(month - 1)]) return 0;
  std::int64_t days = day;
  for (int m = 0; m < month - 1; ++m) days += months[static_cast<std::size_t>(m)];
  const std::int64_t n = year - 1;
  // For 1 January 2000, n is 1999: 729635 + 499 - 19 + 4 + 1 - 693594 = 36526.
  return static_cast<double>(n * 365 + n / 4 - n / 100 + n / 400 + days - kDayZeroFromYearOne);
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return 0;
  const std::int64_t ms = hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
  return static_cast<double>(ms) * (1.0 / static_cast<double>(kMillisecondsPerDay));
}

void DecodeDate(double value, int& year, int& month, int& day) {
  year = month = day = 0;
  const double whole = std::trunc(value);
  // Beyond the 32-bit day count (or not a number at all) the day counts as invalid, as does any
  // day before 1 January of year 1.
  if (!(whole > -kDayZeroFromYearOne) || whole >= 2146790054.0) return;
  // Days since 1 January of year 1, from 0. The largest value let through, 2146790053, plus 693594
  // just fits 32 bits at 2147483647.
  std::int32_t d = static_cast<std::int32_t>(whole) + static_cast<std::int32_t>(kDayZeroFromYearOne) - 1;
  const std::int32_t q400 = d / kDaysIn400Years;
  d %= kDaysIn400Years;
  std::int32_t q100 = d / kDaysIn100Years;
  d %= kDaysIn100Years;
  // Only the last day of a 400-year block gets here. 31 December 2000 leaves 146096, and 146096 /
  // 36524 is 4 with nothing over; the day still belongs to the fourth century, number 3.
  if (q100 == 4) {
    q100 = 3;
    d += kDaysIn100Years;
  }
  const std::int32_t q4 = d / kDaysIn4Years;
  d %= kDaysIn4Years;
  std::int32_t q1 = d / kDaysInYear;
  d %= kDaysInYear;
  if (q1 == 4) {
    q1 = 3;
    d += kDaysInYear;
  }
  year = q400 * 400 + q100 * 100 + q4 * 4 + q1 + 1;
  const MonthTable& months = MonthsOf(year);
  // d counts from 0 within the year. For 1 March 2000 it is 60; less 31 and 29 it is 0 with m at
  // 2, which gives month 3, day 1.
  int m = 0;
  while (m < 11 && d >= months[static_cast<std::size_t>(m)]) d -= months[static_cast<std::size_t>(m++)];
  month = m + 1;
  day = d + 1;
}

void DecodeTime(double value, int& hour, int& minute, int& second, int& millisecond) {
  hour = minute = second = millisecond = 0;
  const double fraction = value - std::trunc(value);
  if (!std::isfinite(fraction)) return;
  std::int64_t ms = static_cast<std::int64_t>(fraction * static_cast<double>(kMillisecondsPerDay));
  hour = static_cast<int>(ms / 3600000);
  ms %= 3600000;
  minute = static_cast<int>(ms / 60000);
  ms %= 60000;
  second = static_cast<int>(ms / 1000);
  millisecond = static_cast<int>(ms % 1000);
}

int DayOfWeek(double value) {
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(value, year, month, day);
  // Zeller's congruence with January and February as months 13 and 14 of the year before; the
  // year is the platform's unsigned 16-bit field.
  std::uint32_t y = static_cast<std::uint16_t>(year);
  std::uint32_t m = static_cast<std::uint32_t>(month);
  if (m == 1 || m == 2) {
    m += 12;
    y = static_cast<std::uint16_t>(y - 1);
  }
  const std::uint32_t d = static_cast<std::uint32_t>(day);
  // For 1 January 2000, y is 1999 and m is 13: 8 + 499 + 4 + 26 + 1 + 1999 - 19 + 1 = 2519, and
  // 2519 % 7 is 6, Saturday.
  return static_cast<int>((3 * (m + 1) / 5 + y / 4 + y / 400 + 2 * m + d + y - y / 100 + 1) % 7);
}

namespace {

// The Monday of the week that holds 4 January of `year`.
double WeekOneStart(int year) {
  const double fourth = EncodeDate(year, 1, 4);
  int weekday = DayOfWeek(fourth);
  // Sunday closes the week. 4 January 2009 was a Sunday, so week 1 began six days earlier, on 29
  // December 2008.
  if (weekday == 0) weekday = 7;
  return fourth + 1 - weekday;
}

}  // namespace

int WeekOfYear(double value) {
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(value, year, month, day);
  // No week 1 starts before 29 December, so from that day on next year's week 1 is tried first.
  const int next = value >= EncodeDate(year, 12, 29) ? 1 : 0;
  double start = WeekOneStart(year + next);
  if (value < start) start = WeekOneStart(year - 1 + next);
  // The factor is negative, so the weeks are subtracted from 1 below. 1 January 2010 is 368 days
  // after its start of 29 December 2008: -52 whole weeks, week 53.
  const double weeks = std::trunc((value - start) * (-1.0 / 7.0));
  // A value far outside the calendar (read from a damaged file) has no week.
  if (!(std::fabs(weeks) < 1e6)) return 0;
  return 1 - static_cast<int>(weeks);
}

void DecodeDateTime(double value, SYSTEMTIME& fields) {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, millisecond);
  if (millisecond == 999) {
    millisecond = 0;
    if (++second > 59) {
      second = 0;
      if (++minute > 59) {
        minute = 0;
        if (++hour > 23) {
          hour = 0;
          // Looks up the month before the carry: 28 February 2024 becomes the 29th, 31 December
          // goes on to January.
          if (++day > DaysInMonth(month, year)) {
            day = 1;
            if (++month > 12) {
              month = 1;
              ++year;
            }
          }
        }
      }
    }
  }
  fields.wYear = static_cast<WORD>(year);
  fields.wMonth = static_cast<WORD>(month);
  fields.wDayOfWeek = static_cast<WORD>(DayOfWeek(value));
  fields.wDay = static_cast<WORD>(day);
  fields.wHour = static_cast<WORD>(hour);
  fields.wMinute = static_cast<WORD>(minute);
  fields.wSecond = static_cast<WORD>(second);
  fields.wMilliseconds = static_cast<WORD>(millisecond);
}
