/*
 * Checks the reading of time zones from three sources: rule texts, compiled zone files and the
 * host's TZ variable. A parsed zone is a TIME_ZONE_INFORMATION, which other tests hand to the
 * functions that decide on daylight time and convert ticks. Tables cover well-formed and malformed
 * rules, and loops with fixed random seeds feed in damaged bytes and text, where either nothing or
 * a zone within limits is accepted. Several tests read the host's zone database and fail with a
 * message when it is missing.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "kernel/time/zone_rules.h"
#include "kernel/time/zone_source.h"
#include "testing/temp_device.h"
#include "time_test_support.h"

namespace {

using ce::time_test::MakeTime;
using ce::time_test::Ticks;

// A zone without daylight time has a zero daylight bias and two zeroed dates, which ExpectRule
// then compares like any other.
struct RuleCase {
  const char* text;
  LONG bias;
  LONG daylight_bias;
  SYSTEMTIME daylight;  // month, weekday, week, hour, minute as SYSTEMTIME fields
  SYSTEMTIME standard;
};

// The arguments follow the order of the rule text, so M3.2.0 becomes Rule(3, 2, 0, 2): March,
// second week, Sunday, at the default hour of 2. The week goes into wDay, and 5 stands for the
// last one.
SYSTEMTIME Rule(int month, int week, int weekday, int hour, int minute = 0) {
  SYSTEMTIME rule{};
  rule.wMonth = static_cast<WORD>(month);
  rule.wDay = static_cast<WORD>(week);
  rule.wDayOfWeek = static_cast<WORD>(weekday);
  rule.wHour = static_cast<WORD>(hour);
  rule.wMinute = static_cast<WORD>(minute);
  return rule;
}

void ExpectRule(const SYSTEMTIME& actual, const SYSTEMTIME& expected, const char* text) {
  // Year 0 marks a rule that recurs each year; any other year would make it a single date.
  EXPECT_EQ(actual.wYear, 0) << text;
  EXPECT_EQ(actual.wMonth, expected.wMonth) << text;
  EXPECT_EQ(actual.wDay, expected.wDay) << text;
  EXPECT_EQ(actual.wDayOfWeek, expected.wDayOfWeek) << text;
  EXPECT_EQ(actual.wHour, expected.wHour) << text;
  EXPECT_EQ(actual.wMinute, expected.wMinute) << text;
}

// Offsets in the text count west of UTC as positive, as Bias does, so EST5 gives 300. A daylight
// offset is stored relative to standard time: -11 hours against -10:30 is -660 + 630 = -30.
// Without one, daylight time is an hour ahead, and without rules the United States ones apply.
TEST(ParsePosixTimeZone, ReadsOffsetsAndRules) {
  // In the fourth-Thursday case, 26:00 becomes 2:00 on Friday; an hour of -1 on Sunday becomes
  // 23:00 on Saturday. In the year-round case, 180 minutes less the daylight hour leaves a fixed
  // bias of 120.
  const RuleCase cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", 300, -60, Rule(3, 2, 0, 2), Rule(11, 1, 0, 2)},
      {"EST5EDT", 300, -60, Rule(3, 2, 0, 2), Rule(11, 1, 0, 2)},
      {"CET-1CEST,M3.5.0,M10.5.0/3", -60, -60, Rule(3, 5, 0, 2), Rule(10, 5, 0, 3)},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, Rule(10, 1, 0, 2), Rule(4, 1, 0, 3)},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", -630, -30, Rule(10, 1, 0, 2), Rule(4, 1, 0, 2)},
      {"NST3:30NDT,M3.2.0/0:01,M11.1.0/0:01", 210, -60, Rule(3, 2, 0, 0, 1), Rule(11, 1, 0, 0, 1)},
      // Rule times past midnight or before it move the rule to the next or the previous weekday.
      {"IST-2IDT,M3.4.4/26,M10.5.0", -120, -60, Rule(3, 4, 5, 2), Rule(10, 5, 0, 2)},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 120, -60, Rule(3, 5, 6, 23), Rule(10, 5, 0, 0)},
      {"JST-9", -540, 0, {}, {}},
      {"<+0545>-5:45", -345, 0, {}, {}},
      {"UTC0", 0, 0, {}, {}},
      // Daylight time all year is a fixed offset.
      {"<-03>3<-02>,J1/0,J365/25", 120, 0, {}, {}},
  };
  for (const auto& c : cases) {
    const auto zone = ce::ParsePosixTimeZone(c.text);
    ASSERT_TRUE(zone) << c.text;
    EXPECT_EQ(zone->Bias, c.bias) << c.text;
    EXPECT_EQ(zone->StandardBias, 0) << c.text;
    EXPECT_EQ(zone->DaylightBias, c.daylight_bias) << c.text;
    ExpectRule(zone->DaylightDate, c.daylight, c.text);
    ExpectRule(zone->StandardDate, c.standard, c.text);
  }
}

// Among the faults are a missing offset, a start rule without an end, month 13, week 6, weekday 7,
// a trailing comma, an unclosed bracket and an hour that is not a number. One bad part rejects the
// whole text.
TEST(ParsePosixTimeZone, RefusesMalformedRules) {
  for (const char* text :
       {"", "E5", "EST", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0",
        "EST5EDT,M3.2.7,M11.1.0", "EST5EDT,M3.2.0,M11.1.0,", "<EST5", "EST99",
        "EST5EDT,M3.2.0/x,M11.1.0"}) {
    EXPECT_FALSE(ce::ParsePosixTimeZone(text)) << text;
  }
}

class NewYork2026 : public ::testing::Test {
 protected:
  // Parsed anew for each test, since the framework builds a fresh fixture object every time.
  TIME_ZONE_INFORMATION zone_ = *ce::ParsePosixTimeZone("EST5EDT,M3.2.0,M11.1.0");
};

// Times are given in UTC. The March change at 2:00 standard time is 7:00 UTC, and the November one
// at 2:00 daylight time is 6:00 UTC; the new state holds from that exact moment.
TEST_F(NewYork2026, DaylightTimeRunsFromSecondSundayOfMarchToFirstSundayOfNovember) {
  EXPECT_FALSE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2026, 3, 8, 6, 59, 59, 999))));
  EXPECT_TRUE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2026, 3, 8, 7))));
  EXPECT_TRUE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2026, 11, 1, 5, 59, 59, 999))));
  EXPECT_FALSE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2026, 11, 1, 6))));
  // Other years: 2027 changes on 14 March and 7 November.
  EXPECT_FALSE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2027, 3, 14, 6, 59))));
  // The same zone object serves another year, so the change days must be worked out from the year
  // of the time asked about.
  EXPECT_TRUE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2027, 3, 14, 7))));
  EXPECT_TRUE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2027, 11, 7, 5, 59))));
  EXPECT_FALSE(ce::IsDaylightAt(zone_, Ticks(MakeTime(2027, 11, 7, 6))));
}

// The skipped time does not survive a round trip: 2:30 becomes 7:30 UTC, which is already daylight
// time and reads 3:30. For the repeated hour the daylight offset gives 1:30 + 4 = 5:30 UTC.
TEST_F(NewYork2026, LocalTimesInTheChangedHoursConvertOneWay) {
  // 2:30 on 8 March does not exist: taken as standard time, it is 7:30 UTC.
  EXPECT_EQ(ce::LocalToUtcTicks(zone_, Ticks(MakeTime(2026, 3, 8, 2, 30))),
            Ticks(MakeTime(2026, 3, 8, 7, 30)));
  // 1:30 on 1 November happens twice: the first, daylight one is taken.
  EXPECT_EQ(ce::LocalToUtcTicks(zone_, Ticks(MakeTime(2026, 11, 1, 1, 30))),
            Ticks(MakeTime(2026, 11, 1, 5, 30)));
  EXPECT_EQ(ce::UtcToLocalTicks(zone_, Ticks(MakeTime(2026, 7, 1, 12))),
            Ticks(MakeTime(2026, 7, 1, 8)));
}

// Daylight time starts in October and ends in April, so within a calendar year its start comes
// after its end. A plain test for start <= time < end would never be true here.
TEST(ZoneRules, SouthernZonesKeepDaylightTimeAcrossNewYear) {
  const auto sydney = *ce::ParsePosixTimeZone("AEST-10AEDT,M10.1.0,M4.1.0/3");
  EXPECT_TRUE(ce::IsDaylightAt(sydney, Ticks(MakeTime(2026, 1, 10))));
  EXPECT_FALSE(ce::IsDaylightAt(sydney, Ticks(MakeTime(2026, 6, 10))));
  // 2026 ends daylight time on 5 April at 3:00 (16:00 UTC the day before) and starts it on
  // 4 October at 2:00 (16:00 UTC the day before).
  EXPECT_TRUE(ce::IsDaylightAt(sydney, Ticks(MakeTime(2026, 4, 4, 15, 59))));
  EXPECT_FALSE(ce::IsDaylightAt(sydney, Ticks(MakeTime(2026, 4, 4, 16))));
  EXPECT_FALSE(ce::IsDaylightAt(sydney, Ticks(MakeTime(2026, 10, 3, 15, 59))));
  EXPECT_TRUE(ce::IsDaylightAt(sydney, Ticks(MakeTime(2026, 10, 3, 16))));
}

// A file that cannot be opened gives an empty vector, which is why callers check the size before
// cutting or altering the bytes.
std::vector<char> ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each file gets a new name: rewriting one file in place makes the host flush it every time.
std::filesystem::path WriteFile(const std::vector<char>& bytes) {
  static int count = 0;
  const auto path = ce::testing::TestDevicePath() / ("zone-" + std::to_string(++count) + ".tzif");
  // The stream is a temporary that closes at the end of this statement, so the bytes are written
  // out before the caller opens the path.
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(ReadZoneFile, ReadsTheClosingRuleOfTheHostDatabase) {
  const auto zone = ce::LoadNamedTimeZone("America/New_York");
  ASSERT_TRUE(zone) << "the host's zone database (tzdata) is missing";
  EXPECT_EQ(zone->Bias, 300);
  ExpectRule(zone->DaylightDate, Rule(3, 2, 0, 2), "America/New_York");
}

TEST(ReadZoneFile, RefusesDamagedFilesCleanly) {
  const auto whole = ReadAll("/usr/share/zoneinfo/America/New_York");
  ASSERT_GT(whole.size(), 100u) << "the host's zone database (tzdata) is missing";
  // A zone file starts with a 44-byte header. The sizes cover a lone signature, a header one byte
  // short, a header with no data, and cuts inside the data.
  for (const std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{43}, std::size_t{44},
                                 std::size_t{100}, whole.size() / 2}) {
    const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<long>(size));
    EXPECT_FALSE(ce::ReadZoneFile(WriteFile(cut))) << size;
  }
  // Counts far beyond the file's size.
  std::vector<char> huge(whole.begin(), whole.begin() + 44);
  // Bytes 20 to 43 hold six four-byte counts. Filled with 0xFF, each reads as 4,294,967,295, so
  // the reader has to compare them with the real size.
  for (std::size_t i = 20; i < 44; ++i) huge[i] = '\xFF';
  EXPECT_FALSE(ce::ReadZoneFile(WriteFile(huge)));
  // A type index past the types in a version 1 file.
  std::vector<char> bad_index(44 + 5 + 6, '\0');
  // The sizes add up to the header, one transition (a four-byte time and a one-byte type index)
  // and one six-byte type. Byte 48 is that index: it says 7, while only type 0 exists.
  std::copy_n("TZif", 4, bad_index.begin());
  bad_index[35] = 1;  // one transition
  bad_index[39] = 1;  // one type
  bad_index[44 + 4] = 7;
  EXPECT_FALSE(ce::ReadZoneFile(WriteFile(bad_index)));
  EXPECT_FALSE(ce::ReadZoneFile(WriteFile(std::vector<char>(300, 'x'))));
}

// Damaged zone files and rules give a zone or nothing, never a crash or a bias beyond a day.
TEST(ReadZoneFile, SurvivesCorruptedBytes) {
  const auto whole = ReadAll("/usr/share/zoneinfo/Europe/Berlin");
  ASSERT_GT(whole.size(), 100u) << "the host's zone database (tzdata) is missing";
  // The fixed seed repeats the same sequence of positions and values on each run, so a failing
  // round can be reproduced with the same source file.
  std::mt19937 random(2026);
  for (int round = 0; round < 300; ++round) {
    auto damaged = whole;
    for (int i = 0; i < 4; ++i) {
      damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
    }
    if (const auto zone = ce::ReadZoneFile(WriteFile(damaged))) {
      // The limits are in minutes: 1500 for the bias and 1440 for the daylight shift. Damage that
      // still yields a zone within them is accepted.
      EXPECT_LE(std::abs(zone->Bias), 25 * 60);
      EXPECT_LE(std::abs(zone->DaylightBias), 24 * 60);
    }
  }
}

TEST(ParsePosixTimeZone, SurvivesRandomText) {
  const std::string alphabet = "ESTDCM<>+-:.,/J0123456789";
  std::mt19937 random(1601);
  for (int round = 0; round < 5000; ++round) {
    // Odd rounds begin with a valid rule, so that the inserted characters also reach the code
    // behind the zone names. Up to 11 characters go in, at positions that include the end.
    std::string text = round % 2 ? "EST5EDT,M3.2.0,M11.1.0" : "";
    for (int i = random() % 12; i > 0; --i) {
      const auto at = text.empty() ? 0 : random() % (text.size() + 1);
      text.insert(text.begin() + static_cast<long>(at), alphabet[random() % alphabet.size()]);
    }
    if (const auto zone = ce::ParsePosixTimeZone(text)) {
      EXPECT_LE(std::abs(zone->Bias), 25 * 60) << text;
      // Month 0 is allowed, as it means no rule. Hours must stay below 24, since a rule time
      // outside the day is moved to a neighbouring weekday.
      EXPECT_TRUE(zone->DaylightDate.wMonth <= 12 && zone->StandardDate.wMonth <= 12) << text;
      EXPECT_LT(zone->DaylightDate.wHour, 24) << text;
      EXPECT_LT(zone->StandardDate.wHour, 24) << text;
    }
  }
}

// The form of the name counts, not just whether a file exists: a doubled slash would open the same
// file on Linux, yet it is refused.
TEST(LoadNamedTimeZone, RefusesNamesThatLeaveTheDatabase) {
  for (const char* name : {"../../etc/passwd", "/etc/localtime", "America/../../../etc/passwd",
                           "America//New_York", "", "America/New York"}) {
    EXPECT_FALSE(ce::LoadNamedTimeZone(name)) << name;
  }
}

TEST(HostTimeZone, FollowsTheTzVariable) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the text that getenv returned. Later the pointer is only
  // tested for null, to tell an unset variable from a set one.
  const std::string previous = saved ? saved : "";
  ::setenv("TZ", "JST-9", 1);
  // Each call must see the variable's current value, so the result cannot be kept from an earlier
  // call. The checks do not end the test on failure, which lets the variable be restored below.
  EXPECT_EQ(ce::HostTimeZone().Bias, -540);
  ::setenv("TZ", ":Europe/Berlin", 1);
  // A leading colon introduces a zone name. Bias leaves out the daylight shift, so -60 holds in
  // summer too.
  EXPECT_EQ(ce::HostTimeZone().Bias, -60);
  ::setenv("TZ", "", 1);
  EXPECT_EQ(ce::HostTimeZone().Bias, 0);
  if (saved) {
    ::setenv("TZ", previous.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
}

}  // namespace
