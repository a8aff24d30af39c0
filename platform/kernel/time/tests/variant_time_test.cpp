/*
 * Checks the two conversions between SYSTEMTIME and day-count doubles, VariantTimeToSystemTime and
 * SystemTimeToVariantTime, against tables of known pairs and against each other. Most tests loop
 * over a table, convert each value and compare the result through SameFields, printing the fields
 * on a mismatch. The weekday is left out of that comparison and has a test of its own. Refused
 * input, such as dates outside years 100 to 9999, is tested separately in each direction.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "time_test_support.h"

namespace {

using ce::time_test::MakeTime;

// One second as a fraction of a day, so the tables can place a value just before or after a whole
// second.
constexpr double kSecond = 1.0 / 86400.0;

struct VariantCase {
  double value;
  SYSTEMTIME time;
};

bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

TEST(VariantTimeToSystemTime, CountsDaysFromThe1899Epoch) {
  // The whole part picks the day and the fraction the hour: 36526.75 is 1 January 2000 plus 0.75 *
  // 24 = 18 hours. Between -1 and 1 the whole part is zero, so -0.5 and 0.5 both mean noon on 30
  // December 1899.
  const VariantCase cases[] = {
      {0.0, MakeTime(1899, 12, 30)},
      {1.0, MakeTime(1899, 12, 31)},
      {2.0, MakeTime(1900, 1, 1)},
      {0.5, MakeTime(1899, 12, 30, 12)},
      {36526.75, MakeTime(2000, 1, 1, 18)},
      {46008.25, MakeTime(2025, 12, 17, 6)},
      {-1.0, MakeTime(1899, 12, 29)},
      // Before the epoch the fraction still counts forward from midnight.
      {-1.25, MakeTime(1899, 12, 29, 6)},
      {-0.5, MakeTime(1899, 12, 30, 12)},
      {-657434.0, MakeTime(100, 1, 1)},
      {2958465.0 + 86399 * kSecond, MakeTime(9999, 12, 31, 23, 59, 59)},
  };
  for (const auto& c : cases) {
    SYSTEMTIME time{};
    ASSERT_TRUE(VariantTimeToSystemTime(c.value, &time)) << c.value;
    EXPECT_TRUE(SameFields(time, c.time))
        << c.value << " gave " << time.wYear << "-" << time.wMonth << "-" << time.wDay << " "
        << time.wHour << ":" << time.wMinute << ":" << time.wSecond;
  }
}

TEST(VariantTimeToSystemTime, RoundsToTheNearestSecond) {
  // Rounding can carry into the date. 1.0 - 0.2 * kSecond has 86399.8 seconds, which round to
  // 86400 and become midnight of day 1. The negative case has whole part -1 and the same fraction,
  // so the carry leads to day 0, not day -2.
  const VariantCase cases[] = {
      {0.5 + 0.4 * kSecond, MakeTime(1899, 12, 30, 12, 0, 0)},
      {0.5 + 0.6 * kSecond, MakeTime(1899, 12, 30, 12, 0, 1)},
      {0.5 - 0.4 * kSecond, MakeTime(1899, 12, 30, 12, 0, 0)},
      {1.0 - 0.2 * kSecond, MakeTime(1899, 12, 31)},
      {2.0 - 0.2 * kSecond, MakeTime(1900, 1, 1)},
      {-1.0 - (1.0 - 0.2 * kSecond), MakeTime(1899, 12, 30)},
      {36892.0 - 0.1 * kSecond, MakeTime(2001, 1, 1)},
  };
  for (const auto& c : cases) {
    SYSTEMTIME time{};
    ASSERT_TRUE(VariantTimeToSystemTime(c.value, &time)) << c.value;
    EXPECT_TRUE(SameFields(time, c.time))
        << c.value << " gave " << time.wYear << "-" << time.wMonth << "-" << time.wDay << " "
        << time.wHour << ":" << time.wMinute << ":" << time.wSecond;
  }
}

TEST(VariantTimeToSystemTime, FillsTheWeekday) {
  SYSTEMTIME time{};
  ASSERT_TRUE(VariantTimeToSystemTime(0.0, &time));
  EXPECT_EQ(time.wDayOfWeek, 6);  // 30 December 1899 was a Saturday
  ASSERT_TRUE(VariantTimeToSystemTime(36526.0, &time));
  EXPECT_EQ(time.wDayOfWeek, 6);  // so was 1 January 2000
}

TEST(VariantTimeToSystemTime, RefusesValuesOutsideYears100To9999) {
  SYSTEMTIME time{};
  // The first two values lie exactly on the excluded limits. The third passes the range check but
  // rounds up to 1 January 10000, so only the year check after the rounding refuses it.
  for (const double value :
       {-657435.0, 2958466.0, 2958466.0 - 0.1 * kSecond, 1e300,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(VariantTimeToSystemTime(value, &time)) << value;
  }
}

TEST(SystemTimeToVariantTime, RoundTripsWithoutMilliseconds) {
  const SYSTEMTIME cases[] = {
      MakeTime(1899, 12, 30),
      MakeTime(1899, 12, 29, 6),
      MakeTime(1753, 1, 1, 23, 59, 59),
      MakeTime(2026, 12, 17, 13, 45, 30, 999),
      MakeTime(100, 1, 1),
      MakeTime(9999, 12, 31, 23, 59, 59),
  };
  for (const auto& input : cases) {
    double value = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&input, &value)) << input.wYear;
    SYSTEMTIME back{};
    ASSERT_TRUE(VariantTimeToSystemTime(value, &back));
    SYSTEMTIME expected = input;
    // The conversion drops milliseconds without rounding: 13:45:30.999 must come back as 13:45:30,
    // not 13:45:31.
    expected.wMilliseconds = 0;
    EXPECT_TRUE(SameFields(back, expected))
        << input.wYear << " gave " << back.wYear << " " << back.wHour << ":" << back.wMinute << ":"
        << back.wSecond;
  }
  // A round trip would still pass if both directions shared a mistake, so the double itself is
  // checked too. For 29 December 06:00 the day is -1 and the fraction 0.25 is subtracted, giving
  // -1.25.
  double value = 0;
  const SYSTEMTIME before_epoch = MakeTime(1899, 12, 29, 6);
  ASSERT_TRUE(SystemTimeToVariantTime(&before_epoch, &value));
  EXPECT_DOUBLE_EQ(value, -1.25);
  const SYSTEMTIME noon = MakeTime(2000, 1, 1, 12);
  ASSERT_TRUE(SystemTimeToVariantTime(&noon, &value));
  EXPECT_DOUBLE_EQ(value, 36526.5);
}

TEST(SystemTimeToVariantTime, RefusesInvalidDates) {
  // Each entry breaks one rule: year too low, year too high, 29 February in a common year, month
  // 0, hour 24.
  const SYSTEMTIME cases[] = {MakeTime(99, 12, 31), MakeTime(10000, 1, 1), MakeTime(2026, 2, 29),
                              MakeTime(2026, 0, 1), MakeTime(2026, 1, 1, 24)};
  for (const auto& input : cases) {
    double value = 0;
    EXPECT_FALSE(SystemTimeToVariantTime(&input, &value)) << input.wYear;
  }
}

}  // namespace
