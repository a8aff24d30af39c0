/*
 * Checks the conversion from UTC to a zone's wall clock and the time zone list read from a
 * library. The ZoneTime tests feed hand-built zones straight to ZoneTimeAt, so they need neither
 * library nor device folder. The CityDbTest fixture first puts citydb.dll into the test device's
 * Windows folder; its tests then compare CityDb with the library's own exports and with the
 * device's clock. Expected values are minutes on either side of a change, because an error in
 * bias, week or hour shows there first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/dates/date_value.h"
#include "info/cities/city_db.h"
#include "testing/temp_device.h"

namespace {

// A yearly rule in SYSTEMTIME form: the year stays 0, the day of week is 0 for Sunday, and wDay
// holds which Sunday of the month is meant, with 5 for the last one. Rule(10, 5, 2) reads as the
// last Sunday of October at 02:00.
constexpr SYSTEMTIME Rule(WORD month, WORD week, WORD hour) { return SYSTEMTIME{0, month, 0, week, hour, 0, 0, 0}; }
constexpr SYSTEMTIME kNoRule{};

// The bias is in minutes and is what must be added to local time to reach UTC, so zones east of
// Greenwich are negative: -600 is ten hours ahead. The end of summer time comes before its start
// in the arguments, as in the structure.
CITYDB_TIMEZONE Zone(LONG bias, SYSTEMTIME end = kNoRule, SYSTEMTIME start = kNoRule) {
  return CITYDB_TIMEZONE{1, u"zone", bias, end, start};
}

// The hour of a rule is wall time just before the change. London's end at 02:00 is summer time,
// thus 01:00 UTC, and its start at 01:00 is standard time, also 01:00 UTC.
const CITYDB_TIMEZONE kLondon = Zone(0, Rule(10, 5, 2), Rule(3, 5, 1));
// Here the start month, October, lies after the end month, April, so summer time runs across the
// new year and a plain test for "between start and end" would fail.
const CITYDB_TIMEZONE kSydney = Zone(-600, Rule(4, 1, 3), Rule(10, 1, 2));
const CITYDB_TIMEZONE kNewYork = Zone(300, Rule(11, 1, 2), Rule(3, 2, 2));

struct Moment {
  int year, month, day, hour, minute;
};

// Days and the fraction of a day are added into one date value, the form ZoneTimeAt takes.
double Utc(const Moment& m) { return EncodeDate(m.year, m.month, m.day) + EncodeTime(m.hour, m.minute, 0, 0); }

TEST(ZoneTime, BiasAndDaylightRulesGiveTheLocalTime) {
  const struct {
    const char* name;
    CITYDB_TIMEZONE zone;
    Moment utc;
    Moment local;
  } cases[] = {
      {"one hour east crosses into the next day", Zone(-60), {2026, 12, 17, 23, 30}, {2026, 12, 18, 0, 30}},
      {"five and a half hours west, before 05:30", Zone(330), {2026, 12, 17, 5, 29}, {2026, 12, 16, 23, 59}},
      {"five and a half hours west, at 05:30", Zone(330), {2026, 12, 17, 5, 30}, {2026, 12, 17, 0, 0}},
      {"last Sunday rule on the 31st, before", Zone(0, Rule(10, 5, 3), Rule(3, 5, 2)), {2024, 3, 31, 1, 59}, {2024, 3, 31, 1, 59}},
      {"last Sunday rule on the 31st, at 02:00", Zone(0, Rule(10, 5, 3), Rule(3, 5, 2)), {2024, 3, 31, 2, 0}, {2024, 3, 31, 3, 0}},
      {"second Sunday after a Monday 1st is the 14th", kNewYork, {2027, 3, 14, 7, 0}, {2027, 3, 14, 3, 0}},
      {"not yet on the 7th", kNewYork, {2027, 3, 7, 12, 0}, {2027, 3, 7, 7, 0}},
      {"New York before the spring change", kNewYork, {2027, 3, 14, 6, 59}, {2027, 3, 14, 1, 59}},
      {"New York last daylight minute", kNewYork, {2026, 11, 1, 5, 59}, {2026, 11, 1, 1, 59}},
      {"New York back to standard", kNewYork, {2026, 11, 1, 6, 0}, {2026, 11, 1, 1, 0}},
      {"London before the spring change", kLondon, {2026, 3, 29, 0, 59}, {2026, 3, 29, 0, 59}},
      {"London springs forward", kLondon, {2026, 3, 29, 1, 0}, {2026, 3, 29, 2, 0}},
      {"London last summer minute", kLondon, {2026, 10, 25, 0, 59}, {2026, 10, 25, 1, 59}},
      {"London falls back", kLondon, {2026, 10, 25, 1, 0}, {2026, 10, 25, 1, 0}},
      {"southern summer in January", kSydney, {2026, 1, 15, 0, 0}, {2026, 1, 15, 11, 0}},
      {"southern winter in June", kSydney, {2026, 6, 15, 0, 0}, {2026, 6, 15, 10, 0}},
      {"Sydney last summer minute", kSydney, {2026, 4, 4, 15, 59}, {2026, 4, 5, 2, 59}},
      {"Sydney falls back", kSydney, {2026, 4, 4, 16, 0}, {2026, 4, 5, 2, 0}},
      {"Sydney before the spring change", kSydney, {2026, 10, 3, 15, 59}, {2026, 10, 4, 1, 59}},
      {"Sydney springs forward", kSydney, {2026, 10, 3, 16, 0}, {2026, 10, 4, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New York at 06:59 UTC on 14 March 2027 is 300 minutes back, 01:59. One minute later standard
    // time would reach 02:00, the start rule applies, and 03:00 is expected.
    const SYSTEMTIME local = ZoneTimeAt(Utc(c.utc), c.zone);
    EXPECT_EQ(local.wYear, c.local.year);
    EXPECT_EQ(local.wMonth, c.local.month);
    EXPECT_EQ(local.wDay, c.local.day);
    EXPECT_EQ(local.wHour, c.local.hour);
    EXPECT_EQ(local.wMinute, c.local.minute);
  }
}

TEST(ZoneTime, DayOfWeekIsThatOfTheShownDate) {
  // Summer time carries 23:30 UTC into the next day, a Thursday.
  const SYSTEMTIME local = ZoneTimeAt(Utc({2026, 7, 15, 23, 30}), kLondon);
  EXPECT_EQ(local.wDay, 16);
  // Days count from Sunday as 0, so Thursday is 4; a weekday taken from the UTC date would give 3.
  EXPECT_EQ(local.wDayOfWeek, 4);
}

class CityDbTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the library is in place before a CityDb is constructed. It is
  // taken from the folder of the running test program, and overwriting lets the copy succeed when
  // an earlier test has left one there.
  void SetUp() override {
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    windows_ = ce::testing::TestDevicePath() / "fs" / "Windows";
    std::filesystem::create_directories(windows_);
    std::filesystem::copy_file(build / "citydb.dll", windows_ / "citydb.dll",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path windows_;
};

TEST_F(CityDbTest, ListOffersEveryZoneOfTheLibraryNamesDescending) {
  CityDb db;
  ASSERT_TRUE(db.IsLoaded());
  // The stale entry shows that the list is replaced rather than appended to: if it survived, the
  // size would be one more than the library's count.
  std::vector<TimeZoneEntry> zones = {{u"stale", 99}};
  db.GetTimeZoneList(zones);
  HMODULE library = LoadLibrary(u"citydb.dll");
  ASSERT_NE(library, nullptr);
  const auto count = reinterpret_cast<PFN_ClockGetNumTimezones>(GetProcAddress(library, u"ClockGetNumTimezones"));
  const auto byIndex = reinterpret_cast<PFN_ClockGetTimeZoneData>(GetProcAddress(library, u"ClockGetTimeZoneData"));
  ASSERT_TRUE(count && byIndex);
  EXPECT_GT(count(), 40);
  ASSERT_EQ(static_cast<int>(zones.size()), count());
  for (std::size_t i = 1; i < zones.size(); ++i) {
    // Names compare without regard to case, and equal neighbours are allowed.
    EXPECT_GE(_wcsicmp(zones[i - 1].name.c_str(), zones[i].name.c_str()), 0);
  }
  const auto sydney = std::find_if(zones.begin(), zones.end(), [](const TimeZoneEntry& e) {
    return e.name == u"GMT+10:00 Canberra, Melbourne, Sydney";
  });
  ASSERT_NE(sydney, zones.end());
  // Sorting by name separates an entry's position from its number in the library, so the lookup
  // must go through the stored index.
  const CITYDB_TIMEZONE* zone = byIndex(sydney->index);
  ASSERT_NE(zone, nullptr);
  // Sydney is UTC+10 with an hour of summer time: midnight UTC reads 11 in January and 10 in June.
  EXPECT_EQ(ZoneTimeAt(Utc({2026, 1, 15, 0, 0}), *zone).wHour, 11);
  EXPECT_EQ(ZoneTimeAt(Utc({2026, 6, 15, 0, 0}), *zone).wHour, 10);
  FreeLibrary(library);
}

TEST_F(CityDbTest, UnknownIndexAndMissingLibraryShowTheDevicesLocalTime) {
  // The first argument must be the earlier reading, since the clock may move on by one minute
  // between the two calls.
  const auto sameMinute = [](const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           (a.wMinute == b.wMinute || a.wMinute + 1 == b.wMinute);
  };
  SYSTEMTIME local{}, zone{};
  {
    CityDb db;
    for (const int index : {-1, 5000}) {
      GetLocalTime(&local);
      db.GetZoneTime(index, &zone);
      EXPECT_TRUE(sameMinute(local, zone)) << index;
    }
  }
  CityDb missing(u"nocitydb.dll");
  EXPECT_FALSE(missing.IsLoaded());
  std::vector<TimeZoneEntry> zones;
  missing.GetTimeZoneList(zones);
  EXPECT_TRUE(zones.empty());
  GetLocalTime(&local);
  // The list test expects more than 40 zones, so 15 is an ordinary index; here the absent library
  // causes the fallback to local time, not the number.
  missing.GetZoneTime(15, &zone);
  EXPECT_TRUE(sameMinute(local, zone));
}

}  // namespace
