/*
 * Checks that the device's clock is the host's clock plus a stored offset in seconds, seen through
 * a stored time zone. Tests write these two settings, directly or through SetSystemTime and
 * SetLocalTime, then read the time back with the Windows calls and compare it in ticks. Since the
 * clock runs on between reads, comparisons allow a second or two. The zone tests check the
 * reported bias, change rules and names, and the fallback to the host's zone. The tick counter is
 * tested on its own at the end.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "kernel/time/zone_source.h"
#include "time_test_support.h"

namespace {

using ce::time_test::MakeTime;
using ce::time_test::Ticks;

// Gives the suite its name and the fixture's cleanup, which resets the offset and the zone after
// each test, so a test may leave both changed.
class DeviceClock : public ce::time_test::DeviceClockFixture {};

std::int64_t DeviceUtcNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return Ticks(now);
}

// The result counts local wall-clock time as if it were UTC, so it differs from DeviceUtcNow by
// the zone's offset. Compare it only with ticks of local times.
std::int64_t LocalNow() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return Ticks(local);
}

// The reads on either side happen at slightly different moments, and either may be the later one,
// so the sign is dropped.
std::int64_t Distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

// With zone UTC0 the local clock must agree with the two UTC calls. An offset of -86400 seconds
// puts all three one day behind the host.
TEST_F(DeviceClock, OffsetSettingMovesEveryClockCall) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "UTC0"));
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kClockOffsetSetting, "-86400"));
  EXPECT_LT(Distance(DeviceUtcNow(), ce::HostUtcTicks() - ce::kTicksPerDay), ce::kTicksPerSecond);
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  EXPECT_LT(Distance(Ticks(utc), ce::HostUtcTicks() - ce::kTicksPerDay), ce::kTicksPerSecond);
  EXPECT_LT(Distance(LocalNow(), ce::HostUtcTicks() - ce::kTicksPerDay), ce::kTicksPerSecond);

  // A changed setting must show at the next read: the clock jumps from a day behind the host to an
  // hour ahead.
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kClockOffsetSetting, "3600"));
  EXPECT_LT(Distance(DeviceUtcNow(), ce::HostUtcTicks() + ce::kTicksPerHour), ce::kTicksPerSecond);
}

// A hand-edited offset far outside the calendar stops the clock at its ends instead of wrapping.
TEST_F(DeviceClock, OffsetsBeyondTheCalendarStopAtItsEnds) {
  // In such zone texts a negative number lies east of UTC, so this zone is 14 hours ahead. UTC
  // stops near the end of 30827, and adding 14 hours carries the local time into 30828.
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "<+14>-14"));
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kClockOffsetSetting, "9223372036854775807"));
  SYSTEMTIME time{};
  GetLocalTime(&time);
  EXPECT_EQ(time.wYear, 30828);
  GetSystemTime(&time);
  EXPECT_EQ(time.wYear, 30827);
  // The mirror case at the lower end: twelve hours before the first moments of 1601 would lie in
  // 1600, yet the local year must stay 1601.
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "<-12>12"));
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kClockOffsetSetting, "-9223372036854775807"));
  GetLocalTime(&time);
  EXPECT_EQ(time.wYear, 1601);
  GetSystemTime(&time);
  EXPECT_EQ(time.wYear, 1601);
}

// Setting the time stores the distance from the host's clock in whole seconds, so host time plus
// the stored number must give the target back to within a second.
TEST_F(DeviceClock, SetSystemTimeStoresTheOffsetWithTheDevice) {
  const SYSTEMTIME target = MakeTime(2031, 5, 6, 7, 8, 9);
  ASSERT_TRUE(SetSystemTime(&target));
  EXPECT_LT(Distance(DeviceUtcNow(), Ticks(target)), ce::kTicksPerSecond);
  const auto stored = ce::GetDeviceSettingNumber(ce::kClockOffsetSetting, 0);
  EXPECT_LT(Distance(ce::HostUtcTicks() + stored * ce::kTicksPerSecond, Ticks(target)),
            ce::kTicksPerSecond);

  // 30 February is refused, and the offset stored by the earlier successful call must survive the
  // refusal.
  SYSTEMTIME invalid = MakeTime(2031, 2, 30);
  SetLastError(0);
  EXPECT_FALSE(SetSystemTime(&invalid));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(ce::GetDeviceSettingNumber(ce::kClockOffsetSetting, 0), stored);
}

// 9:30 in July is four hours behind UTC, giving 13:30; in January it is five hours behind, giving
// 14:30.
TEST_F(DeviceClock, SetLocalTimeConvertsThroughTheDeviceZone) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "America/New_York"));
  const SYSTEMTIME summer = MakeTime(2030, 7, 4, 9, 30);
  ASSERT_TRUE(SetLocalTime(&summer));
  EXPECT_LT(Distance(DeviceUtcNow(), Ticks(MakeTime(2030, 7, 4, 13, 30))), ce::kTicksPerSecond);
  EXPECT_LT(Distance(LocalNow(), Ticks(summer)), ce::kTicksPerSecond);

  // The device's clock stands in July when this is set. The conversion must therefore use the
  // offset of the date given, not the one in force, which would give 13:30.
  const SYSTEMTIME winter = MakeTime(2030, 1, 4, 9, 30);
  ASSERT_TRUE(SetLocalTime(&winter));
  EXPECT_LT(Distance(DeviceUtcNow(), Ticks(MakeTime(2030, 1, 4, 14, 30))), ce::kTicksPerSecond);
}

// The device's clock crosses New York's changes of 2026: the second Sunday of March (8 March) at
// 2:00 standard time and the first Sunday of November (1 November) at 2:00 daylight time.
TEST_F(DeviceClock, LocalTimeFollowsTheNamedZoneAcrossDaylightChanges) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "America/New_York"));
  struct Case {
    SYSTEMTIME utc;
    SYSTEMTIME local;
    DWORD zone_id;
  };
  // Each pair lies five seconds before and after a change. In March, ten seconds of UTC take the
  // local clock from 1:59:55 to 3:00:05; in November from 1:59:55 back to 1:00:05. The margin is
  // wider than the two-second tolerance, so a slow read does not cross the change.
  const Case cases[] = {
      {MakeTime(2026, 3, 8, 6, 59, 55), MakeTime(2026, 3, 8, 1, 59, 55), TIME_ZONE_ID_STANDARD},
      {MakeTime(2026, 3, 8, 7, 0, 5), MakeTime(2026, 3, 8, 3, 0, 5), TIME_ZONE_ID_DAYLIGHT},
      {MakeTime(2026, 11, 1, 5, 59, 55), MakeTime(2026, 11, 1, 1, 59, 55), TIME_ZONE_ID_DAYLIGHT},
      {MakeTime(2026, 11, 1, 6, 0, 5), MakeTime(2026, 11, 1, 1, 0, 5), TIME_ZONE_ID_STANDARD},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetSystemTime(&c.utc));
    EXPECT_LT(Distance(LocalNow(), Ticks(c.local)), 2 * ce::kTicksPerSecond)
        << c.utc.wMonth << "/" << c.utc.wDay << " " << c.utc.wHour << ":" << c.utc.wMinute;
    TIME_ZONE_INFORMATION zone{};
    EXPECT_EQ(GetTimeZoneInformation(&zone), c.zone_id);
  }
}

// Biases are minutes to add to local time to reach UTC, so New York is 300 and Berlin -60. The
// week goes into wDay, where 5 means the last one. Hours are in the time that ends at the change:
// Berlin leaves standard time at 2 and daylight time at 3.
TEST_F(DeviceClock, NamedZoneGivesBiasAndDaylightRules) {
  struct Case {
    const char* setting;
    LONG bias;
    LONG daylight_bias;
    WORD daylight_month, daylight_week, daylight_hour;
    WORD standard_month, standard_week, standard_hour;
    const char16_t* standard_name;
    const char16_t* daylight_name;
  };
  const Case cases[] = {
      {"America/New_York", 300, -60, 3, 2, 2, 11, 1, 2, u"EST", u"EDT"},
      {"Europe/Berlin", -60, -60, 3, 5, 2, 10, 5, 3, u"CET", u"CEST"},
      {"Australia/Sydney", -600, -60, 10, 1, 2, 4, 1, 3, u"AEST", u"AEDT"},
      {"EST5EDT,M3.2.0,M11.1.0", 300, -60, 3, 2, 2, 11, 1, 2, u"EST", u"EDT"},
  };
  // Fixes the date in June, because the kind of time returned depends on it; the checks after the
  // loop rely on this.
  SetDeviceUtc(MakeTime(2026, 6, 15, 12));
  for (const auto& c : cases) {
    ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, c.setting));
    TIME_ZONE_INFORMATION zone{};
    const DWORD id = GetTimeZoneInformation(&zone);
    // A zone with daylight rules must report standard or daylight time. Which one depends on the
    // hemisphere, so the table leaves it open.
    EXPECT_NE(id, TIME_ZONE_ID_UNKNOWN) << c.setting;
    EXPECT_EQ(zone.Bias, c.bias) << c.setting;
    EXPECT_EQ(zone.StandardBias, 0) << c.setting;
    EXPECT_EQ(zone.DaylightBias, c.daylight_bias) << c.setting;
    EXPECT_EQ(zone.DaylightDate.wMonth, c.daylight_month) << c.setting;
    EXPECT_EQ(zone.DaylightDate.wDay, c.daylight_week) << c.setting;
    EXPECT_EQ(zone.DaylightDate.wDayOfWeek, 0) << c.setting;
    EXPECT_EQ(zone.DaylightDate.wHour, c.daylight_hour) << c.setting;
    EXPECT_EQ(zone.StandardDate.wMonth, c.standard_month) << c.setting;
    EXPECT_EQ(zone.StandardDate.wDay, c.standard_week) << c.setting;
    EXPECT_EQ(zone.StandardDate.wDayOfWeek, 0) << c.setting;
    EXPECT_EQ(zone.StandardDate.wHour, c.standard_hour) << c.setting;
    EXPECT_EQ(std::u16string(zone.StandardName), c.standard_name) << c.setting;
    EXPECT_EQ(std::u16string(zone.DaylightName), c.daylight_name) << c.setting;
  }
  // June is winter in Sydney.
  TIME_ZONE_INFORMATION zone{};
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "Australia/Sydney"));
  EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_STANDARD);
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "Europe/Berlin"));
  EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_DAYLIGHT);
}

// Month 0 in DaylightDate marks a zone without changes. Tokyo is nine hours ahead of UTC, hence a
// bias of -540 minutes.
TEST_F(DeviceClock, ZoneWithoutDaylightTimeIsUnknownKind) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "Asia/Tokyo"));
  TIME_ZONE_INFORMATION zone{};
  EXPECT_EQ(GetTimeZoneInformation(&zone), TIME_ZONE_ID_UNKNOWN);
  EXPECT_EQ(zone.Bias, -540);
  EXPECT_EQ(zone.DaylightDate.wMonth, 0);
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  EXPECT_LT(Distance(Ticks(local) - 9 * ce::kTicksPerHour, Ticks(utc)), ce::kTicksPerSecond);
}

// The kind returned is not checked, since it depends on the host's own zone. The path with parent
// folders must count as an unknown name as well.
TEST_F(DeviceClock, UnknownZoneNameFallsBackToTheHostZone) {
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "Nowhere/At_All"));
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformation(&zone);
  const TIME_ZONE_INFORMATION host = ce::HostTimeZone();
  EXPECT_EQ(zone.Bias, host.Bias);
  EXPECT_EQ(std::u16string(zone.StandardName), std::u16string(host.StandardName));
  ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "../../../etc/passwd"));
  GetTimeZoneInformation(&zone);
  EXPECT_EQ(zone.Bias, host.Bias);
}

// Unsigned subtraction also stays right when the 32-bit counter wraps: from 0xFFFFFFF0 to 0x10 it
// gives 32.
TEST(TickCount, NeverGoesBackAndFollowsSleep) {
  DWORD previous = GetTickCount();
  for (int i = 0; i < 1000; ++i) {
    const DWORD now = GetTickCount();
    EXPECT_LT(static_cast<DWORD>(now - previous), 1000u);  // unsigned: a step back would be huge
    previous = now;
  }
  const DWORD before = GetTickCount();
  Sleep(25);
  // The counter may not fall short of the requested sleep; a longer wait is fine, so there is no
  // upper limit.
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - before), 25u);
}

}  // namespace
