/*
 * Checks the conversions between calendar fields and file times, which count 100-nanosecond ticks
 * from the start of 1601, and the comparison of file times. Fixed tables cover the scale, the
 * round trip with its weekday, and the limits at both ends. The last tests shift file times
 * between UTC and local time; these depend on the device's zone and current date, so they use the
 * fixture that resets both settings.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "time_test_support.h"

namespace {

using ce::time_test::MakeTime;
using ce::time_test::Ticks;

FILETIME FromU64(std::uint64_t value) { return ce::U64ToFileTime(value); }

// Leaves out wDayOfWeek, because the round-trip test feeds in an arbitrary weekday and checks the
// returned one separately.
bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

// One day is 86,400 seconds of 10,000,000 ticks, or 864,000,000,000. The last case adds one
// millisecond, 10,000 ticks, to the day after a leap day.
TEST(SystemTimeToFileTime, CountsHundredNanosecondsFrom1601) {
  struct Case {
    SYSTEMTIME time;
    std::uint64_t ticks;
  };
  const Case cases[] = {
      {MakeTime(1601, 1, 1), 0},
      {MakeTime(1601, 1, 2), 864'000'000'000ull},
      {MakeTime(1970, 1, 1), 116'444'736'000'000'000ull},
      {MakeTime(2000, 3, 1, 0, 0, 0, 1), 125'963'424'000'010'000ull},
  };
  for (const auto& c : cases) {
    FILETIME file_time{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &file_time));
    EXPECT_EQ(ce::FileTimeToU64(file_time), c.ticks) << c.time.wYear;
  }
}

// The dates take in the first day of the count, the last day of February 1900, which had no leap
// day, the leap day of 2000, and the final millisecond of 30827. Weekdays count from Sunday as 0,
// so 1 January 1601 is a Monday.
TEST(FileTimeToSystemTime, RoundTripsAndFillsTheWeekday) {
  struct Case {
    SYSTEMTIME time;
    WORD weekday;
  };
  const Case cases[] = {
      {MakeTime(1601, 1, 1), 1},
      {MakeTime(1899, 12, 30), 6},
      {MakeTime(1900, 2, 28, 23, 59, 59, 999), 3},
      {MakeTime(2000, 2, 29, 12), 2},
      {MakeTime(2026, 12, 17, 12, 30, 5, 123), 4},
      {MakeTime(2038, 1, 19, 3, 14, 8), 2},
      {MakeTime(9999, 12, 31, 23, 59, 59, 999), 5},
      {MakeTime(30827, 12, 31, 23, 59, 59, 999), 5},
  };
  for (const auto& c : cases) {
    SYSTEMTIME input = c.time;
    input.wDayOfWeek = 6;  // ignored on the way in
    FILETIME file_time{};
    ASSERT_TRUE(SystemTimeToFileTime(&input, &file_time)) << c.time.wYear;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&file_time, &back));
    EXPECT_TRUE(SameFields(back, c.time)) << c.time.wYear << "-" << c.time.wMonth;
    EXPECT_EQ(back.wDayOfWeek, c.weekday) << c.time.wYear << "-" << c.time.wMonth;
  }
}

// The cases sit just outside the limits: the day before 1601, the first day of 30828, and each
// smaller field one step too far. 1900 is divisible by 100 but not by 400, so it has no 29
// February.
TEST(SystemTimeToFileTime, RefusesInvalidTimes) {
  const SYSTEMTIME cases[] = {
      MakeTime(1600, 12, 31),
      MakeTime(30828, 1, 1),
      MakeTime(2025, 2, 29),
      MakeTime(1900, 2, 29),
      MakeTime(2026, 13, 1),
      MakeTime(2026, 6, 31),
      MakeTime(2026, 6, 0),
      MakeTime(2026, 6, 1, 24),
      MakeTime(2026, 6, 1, 0, 60),
      MakeTime(2026, 6, 1, 0, 0, 60),
      MakeTime(2026, 6, 1, 0, 0, 0, 1000),
  };
  for (const auto& time : cases) {
    FILETIME file_time{1, 1};
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file_time)) << time.wYear << "-" << time.wMonth;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

// The upper limits of the two directions differ. The largest signed 64-bit value still converts,
// to 14 September 30828, a year that SystemTimeToFileTime refuses. One tick more sets the top bit
// and is an error.
TEST(FileTimeToSystemTime, RefusesTimesPastTheSignedRange) {
  const FILETIME last = FromU64(0x7FFF'FFFF'FFFF'FFFFull);
  SYSTEMTIME time{};
  ASSERT_TRUE(FileTimeToSystemTime(&last, &time));
  EXPECT_EQ(time.wYear, 30828);
  EXPECT_EQ(time.wMonth, 9);
  EXPECT_EQ(time.wDay, 14);
  const FILETIME beyond = FromU64(0x8000'0000'0000'0000ull);
  SetLastError(0);
  EXPECT_FALSE(FileTimeToSystemTime(&beyond, &time));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The first pair is one tick apart, 0xFFFFFFFF and 0x100000000, so comparing the low halves first
// would reverse the order.
TEST(CompareFileTime, OrdersByTheWholeSixtyFourBits) {
  const FILETIME low_max = {0xFFFF'FFFF, 0};
  const FILETIME high_one = {0, 1};
  EXPECT_EQ(CompareFileTime(&low_max, &high_one), -1);
  EXPECT_EQ(CompareFileTime(&high_one, &low_max), 1);
  EXPECT_EQ(CompareFileTime(&high_one, &high_one), 0);
  // With the top bit set, this value would be negative in a signed comparison, but it must rank as
  // the larger one.
  const FILETIME top = {0, 0x8000'0000};
  EXPECT_EQ(CompareFileTime(&top, &high_one), 1);
}

class LocalFileTime : public ce::time_test::DeviceClockFixture {};

// Both directions use the offset in force now, so a winter file time read in summer is shifted
// by the summer offset, and the two calls undo each other.
TEST_F(LocalFileTime, UsesTheOffsetInForceNow) {
  // Written as a full rule, the zone brings its own change dates and needs no lookup by name.
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "EST5EDT,M3.2.0,M11.1.0"));
  const SYSTEMTIME winter_utc = MakeTime(2026, 1, 15, 12);
  FILETIME utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&winter_utc, &utc));

  SetDeviceUtc(MakeTime(2026, 1, 20, 12));
  FILETIME local{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(Ticks(utc) - Ticks(local), 5 * ce::kTicksPerHour);

  // The same January file time, 12:00 UTC, was shown as 7:00 under the winter offset and now
  // becomes 8:00. The way back must run before the clock is moved again, or a different offset
  // would be applied.
  SetDeviceUtc(MakeTime(2026, 7, 20, 12));
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(Ticks(utc) - Ticks(local), 4 * ce::kTicksPerHour);
  FILETIME back{};
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(CompareFileTime(&back, &utc), 0);
}

// In a zone five hours behind UTC, tick 0 would become negative as local time, so that direction
// fails. The other direction adds five hours and works.
TEST_F(LocalFileTime, RefusesResultsBefore1601) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "EST5"));
  const FILETIME start = FromU64(0);
  FILETIME local{};
  SetLastError(0);
  EXPECT_FALSE(FileTimeToLocalFileTime(&start, &local));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  FILETIME utc{};
  EXPECT_TRUE(LocalFileTimeToFileTime(&start, &utc));
  EXPECT_EQ(Ticks(utc), 5 * ce::kTicksPerHour);
}

// Each direction is tested in a zone where it adds hours to the last valid value: 14 when going to
// local time, 12 when going to UTC.
TEST_F(LocalFileTime, RefusesResultsPastTheLastFileTime) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "<+14>-14"));
  const FILETIME last = FromU64(0x7FFF'FFFF'FFFF'FFFFull);
  FILETIME local{};
  SetLastError(0);
  EXPECT_FALSE(FileTimeToLocalFileTime(&last, &local));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "<-12>12"));
  FILETIME utc{};
  EXPECT_FALSE(LocalFileTimeToFileTime(&last, &utc));
}

}  // namespace
