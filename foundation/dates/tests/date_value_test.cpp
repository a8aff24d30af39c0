/*
 * Tests the date conversions against known days and against each other, and the clock functions
 * against the system's own time. Fixed values pin the epoch and the ends of the calendar; a walk
 * through whole years then checks that decoding undoes encoding. Decoded gathers DecodeDate's
 * three outputs, and At builds a value whose time decodes to the millisecond given.
 */
#include <gtest/gtest.h>

#include <limits>

#include <windows.h>

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"

namespace {

struct Ymd {
  int year;
  int month;
  int day;
};

// Decoding truncates, so a value encoded from a time can decode a millisecond short; a tenth of a
// millisecond more lands it inside its millisecond.
double At(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, millisecond) + 1e-9;
}

Ymd Decoded(double value) {
  Ymd d{};
  DecodeDate(value, d.year, d.month, d.day);
  return d;
}

// The epoch day is 0 and earlier days are negative. The first and last days of the calendar,
// -693593 and 2958465, bound what EncodeDate can return.
TEST(DateValueTest, EncodesDaysFromTheEndOf1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1899, 12, 31), 1);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
  EXPECT_EQ(EncodeDate(2000, 2, 29), EncodeDate(2000, 2, 28) + 1);
  EXPECT_EQ(EncodeDate(2000, 3, 1), EncodeDate(2000, 2, 29) + 1);
}

// 0 is also the proper value of 30 December 1899, so the result alone does not tell an invalid
// date from that day.
TEST(DateValueTest, InvalidDatesEncodeToZero) {
  EXPECT_EQ(EncodeDate(1900, 2, 29), 0);  // 1900 is not a leap year
  EXPECT_EQ(EncodeDate(0, 1, 1), 0);
  EXPECT_EQ(EncodeDate(10000, 1, 1), 0);
  EXPECT_EQ(EncodeDate(2001, 13, 1), 0);
  EXPECT_EQ(EncodeDate(2001, 0, 1), 0);
  EXPECT_EQ(EncodeDate(2001, 4, 31), 0);
  EXPECT_EQ(EncodeDate(2001, 4, 0), 0);
}

TEST(DateValueTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2004));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2001));
  EXPECT_EQ(DaysInMonth(2, 2000), 29);
  // 2100 divides by 100 but not by 400, so it has no leap day.
  EXPECT_EQ(DaysInMonth(2, 2100), 28);
  EXPECT_EQ(DaysInMonth(12, 2001), 31);
  EXPECT_EQ(DaysInMonth(11, 2001), 30);
}

TEST(DateValueTest, EncodesTimeAsFractionOfDay) {
  // Allows for rounding in the last places, as EncodeTime multiplies by a rounded reciprocal; the
  // rejected times below must give exactly 0.
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0, 0), 0.75);
  EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 1, 500), 1500.0 / 86400000.0);
  EXPECT_EQ(EncodeTime(24, 0, 0, 0), 0);
  EXPECT_EQ(EncodeTime(1, 60, 0, 0), 0);
  EXPECT_EQ(EncodeTime(1, 0, 60, 0), 0);
  EXPECT_EQ(EncodeTime(1, 0, 0, 1000), 0);
}

TEST(DateValueTest, DecodesDateAndTimeOfAValue) {
  const double value = EncodeDate(2000, 1, 1) + 0.75;
  const Ymd d = Decoded(value);
  EXPECT_EQ(d.year, 2000);
  EXPECT_EQ(d.month, 1);
  EXPECT_EQ(d.day, 1);
  // Starting from -1 shows that DecodeTime writes even the fields that come out as 0.
  int h = -1, m = -1, s = -1, ms = -1;
  DecodeTime(value, h, m, s, ms);
  EXPECT_EQ(h, 18);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(ms, 0);
}

TEST(DateValueTest, DecodeReversesEncodeAcrossTheCalendar) {
  // Every day of a few centuries, leap days and century ends included.
  for (int year : {1, 4, 99, 100, 1600, 1899, 1900, 1999, 2000, 2024, 2100, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        // 31 December of 4, 1600, 2000 and 2024 checks the steps where DecodeDate turns a quotient
        // of 4 back into 3.
        const Ymd d = Decoded(EncodeDate(year, month, day));
        ASSERT_EQ(d.year, year);
        ASSERT_EQ(d.month, month);
        ASSERT_EQ(d.day, day);
      }
    }
  }
}

TEST(DateValueTest, DecodesOutOfRangeDaysAsZero) {
  // The nearest misses on either side: -693594 is the day before year 1, and 2146790054 is the
  // first value past the 32-bit day count.
  for (double value : {-693594.0, -700000.0, 2146790054.0, 3e9, -3e9}) {
    const Ymd d = Decoded(value);
    EXPECT_EQ(d.year, 0) << value;
    EXPECT_EQ(d.month, 0) << value;
    EXPECT_EQ(d.day, 0) << value;
  }
  EXPECT_EQ(Decoded(-693593.0).year, 1);
}

