/*
 * Runs tables of inputs through the weather store's rules and compares each result with the
 * expected one. Stamps and the current moment are passed in as day values, so no result hangs on
 * the clock; only the sun time's format comes from the device.
 */
#include <gtest/gtest.h>

#include "foundation/dates/date_value.h"
#include "shared/weather/condition_codes.h"
#include "shared/weather/weather_rules.h"

namespace {

TEST(WeatherRules, OnlyFahrenheitDataIsConvertedAndTruncatedTowardZero) {
  // Truncation shows near freezing: 31 gives -0.56 and 33 gives 0.56, both shown as 0; 0 gives
  // -17.8, shown as -17, not -18.
  const struct {
    int value;
    bool imperial;
    bool showFahrenheit;
    int shown;
  } cases[] = {
      {50, true, false, 10}, {33, true, false, 0},   {31, true, false, 0},  {-40, true, false, -40},
      {0, true, false, -17}, {50, true, true, 50},   {10, false, true, 10}, {10, false, false, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ConvertTemperature(c.value, c.imperial, c.showFahrenheit), c.shown);
  }
}

TEST(WeatherRules, UpdatedTextSaysHowLongAgo) {
  const double now = EncodeDate(2026, 12, 17) + EncodeTime(15, 0, 0, 0);
  const auto minutes = [](int m) { return m / 1440.0; };
  // The last row is stamped half an hour ahead of now, as after the clock is set back, and counts
  // as no age.
  const struct {
    bool updating;
    double stamp;
    const char16_t* text;
  } cases[] = {
      {true, now - minutes(120), u"Updating"},
      {true, 0, u"Updating"},
      {false, 0, u"Never"},
      {false, now, u"0 mins ago"},
      {false, now - minutes(1), u"1 min ago"},
      {false, now - minutes(59), u"59 mins ago"},
      {false, now - minutes(61), u"1 hour ago"},
      {false, now - minutes(185), u"3 hours ago"},
      {false, now - 1.0, u"1 day ago"},
      {false, now - 4.9, u"4 days ago"},
      {false, now + minutes(30), u"0 mins ago"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeatherUpdatedText(c.updating, c.stamp, now), c.text);
  }
}

TEST(WeatherRules, SunTimesReadOnATwelveHourClock) {
  // Without am or pm the hour is on the 24-hour clock, so 18:20 passes while 13:00 PM is refused.
  const struct {
    const char16_t* text;
    int hour;  // -1: no time
    int minute;
  } cases[] = {
      {u"6:42 am", 6, 42},  {u"7:10 PM", 19, 10}, {u"12:05 PM", 12, 5}, {u"12:30 AM", 0, 30},
      {u"18:20", 18, 20},   {u"No data", -1, 0},  {u"", -1, 0},        {u":15 AM", -1, 0},
      {u"7: PM", -1, 0},    {u"25:00", -1, 0},    {u"13:00 PM", -1, 0}, {u"7:75 AM", -1, 0},
  };
  for (const auto& c : cases) {
    const auto time = ParseSunTime(c.text);
    if (c.hour < 0) {
      EXPECT_FALSE(time) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
      continue;
    }
    ASSERT_TRUE(time);
    EXPECT_EQ(time->hour, c.hour);
    EXPECT_EQ(time->minute, c.minute);
  }
}

TEST(WeatherRules, SunTimeIsShownInTheDevicesTimeFormat) {
  // These texts hold where the system locale uses a 12-hour clock with AM and PM.
  EXPECT_EQ(FormatSunTime(u"7:10 PM"), u"7:10 PM");
  EXPECT_EQ(FormatSunTime(u"6:42 am"), u"6:42 AM");
  EXPECT_EQ(FormatSunTime(u"garbage"), u"N/A");
}

TEST(WeatherRules, ForecastDaysShiftByTheDaysSinceTheDownload) {
  // The stamp's fraction must go before the subtraction: 46001 - 46000.9 would give no shift,
  // 46001 - 46000 gives 1.
  const double evening = 46000 + 0.9;
  EXPECT_EQ(ForecastDayIndex(0, 46001, evening), 1);
  EXPECT_EQ(ForecastDayIndex(2, 46000, evening), 2);
  EXPECT_EQ(ForecastDayIndex(0, 46012, evening), 12);
  EXPECT_EQ(ForecastDayIndex(3, 46012, 0), 3);
}

TEST(WeatherRules, UpdateIntervalIsMinutesAsDays) {
  EXPECT_DOUBLE_EQ(UpdateInterval(60), 1.0 / 24);
  EXPECT_DOUBLE_EQ(UpdateInterval(1440), 1.0);
  EXPECT_DOUBLE_EQ(UpdateInterval(2880), 2.0);
  EXPECT_EQ(UpdateInterval(0), 0.0);
  EXPECT_EQ(UpdateInterval(-5), 0.0);
}

TEST(WeatherRules, ConditionCodesOutsideTheTableAreNotAvailable) {
  // 44 and 45 stand on either side of the table's upper end; 9 maps to 3200 although its
  // neighbours in the list do not.
  const struct {
    int service;
    int common;
  } cases[] = {{0, 0}, {1, 32}, {9, 3200}, {14, 39}, {29, 5}, {33, 31}, {44, 46}, {45, 3200}, {-1, 3200}, {3200, 3200}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapConditionCode(c.service), c.common) << c.service;
  }
}

}  // namespace
