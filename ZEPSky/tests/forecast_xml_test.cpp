#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forecast_fixture.h"
#include "forecast_xml.h"

namespace {

// A copy in a buffer of exactly its size, so that any read past its end is caught.
class ExactBuffer {
 public:
  explicit ExactBuffer(std::string_view text) : size_(text.size()), bytes_(new char[text.size() ? text.size() : 1]) {
    std::copy(text.begin(), text.end(), bytes_.get());
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

TEST(ForecastXml, CurrentConditionsFillEveryField) {
  const ExactBuffer document(weather_fixture::Document());
  WeatherCurrent current;
  ASSERT_TRUE(ParseCurrentConditions(document.view(), current));
  EXPECT_EQ(current.text, u"Partly Sunny");
  EXPECT_EQ(current.code, 3);
  EXPECT_EQ(current.temperature, 50);
  EXPECT_EQ(current.windChill, 47);
  EXPECT_EQ(current.windDirection, u"NNW");
  EXPECT_EQ(current.windSpeed, 12);
  EXPECT_EQ(current.humidity, 85);
  EXPECT_EQ(current.visibility, 10);
  EXPECT_EQ(current.pressure, u"30.12");
  EXPECT_EQ(current.rising, 2);
  EXPECT_EQ(current.sunrise, u"7:58 AM");
  EXPECT_EQ(current.sunset, u"3:51 PM");
}

TEST(ForecastXml, ElementsAreSearchedFromTheCurrentConditionsOn) {
  // A temperature and a weather icon before the current conditions are not theirs.
  std::string text = weather_fixture::Document();
  text.insert(text.find("<currentconditions"), "<temperature>99</temperature><weathericon>44</weathericon>");
  WeatherCurrent current;
  ASSERT_TRUE(ParseCurrentConditions(ExactBuffer(text).view(), current));
  EXPECT_EQ(current.temperature, 50);
  EXPECT_EQ(current.code, 3);
}

TEST(ForecastXml, DocumentWithoutCurrentConditionsFillsOnlyTheSunTimes) {
  const ExactBuffer document(weather_fixture::Document({}, 'F', 10, false));
  WeatherCurrent current;
  EXPECT_FALSE(ParseCurrentConditions(document.view(), current));
  EXPECT_EQ(current.sunrise, u"7:58 AM");
  EXPECT_EQ(current.text, u"No data");
  EXPECT_EQ(current.temperature, 0);
}

TEST(ForecastXml, HumidityCountsOnlyWithItsPercentSign) {
  const struct {
    const char* humidity;
    int expected;
  } cases[] = {{"85%", 85}, {"85", 0}, {" 7%", 7}, {"%", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.humidity);
    weather_fixture::Current values;
    values.humidity = c.humidity;
    WeatherCurrent current;
    ParseCurrentConditions(ExactBuffer(weather_fixture::Document(values)).view(), current);
    EXPECT_EQ(current.humidity, c.expected);
  }
}

TEST(ForecastXml, UnitsAreMetricOnlyForATemperatureInC) {
  const struct {
    const char* document;
    bool imperial;
  } cases[] = {
      {"<units><temp>C</temp></units>", false},
      {"<units><temp>c</temp></units>", false},
      {"<units><temp>F</temp></units>", true},
      {"<temp>C</temp><units></units>", true},  // no <temp> after <units>
      {"<units><speed>KM</speed></units>", true},
      {"<temp>C</temp>", true},  // no <units>
      {"<units><temp>", true},   // nothing after the tag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(ParseUnits(ExactBuffer(c.document).view()), c.imperial);
  }
}

TEST(ForecastXml, ForecastDayComesFromItsNumberedTag) {
  const ExactBuffer document(weather_fixture::Document());
  WeatherDay today;
  ParseForecastDay(document.view(), 0, today);
  EXPECT_EQ(today.dayName, u"Today");
  EXPECT_EQ(today.dateText, u"17 Dec 2026");
  EXPECT_EQ(today.low, 31);
  EXPECT_EQ(today.high, 41);
  EXPECT_EQ(today.text, u"Cloudy 1");
  EXPECT_EQ(today.code, 1);

  WeatherDay later;
  ParseForecastDay(document.view(), 2, later);
  EXPECT_EQ(later.dayName, u"Sat");  // 19 December 2026
  EXPECT_EQ(later.dateText, u"19 Dec 2026");
  EXPECT_EQ(later.high, 43);
  EXPECT_EQ(later.text, u"Cloudy 3");
}

TEST(ForecastXml, MissingForecastDayKeepsItsResetValues) {
  const ExactBuffer document(weather_fixture::Document({}, 'F', 9));
  WeatherDay last;
  last.dayNumber = 46000;
  ParseForecastDay(document.view(), 9, last);
  EXPECT_EQ(last.dayName, u"No data");
  EXPECT_EQ(last.dateText, u"No data");
  EXPECT_EQ(last.text, u"No data");
  EXPECT_EQ(last.low, 0);
  EXPECT_EQ(last.code, 0);
  EXPECT_EQ(last.dayNumber, 46000);
}

TEST(ForecastXml, ElementTextIsCutAtNinetyNineBytesAndTrimmed) {
  const std::string longText(150, 'x');
  const ExactBuffer document("<a>" + longText + "</a><b> 'Fog' </b><c>no end");
  EXPECT_EQ(ExtractTagText(document.view(), 0, "a").size(), kTagTextLimit);
  EXPECT_EQ(ParseTagText(ExtractTagText(document.view(), 0, "b")), u"Fog");
  EXPECT_TRUE(ExtractTagText(document.view(), 0, "c").empty());
  EXPECT_TRUE(ExtractTagText(document.view(), 0, "d").empty());
  EXPECT_TRUE(ExtractTagText(document.view(), document.view().size() + 5, "a").empty());
}

TEST(ForecastXml, NumbersTakeTheLeadingInteger) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"42", 42},   {"  -7 F", -7}, {"+3", 3},          {"abc", 0}, {"", 0},
               {"12.9", 12}, {"-", 0},       {"99999999999999999999", 0x7FFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseTagNumber(c.text), c.value);
  }
}

TEST(ForecastXml, BytesAboveAsciiBecomeOneUnitEach) {
  EXPECT_EQ(ParseTagText("Z\xFCrich"), std::u16string(u"Z\u00FCrich"));
}

// Every cut of a document, as a transfer ended by the watchdog leaves it, is read without a read
// outside the buffer.
TEST(ForecastXml, EveryCutOfADocumentStaysInsideTheBuffer) {
  const std::string full = weather_fixture::Document();
  for (std::size_t length = 0; length <= full.size(); ++length) {
    const ExactBuffer document(std::string_view(full).substr(0, length));
    WeatherCity city;
    ParseUnits(document.view());
    for (int day = 0; day < kForecastDays; ++day) ParseForecastDay(document.view(), day, city.days[day]);
    ParseCurrentConditions(document.view(), city.current);
  }
  const char* const sunCuts[] = {"<sun", "<sun rise=\"", "<sun rise=\"6:42", "<sun rise=\"6:42 AM\"", "<sun rise=\"6:42 AM\" set=\""};
  for (const char* cut : sunCuts) {
    SCOPED_TRACE(cut);
    WeatherCurrent current;
    ParseCurrentConditions(ExactBuffer(cut).view(), current);
    EXPECT_EQ(current.sunset, u"No data");
  }
}

}  // namespace
