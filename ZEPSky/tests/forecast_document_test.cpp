// Whole forecast documents, as services write them, stored into the registry: the values each
// one gives, and the answers that are no forecast and leave the last good values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forecast_fixture.h"
#include "foundation/dates/date_value.h"
#include "shared/weather/weather_registry.h"
#include "weather_run.h"
#include "weather_test_registry.h"

namespace {

using namespace weather_test;

constexpr int kCurrent = -1;  // the Current key; 0 to 9 are the Day keys

// One registry text a case expects: `key` selects the Current key or a Day key of city 0. Numbers
// are listed as text too, since ReadText's result is compared with them directly.
struct Value {
  int key;
  const char16_t* name;
  std::u16string text;
};

// A document and its outcome. `stored` is the expected result of StoreCityForecast; when it is
// false, `values` holds what the previous download left, and `imperial` must still be that
// download's flag.
struct Case {
  const char* name;
  std::string document;
  bool stored;
  std::vector<Value> values;
  DWORD imperial;
};

// The last good download, in place before every case.
WeatherCity OldCity() {
  // Only a few fields are set, each to something the fixtures do not produce, so a leftover or an
  // overwritten value is recognised at once.
  WeatherCity old;
  old.current.text = u"Old rain";
  old.current.temperature = 7;
  old.current.sunrise = u"6:00 AM";
  old.days[0].text = u"Old day";
  old.days[3].high = 77;
  return old;
}

const std::vector<Value> kOldValues = {{kCurrent, u"Text", u"Old rain"},
                                       {kCurrent, u"Temp", u"7"},
                                       {kCurrent, u"Sunrise", u"6:00 AM"},
                                       {0, u"Text", u"Old day"},
                                       {3, u"High", u"77"}};

// What a document in the service's original layout gives.
const std::vector<Value> kFixtureValues = {
    {kCurrent, u"Text", u"Partly Sunny"},  {kCurrent, u"Code", u"3"},          {kCurrent, u"Temp", u"50"},
    {kCurrent, u"Wind Chill", u"47"},      {kCurrent, u"Direction", u"NNW"},   {kCurrent, u"Wind Speed", u"12"},
    {kCurrent, u"Humidity", u"85"},        {kCurrent, u"Visibility", u"10"},   {kCurrent, u"Pressure", u"30.12"},
    {kCurrent, u"Rising", u"2"},           {kCurrent, u"Sunrise", u"7:58 AM"}, {kCurrent, u"Sunset", u"3:51 PM"},
    {0, u"Day", u"Today"},                 {0, u"Date", u"17 Dec 2026"},       {0, u"Low", u"31"},
    {0, u"High", u"41"},                   {0, u"Text", u"Cloudy 1"},          {0, u"Code", u"1"},
    {1, u"Day", u"Fri"},                   {9, u"Text", u"Cloudy 10"},         {9, u"Date", u"26 Dec 2026"}};

// What today's service documents give, with the given current text and day texts.
std::vector<Value> ServiceValues(const std::u16string& text, const std::u16string& dayText) {
  // The figures follow the fixture's rule for day n, stored under key n - 1: key 3 is day 4, whose
  // high is 50 + 4 = 54, and key 9 is day 10 with low 40 and icon 20. The nighttime figures 99, -9
  // and 33 appear nowhere, so a reader that took them would fail.
  return {{kCurrent, u"Text", text},        {kCurrent, u"Code", u"6"},          {kCurrent, u"Temp", u"48"},
          {kCurrent, u"Wind Chill", u"44"}, {kCurrent, u"Direction", u"SW"},    {kCurrent, u"Wind Speed", u"9"},
          {kCurrent, u"Humidity", u"71"},   {kCurrent, u"Visibility", u"8"},    {kCurrent, u"Pressure", u"29.92"},
          {kCurrent, u"Rising", u"3"},      {kCurrent, u"Sunrise", u"8:01 AM"}, {kCurrent, u"Sunset", u"4:02 PM"},
          {0, u"Day", u"Today"},            {0, u"Date", u"17 Dec 2026"},       {0, u"Low", u"31"},
          {0, u"High", u"51"},              {0, u"Text", dayText + u" 1"},      {0, u"Code", u"11"},
          {1, u"Day", u"Fri"},              {3, u"High", u"54"},                {9, u"Text", dayText + u" 10"},
          {9, u"Date", u"26 Dec 2026"},     {9, u"Low", u"40"},                 {9, u"Code", u"20"}};
}

// Appends without replacing. Both entries are checked if a key and name occur twice, so `more`
// should name only values that the base list lacks.
std::vector<Value> With(std::vector<Value> values, const std::vector<Value>& more) {
  values.insert(values.end(), more.begin(), more.end());
  return values;
}

// Starts from the default service and lets `change` alter a few fields. A plain function pointer
// is enough because the lambdas passed in capture nothing.
weather_fixture::Service ServiceWith(void (*change)(weather_fixture::Service&)) {
  weather_fixture::Service service;
  change(service);
  return service;
}

std::vector<Case> Cases() {
  using weather_fixture::ServiceDocument;
  // Shared by the one-line, the indented and the cut case, so these three differ only in their
  // layout or length.
  const std::string service = ServiceDocument();
  const std::string html =
      "<!DOCTYPE html>\r\n<html><head><title>Service Unavailable</title></head>"
      "<body><h1>Sorry</h1><p>The forecast is not available &amp; will return.</p></body></html>\r\n";
  // The day without a high temperature is day 5, key 4: its high must be 0, not day 6's 56, which
  // belongs to key 5. Where the sun element or the current conditions are missing from an accepted
  // document, the expected texts are "No data" and not the old ones, so an accepted forecast
  // replaces the earlier values. The cut transfer still holds current conditions and three whole
  // days, yet it must be refused.
  return {
      {"original layout", weather_fixture::Document(), true, kFixtureValues, 1},
      {"attributes on every element", weather_fixture::OnOneLine(service), true,
       ServiceValues(u"Mostly Cloudy", u"Showers"), 1},
      {"CRLF and indented", service, true, ServiceValues(u"Mostly Cloudy", u"Showers"), 1},
      {"nested day blocks, one without a high temperature",
       ServiceDocument(ServiceWith([](auto& s) { s.dayWithoutHigh = 5; })), true,
       With(ServiceValues(u"Mostly Cloudy", u"Showers"), {{4, u"High", u"0"}, {4, u"Low", u"35"}, {5, u"High", u"56"}}), 1},
      {"UTF-8 values, metric",
       ServiceDocument(ServiceWith([](auto& s) {
         // Changes the Imperial flag to 0 and nothing else: the expected temperatures are the same
         // numbers as in the Fahrenheit cases, so no conversion takes place.
         s.unit = 'C';
         s.text = "Schneeregen \xE2\x80\x93 leicht";
         // The literal is split after \x9C because the following "be" are hexadecimal digits and
         // would otherwise be read as part of the escape.
         s.dayText = "\xC3\x9C" "berwiegend bew\xC3\xB6lkt";
       })),
       true, ServiceValues(u"Schneeregen \u2013 leicht", u"\u00DCberwiegend bew\u00F6lkt"), 0},
      {"no sun element, days with sunrise and sunset elements",
       ServiceDocument(ServiceWith([](auto& s) { s.sun = false; })), true,
       {{kCurrent, u"Sunrise", u"No data"}, {kCurrent, u"Sunset", u"No data"}, {kCurrent, u"Temp", u"48"},
        {0, u"Text", u"Showers 1"}}, 1},
      {"entity references",
       ServiceDocument(ServiceWith([](auto& s) {
         // Covers named, decimal and hexadecimal references together: 8211 is 0x2013, the same
         // dash that the UTF-8 case writes as three bytes.
         s.text = "Rain &amp; Snow &lt;light&gt; &#8211; it&apos;s &quot;cold&quot; &#x2744;";
         s.dayText = "Sleet &amp; Hail";
       })),
       true, ServiceValues(u"Rain & Snow <light> \u2013 it's \"cold\" \u2744", u"Sleet & Hail"), 1},
      {"days without current conditions", ServiceDocument(ServiceWith([](auto& s) { s.current = false; })), true,
       {{kCurrent, u"Text", u"No data"}, {kCurrent, u"Temp", u"0"}, {kCurrent, u"Pressure", u"No data"},
        {kCurrent, u"Sunrise", u"8:01 AM"}, {0, u"Text", u"Showers 1"}, {0, u"High", u"51"}, {9, u"Code", u"20"}}, 1},
      {"HTML error page", html, false, kOldValues, 1},
      {"empty body", "", false, kOldValues, 1},
      {"cut transfer", service.substr(0, service.find("<day number=\"4\"")), false, kOldValues, 1},
      {"neither current conditions nor days", ServiceDocument(ServiceWith([](auto& s) {
         // Either part alone can make a forecast, as the case with days only shows. Here the
         // forecast element is present but empty, so nothing is left to store.
         s.current = false;
         s.days = 0;
       })),
       false, kOldValues, 1},
  };
}

class ForecastDocument : public ::testing::Test {
 protected:
  // Sets up a single city at index 0, the index that the test passes to the store and key
  // functions.
  void SetUp() override { SetCityValues({{u"0", u"London::LON"}}); }
};

TEST_F(ForecastDocument, EachDocumentGivesItsRegistryValues) {
  // Noon, so that the time of day would show up if it reached the stored day numbers.
  const double now = EncodeDate(2026, 12, 17) + 0.5;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Restores the old values before each case; otherwise a refused document would be compared
    // with what the case before it stored.
    WriteCityWeather(0, OldCity());
    // A fresh city for each case, so no field parsed from one document carries over into the next.
    WeatherCity city;
    EXPECT_EQ(StoreCityForecast(0, city, c.document, now), c.stored);
    for (const Value& value : c.values) {
      const std::u16string key = value.key == kCurrent ? WeatherCurrentKey(0) : WeatherDayKey(0, value.key);
      SCOPED_TRACE(std::string(key.begin(), key.end()) + " " +
                   std::string(value.name, value.name + std::char_traits<char16_t>::length(value.name)));
      EXPECT_EQ(ReadText(key, value.name), value.text);
    }
    const RawValue imperial = ReadRaw(WeatherCurrentKey(0), u"Imperial");
    EXPECT_EQ(imperial.type, static_cast<DWORD>(REG_DWORD));
    // A REG_DWORD is kept as four bytes with the lowest first, so 1 is expected as 1, 0, 0, 0.
    EXPECT_EQ(imperial.bytes, (std::vector<BYTE>{static_cast<BYTE>(c.imperial), 0, 0, 0}));
    if (c.stored) {
      // Key 2 lies two days after the 17th, so 46375 puts the 17th at 46373, with the half day of
      // `now` dropped. Refused documents are left out because OldCity sets no day number.
      EXPECT_EQ(ReadText(WeatherDayKey(0, 2), u"DayTime"), u"46375");
    }
  }
}

}  // namespace
