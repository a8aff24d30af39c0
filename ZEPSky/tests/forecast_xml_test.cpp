/*
 * Exercises the forecast reader from whole documents down to single texts and numbers. The fixture
 * supplies complete documents, and short handwritten ones isolate a rule about tag names,
 * attributes, block limits or character decoding. Most inputs pass through ExactBuffer, so a
 * search that runs too far leaves the allocation instead of reading a harmless terminator. Fields
 * that a document does not supply are compared with the defaults of a newly made WeatherCurrent or
 * WeatherDay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forecast_fixture.h"
#include "forecast_xml.h"

namespace {

// A copy in a buffer of exactly its size, so that any read past its end is caught.
class ExactBuffer {
 public:
  // An empty text still gets a one-byte allocation, but size_ stays 0, so the view offers nothing
  // to read.
  explicit ExactBuffer(std::string_view text) : size_(text.size()), bytes_(new char[text.size() ? text.size() : 1]) {
    std::copy(text.begin(), text.end(), bytes_.get());
  }
  // Valid only while the buffer lives. A temporary ExactBuffer may be passed straight to a parser,
  // since it lasts until the end of the full expression, but its view must not be kept.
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
  // The document says "85%"; the sign is needed for the number to count but is not stored.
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
  // Decoys placed before the block: a search from the start of the document would return 99 and 44
  // instead of 50 and 3.
  text.insert(text.find("<currentconditions"), "<temperature>99</temperature><weathericon>44</weathericon>");
  WeatherCurrent current;
  ASSERT_TRUE(ParseCurrentConditions(ExactBuffer(text).view(), current));
  EXPECT_EQ(current.temperature, 50);
  EXPECT_EQ(current.code, 3);
}

TEST(ForecastXml, DocumentWithoutCurrentConditionsFillsOnlyTheSunTimes) {
  const ExactBuffer document(weather_fixture::Document({}, 'F', 10, false));
  WeatherCurrent current;
  // False does not mean untouched: the sun times come from outside the current conditions and are
  // filled all the same. The icons of the ten forecast days must not be taken for current ones.
  EXPECT_FALSE(ParseCurrentConditions(document.view(), current));
  EXPECT_EQ(current.sunrise, u"7:58 AM");
  EXPECT_EQ(current.text, u"No data");
  EXPECT_EQ(current.temperature, 0);
}

TEST(ForecastXml, HumidityCountsOnlyWithItsPercentSign) {
  // Without the sign the number is dropped, so "85" gives 0. Leading blanks are skipped, and a
  // sign with no digits gives 0.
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
  // Fahrenheit is the answer whenever the unit cannot be read, so only the first two rows are
  // metric. The order matters too: a C that stands before the units element does not count.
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
  // Index 0 looks for day number 1. It is named "Today", while a later index gets the weekday of
  // its obsdate.
  ParseForecastDay(document.view(), 0, today);
  EXPECT_EQ(today.dayName, u"Today");
  EXPECT_EQ(today.dateText, u"17 Dec 2026");
  EXPECT_EQ(today.low, 31);
  EXPECT_EQ(today.high, 41);
  EXPECT_EQ(today.text, u"Cloudy 1");
  EXPECT_EQ(today.code, 1);

  WeatherDay later;
  // Index 2 is day number 3, hence the date 12/19, the high 40 + 3 and the text "Cloudy 3".
  ParseForecastDay(document.view(), 2, later);
  EXPECT_EQ(later.dayName, u"Sat");  // 19 December 2026
  EXPECT_EQ(later.dateText, u"19 Dec 2026");
  EXPECT_EQ(later.high, 43);
  EXPECT_EQ(later.text, u"Cloudy 3");
}

TEST(ForecastXml, MissingForecastDayKeepsItsResetValues) {
  const ExactBuffer document(weather_fixture::Document({}, 'F', 9));
  WeatherDay last;
  // Index 9 needs day number 10, and the document stops at 9. The day number is set beforehand to
  // show that the parser leaves the caller's value alone.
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
  // Longer than the limit, so the result is cut although the end tag lies further on. The second
  // element shows that ParseTagText strips blanks and the quotes inside them; the third has no end
  // tag and gives nothing.
  const std::string longText(150, 'x');
  const ExactBuffer document("<a>" + longText + "</a><b> 'Fog' </b><c>no end");
  EXPECT_EQ(ExtractTagText(document.view(), 0, "a").size(), kTagTextLimit);
  EXPECT_EQ(ParseTagText(ExtractTagText(document.view(), 0, "b")), u"Fog");
  EXPECT_TRUE(ExtractTagText(document.view(), 0, "c").empty());
  EXPECT_TRUE(ExtractTagText(document.view(), 0, "d").empty());
  // A start beyond the end must give an empty text; string_view::substr would throw for such a
  // position.
  EXPECT_TRUE(ExtractTagText(document.view(), document.view().size() + 5, "a").empty());
}

TEST(ForecastXml, NumbersTakeTheLeadingInteger) {
  // Blanks and one sign may precede the digits, and reading stops at the first other character, so
  // "12.9" gives 12 without rounding. A number too large for an int stops at the largest int
  // instead of wrapping.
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
  // FC does not begin a valid UTF-8 sequence, so the byte's value is used as the character, here
  // U+00FC.
  EXPECT_EQ(ParseTagText("Z\xFCrich"), std::u16string(u"Z\u00FCrich"));
}

TEST(ForecastXml, TextsAreDecodedAsUtf8WithTheirReferences) {
  // References are decoded once, so "&amp;amp;" ends as "&amp;". Zero, surrogates, values above
  // 0x10FFFF, unknown names and unfinished references stay as written. Quotes are stripped after
  // decoding, which is why "&apos;Fog&apos;" loses them as well.
  const struct {
    const char* bytes;
    std::u16string text;
  } cases[] = {
      {"Z\xC3\xBCrich", u"Z\u00FCrich"},
      {"\xE2\x9D\x84 \xF0\x9F\x8C\xA7", u"\u2744 \U0001F327"},
      {"Z\xFCrich \xC3", u"Z\u00FCrich \u00C3"},  // not UTF-8: one unit per byte
      {"a &amp; b &lt;c&gt; &quot;d&quot; e&apos;s", u"a & b <c> \"d\" e's"},
      {"&#233;&#xE9;&#X1F327;", u"\u00E9\u00E9\U0001F327"},
      {"&#0; &#xD800; &#x110000; &#; &#x; &#12a; &nbsp; & x &amp", u"&#0; &#xD800; &#x110000; &#; &#x; &#12a; &nbsp; & x &amp"},
      {"&amp;amp;", u"&amp;"},
      {"\r\n\t 'Fog' \r\n", u"Fog"},
      {"&apos;Fog&apos;", u"Fog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ParseTagText(c.bytes), c.text);
  }
}

// The 99-byte cut never leaves half a UTF-8 character behind, nor drops a byte it need not.
TEST(ForecastXml, CutAtNinetyNineBytesKeepsWholeCharacters) {
  // 98 bytes, one short of the limit. A two-byte character after it would be split, so 98 remain;
  // 97 bytes and a three-byte character keep 97, and 96 with a four-byte one keep 96. Stray bytes
  // that form no character are not protected, and all 99 are kept.
  const std::string ascii(kTagTextLimit - 1, 'x');
  const struct {
    std::string text;
    std::size_t kept;
  } cases[] = {
      {ascii + "\xC3\xA9y", kTagTextLimit - 1},          // two bytes across the cut
      {ascii.substr(1) + "\xE2\x80\x93", kTagTextLimit - 2},  // three bytes, the cut before the last
      {ascii.substr(2) + "\xF0\x9F\x8C\xA7", kTagTextLimit - 3},
      {ascii + "y\xC3\xA9", kTagTextLimit},               // the cut falls between characters
      {ascii + "\xFC\xFC", kTagTextLimit},               // not UTF-8: bytes as they are
      {ascii + "\xA9\xA9", kTagTextLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    const ExactBuffer text(c.text);
    EXPECT_EQ(CapTagText(text.view()).size(), c.kept);
    // The same limit must hold when the text is taken from an element, not only when CapTagText is
    // called directly.
    EXPECT_EQ(ExtractTagText(ExactBuffer("<t>" + c.text + "</t>").view(), 0, "t").size(), c.kept);
  }
  // A C3 left behind by the cut would decode to an extra character after the 98 letters.
  EXPECT_EQ(ParseTagText(CapTagText(ascii + "\xC3\xA9y")), std::u16string(kTagTextLimit - 1, u'x'));
}

// An element is found by its whole name whatever its start tag carries; a longer name that
// begins the same way, a broken tag or one that runs into the end of the buffer is not it.
TEST(ForecastXml, ElementsAreFoundByTheirWholeName) {
  // A ">" inside quotes does not end the start tag, and a quote that never closes leaves the tag
  // unfinished. An element that closes itself has no text, even if an end tag follows later. In
  // the broken-tag row the search goes on to the next start tag and finds 6. The end tag is
  // matched by its whole name too, so "</tempx>" stays in the text.
  const struct {
    const char* document;
    const char* text;
  } cases[] = {
      {"<tempx>1</tempx><temp>2</temp>", "2"},
      {"<temp unit=\"F\">3</temp>", "3"},
      {"<temp\r\n  unit='a>b'\t>4</temp>", "4"},
      {"<temp/><x>5</x></temp>", ""},
      {"<temp />", ""},
      {"<temp unit=\"F\"<temp>6</temp>", "6"},
      {"<temp unit=\"F>7</temp>", ""},
      {"<temp", ""},
      {"<temp>8", ""},
      {"<temp>9</tempx></temp>", "9</tempx>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(ExtractTagText(ExactBuffer(c.document).view(), 0, "temp"), c.text);
  }
}

// Attributes are read by name in any order, with either quote; a sun or pressure element without
// them leaves the reset values.
TEST(ForecastXml, SunAndPressureAttributesAreReadByName) {
  // In the third row "sunrise" is not "sun", "pressurex" is not "pressure", and the rise attribute
  // belongs to a child element, so all three fields keep their defaults. In the last row "risen"
  // is not "rise", the references in the set attribute are decoded, and a negative state is
  // accepted.
  const struct {
    const char* document;
    const char16_t* sunrise;
    const char16_t* sunset;
    int rising;
  } cases[] = {
      {"<sun set=\"5:01 PM\" rise=\"6:10 AM\"/><currentconditions><pressure unit=\"mb\" state=\"4\">1010</pressure>"
       "</currentconditions>",
       u"6:10 AM", u"5:01 PM", 4},
      {"<sun rise = '6:10 AM'\r\n set='5:01 PM'></sun><currentconditions><pressure>1010</pressure></currentconditions>",
       u"6:10 AM", u"5:01 PM", 0},
      {"<sunrise>6:00</sunrise><sun><x rise=\"1\"/></sun><currentconditions><pressurex state=\"7\"/>"
       "</currentconditions>",
       u"No data", u"No data", 0},
      {"<sun risen=\"x\" set=\"&lt;late&gt;\"/><currentconditions><pressure state=\"-2\">1</pressure></currentconditions>",
       u"No data", u"<late>", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    WeatherCurrent current;
    ASSERT_TRUE(ParseCurrentConditions(ExactBuffer(c.document).view(), current));
    EXPECT_EQ(current.sunrise, c.sunrise);
    EXPECT_EQ(current.sunset, c.sunset);
    EXPECT_EQ(current.rising, c.rising);
  }
}

// A figure missing from the current conditions or from a day is not taken from a later block.
TEST(ForecastXml, SearchesStayInsideTheirBlock) {
  // Each block lacks a figure that a later one has: the icon 44 and the visibility 3 stand only in
  // day 3, and day 2 has no high temperature. A search that crossed an end tag would pick them up
  // and break the zeros expected below.
  const ExactBuffer document(
      "<currentconditions><temperature>5</temperature></currentconditions>"
      "<day number=\"1\"><hightemperature>9</hightemperature></day>"
      "<day number=\"2\"><lowtemperature>1</lowtemperature></day><day number=\"3\"><weathericon>44</weathericon>"
      "<txtshort>Snow</txtshort><visibility>3</visibility></day>");
  WeatherCurrent current;
  ASSERT_TRUE(ParseCurrentConditions(document.view(), current));
  EXPECT_EQ(current.temperature, 5);
  EXPECT_EQ(current.code, 0);
  EXPECT_EQ(current.visibility, 0);
  WeatherDay first;
  WeatherDay second;
  ASSERT_TRUE(ParseForecastDay(document.view(), 0, first));
  ASSERT_TRUE(ParseForecastDay(document.view(), 1, second));
  EXPECT_EQ(first.high, 9);
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(second.high, 0);
  EXPECT_EQ(second.low, 1);
  EXPECT_EQ(second.text, u"");
  WeatherDay absent;
  // Index 4 asks for day number 5, but the document ends with day 3.
  EXPECT_FALSE(ParseForecastDay(document.view(), 4, absent));
}

// Every cut of a document, as a transfer ended by the watchdog leaves it, is read without a read
// outside the buffer.
TEST(ForecastXml, EveryCutOfADocumentStaysInsideTheBuffer) {
  const std::string full = weather_fixture::Document();
  // Runs from the empty document up to and including the full one, with a new buffer of the exact
  // length each time. The results are not checked, because a cut may rightly yield anything from
  // nothing to everything; what counts is where the parsers read.
  for (std::size_t length = 0; length <= full.size(); ++length) {
    const ExactBuffer document(std::string_view(full).substr(0, length));
    WeatherCity city;
    ParseUnits(document.view());
    for (int day = 0; day < kForecastDays; ++day) ParseForecastDay(document.view(), day, city.days[day]);
    ParseCurrentConditions(document.view(), city.current);
  }
  // Each cut stops before the set attribute has a complete value, so the sunset must keep its
  // default. The return value is ignored, since these texts hold no current conditions.
  const char* const sunCuts[] = {"<sun", "<sun rise=\"", "<sun rise=\"6:42", "<sun rise=\"6:42 AM\"", "<sun rise=\"6:42 AM\" set=\""};
  for (const char* cut : sunCuts) {
    SCOPED_TRACE(cut);
    WeatherCurrent current;
    ParseCurrentConditions(ExactBuffer(cut).view(), current);
    EXPECT_EQ(current.sunset, u"No data");
  }
}

}  // namespace