TEST(DateValueTest, ValuesFarOutsideTheCalendarDecodeWithoutHarm) {
  for (double value : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SYSTEMTIME fields{};
    DecodeDateTime(value, fields);
    EXPECT_EQ(fields.wYear, 0);
    // The distance in weeks is huge, infinite or NaN here, which WeekOfYear must sort out before
    // it casts to int.
    EXPECT_EQ(WeekOfYear(value), 0);
  }
}

TEST(DateValueTest, DayOfWeekCountsFromSunday) {
  EXPECT_EQ(DayOfWeek(EncodeDate(2000, 1, 1)), 6);  // a Saturday
  EXPECT_EQ(DayOfWeek(0), 6);                       // 30 December 1899, a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2010, 1, 1)), 5);  // a Friday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 2, 29)), 4);
  // A time of day must not move the weekday: late on a Sunday is still 0.
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 20) + 0.9), 0);
}

TEST(DateValueTest, WeekOfYearFollowsIso8601) {
  EXPECT_EQ(WeekOfYear(EncodeDate(2010, 1, 1)), 53);  // a Friday: last week of 2009
  EXPECT_EQ(WeekOfYear(EncodeDate(2010, 1, 3)), 53);
  EXPECT_EQ(WeekOfYear(EncodeDate(2010, 1, 4)), 1);
  EXPECT_EQ(WeekOfYear(EncodeDate(2008, 12, 31)), 1);  // a Wednesday: first week of 2009
  // The Sunday before 29 December 2008, the Monday on which week 1 of 2009 begins.
  EXPECT_EQ(WeekOfYear(EncodeDate(2008, 12, 28)), 52);
  // Past 29 December, so 2016 is tried first; its week 1 begins on 4 January, and the day falls
  // back to week 53 of 2015.
  EXPECT_EQ(WeekOfYear(EncodeDate(2015, 12, 31)), 53);
  EXPECT_EQ(WeekOfYear(EncodeDate(2024, 6, 15) + 0.5), 24);
}

TEST(DateValueTest, DecodeDateTimeRoundsTheLastMillisecondUpToTheNextYear) {
  // 23:59:59.999 on 31 December: a millisecond short of the new year.
  const double value = EncodeDate(2001, 1, 1) - 1.0 / 86400000.0 + 1e-10;
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(value, h, m, s, ms);
  ASSERT_EQ(ms, 999);
  ASSERT_EQ(h, 23);
  SYSTEMTIME fields{};
  DecodeDateTime(value, fields);
  EXPECT_EQ(fields.wYear, 2001);
  EXPECT_EQ(fields.wMonth, 1);
  EXPECT_EQ(fields.wDay, 1);
  EXPECT_EQ(fields.wHour, 0);
  EXPECT_EQ(fields.wMinute, 0);
  EXPECT_EQ(fields.wSecond, 0);
  EXPECT_EQ(fields.wMilliseconds, 0);
  EXPECT_EQ(fields.wDayOfWeek, DayOfWeek(EncodeDate(2000, 12, 31)));  // of the value as given
}

TEST(DateValueTest, DecodeDateTimeCarriesOnlyAsFarAsNeeded) {
  SYSTEMTIME fields{};
  // 2024 is a leap year, so the carry stops at 29 February.
  DecodeDateTime(At(2024, 2, 28, 23, 59, 59, 999), fields);
  EXPECT_EQ(fields.wMonth, 2);
  EXPECT_EQ(fields.wDay, 29);
  EXPECT_EQ(fields.wHour, 0);
  DecodeDateTime(At(2024, 5, 6, 10, 20, 30, 999), fields);
  EXPECT_EQ(fields.wDay, 6);
  EXPECT_EQ(fields.wHour, 10);
  EXPECT_EQ(fields.wMinute, 20);
  EXPECT_EQ(fields.wSecond, 31);
  EXPECT_EQ(fields.wMilliseconds, 0);
  DecodeDateTime(At(2024, 5, 6, 10, 20, 30, 250), fields);
  EXPECT_EQ(fields.wSecond, 30);
  EXPECT_EQ(fields.wMilliseconds, 250);
  EXPECT_EQ(fields.wDayOfWeek, 1);
}

TEST(CurrentTimeTest, ReadsTheDeviceClock) {
  SYSTEMTIME before{};
  GetLocalTime(&before);
  const double now = CurrentDateTime();
  const double today = CurrentDate();
  const double before_day = EncodeDate(before.wYear, before.wMonth, before.wDay);
  // The day may turn between the calls.
  EXPECT_GE(today, before_day);
  EXPECT_LE(today, before_day + 1);
  // A whole number, for CurrentDate carries no time of day.
  EXPECT_EQ(today, static_cast<double>(static_cast<long long>(today)));
  EXPECT_GE(now, today);
  EXPECT_LT(now, today + 1);
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  const double utc_now = CurrentUtcDateTime();
  // The clock runs on between the two readings, hence a leeway of two seconds, given in days.
  EXPECT_NEAR(utc_now, EncodeDate(utc.wYear, utc.wMonth, utc.wDay) +
                           EncodeTime(utc.wHour, utc.wMinute, utc.wSecond, utc.wMilliseconds),
              2.0 / 86400);
}

}  // namespace
