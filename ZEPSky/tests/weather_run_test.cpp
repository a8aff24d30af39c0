/*
 * Runs the weather update against a local HTTP server and checks what lands in the registry. The
 * fixture stores that server's address in the settings, the tests set routes and settings, and Run
 * then loads, downloads and finishes in the program's own order. Afterwards the tests read back
 * the registry values, the stamp and the server's request log. Settings are loaded inside Run, so
 * a change must be made before it. SetUp clears the unit choice, the stamp and the city list so
 * that one test does not inherit them from another.
 */
#include <gtest/gtest.h>

#include <string>

#include "forecast_fixture.h"
#include "forecast_request.h"
#include "foundation/dates/current_time.h"
#include "foundation/net/network.h"
#include "kernel/device/device_settings.h"
#include "shared/weather/weather_registry.h"
#include "testing/local_http_server.h"
#include "weather_run.h"
#include "weather_test_registry.h"

namespace {

using ce::net::testing::LocalHttpServer;
using ce::net::testing::Reply;
using namespace weather_test;

// The tests compare this text with the logged request targets, so the order of the parameters
// matters. Metric 0 is the Fahrenheit request: Path("LON") ends in "metric=0&location=LON".
std::string Path(const char* code, int metric = 0) {
  return std::string("/adcbin/forecastfox/weather_data.asp?metric=") + std::to_string(metric) + "&location=" + code;
}

// Widens byte by byte, which is right for ASCII text only.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class WeatherRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitNetwork());
    ASSERT_TRUE(ce::SetDeviceSetting("net.online", "1"));
    CRegistry key;
    key.Open(kSettingsKey, true);
    key.WriteString(kWeatherServerValue, Wide("127.0.0.1:" + std::to_string(server_.port())));
    // Deleted rather than set, so that the default applies: a missing value reads as Fahrenheit.
    DeleteSettingsValue(u"Farenheit");
    DeleteSettingsValue(kWeatherUpdatedValue);
    SetCityValues({{u"0", u"London::LON"}, {u"1", u"Sydney::SYD"}});
  }
  void TearDown() override { ShutdownNetwork(); }

  // The working part of ZEPSkyMain without the run block; the fixture starts and stops the network
  // around it.
  bool Run() {
    WeatherRunSettings settings = LoadWeatherSettings();
    const bool any = UpdateAllCities(settings);
    FinishWeatherUpdate(any);
    return any;
  }

  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server_.Requests()) targets.push_back(request.target);
    return targets;
  }

  // Constructed before SetUp runs, which needs its port for the stored address.
  LocalHttpServer server_;
};

TEST_F(WeatherRunTest, EveryCityIsFetchedAndWrittenWithTheLayoutsTypes) {
  // Sydney differs from the default document in temperature, text and unit letter, so values
  // stored under the wrong city's index would show.
  weather_fixture::Current sydney;
  sydney.temperature = 21;
  sydney.text = "Sunny";
  server_.Route(Path("LON"), ce::net::testing::Ok(weather_fixture::Document()));
  server_.Route(Path("SYD"), ce::net::testing::Ok(weather_fixture::Document(sydney, 'C')));
  // Lower bound for the stamp; its whole part also gives the number expected for day 0.
  const double before = CurrentDateTime();
  EXPECT_TRUE(Run());
  EXPECT_EQ(Targets(), (std::vector<std::string>{Path("LON"), Path("SYD")}));

  // The units come from the document, not from the setting: the request asked for Fahrenheit, yet
  // the letter 'C' must store 0. The low byte of a DWORD comes first, so byte 0 tells 0 from 1.
  const RawValue imperial = ReadRaw(WeatherCurrentKey(1), u"Imperial");
  EXPECT_EQ(imperial.type, REG_DWORD);
  ASSERT_EQ(imperial.bytes.size(), 4u);
  EXPECT_EQ(imperial.bytes[0], 0);
  // Numbers are stored as text too, so each of these values must be REG_SZ; only Imperial is a
  // DWORD.
  const struct {
    const char16_t* name;
    const char16_t* text;
  } current[] = {{u"Text", u"Sunny"},     {u"Code", u"3"},       {u"Temp", u"21"},         {u"Wind Chill", u"47"},
                 {u"Direction", u"NNW"},  {u"Wind Speed", u"12"}, {u"Humidity", u"85"},    {u"Visibility", u"10"},
                 {u"Pressure", u"30.12"}, {u"Rising", u"2"},      {u"Sunrise", u"7:58 AM"}, {u"Sunset", u"3:51 PM"}};
  for (const auto& value : current) {
    SCOPED_TRACE(std::string(value.name, value.name + std::char_traits<char16_t>::length(value.name)));
    EXPECT_EQ(ReadRaw(WeatherCurrentKey(1), value.name).type, REG_SZ);
    EXPECT_EQ(ReadText(WeatherCurrentKey(1), value.name), value.text);
  }
  EXPECT_EQ(ReadText(WeatherCurrentKey(0), u"Temp"), u"50");

  // Day numbers follow the clock, not the dates in the document: a run at 46000.25 stores 46000
  // for day 0 and 46003 for day 3.
  const int today = static_cast<int>(before);
  for (int day = 0; day < kForecastDays; ++day) {
    SCOPED_TRACE(day);
    const std::u16string key = WeatherDayKey(0, day);
    EXPECT_EQ(ReadText(key, u"Low"), Wide(std::to_string(31 + day)));
    EXPECT_EQ(ReadText(key, u"High"), Wide(std::to_string(41 + day)));
    EXPECT_EQ(ReadText(key, u"Text"), Wide("Cloudy " + std::to_string(day + 1)));
    EXPECT_EQ(ReadText(key, u"Code"), Wide(std::to_string(day + 1)));
    EXPECT_EQ(ReadText(key, u"Date"), Wide(std::to_string(17 + day) + " Dec 2026"));
    EXPECT_EQ(ReadText(key, u"DayTime"), Wide(std::to_string(today + day)));
    for (const char16_t* name : {u"Day", u"Date", u"Low", u"High", u"Text", u"Code", u"DayTime"}) {
      EXPECT_EQ(ReadRaw(key, name).type, REG_SZ);
    }
  }
  // The sample's first day, 17 Dec 2026, is a Thursday, so the second is "Fri"; day 0 reads
  // "Today" in place of a weekday.
  EXPECT_EQ(ReadText(WeatherDayKey(0, 0), u"Day"), u"Today");
  EXPECT_EQ(ReadText(WeatherDayKey(0, 1), u"Day"), u"Fri");

  EXPECT_GE(StoredStamp(), before);
  EXPECT_LE(StoredStamp(), CurrentDateTime());
}

TEST_F(WeatherRunTest, FailedCityKeepsItsLastGoodValuesWhileTheStampMovesOn) {
  // Only the first 300 characters of a valid document are offered, so its root element has no end
  // tag.
  Reply cut = ce::net::testing::WithMode(Reply::Mode::kCutShort, weather_fixture::Document().substr(0, 300));
  cut.stall_length = 5000;
  // The 404 carries a complete, parsable document, so only its status can rule it out. The last
  // three are successful answers, which have to be refused for their content.
  const struct {
    const char* name;
    Reply reply;
  } failures[] = {
      {"not found", ce::net::testing::Status(404, "Not Found", {}, weather_fixture::Document())},
      {"server error", ce::net::testing::Status(500, "Error", {}, "<html/>")},
      {"cut short", cut},
      {"neither current conditions nor days", ce::net::testing::Ok(weather_fixture::Document({}, 'F', 0, false))},
      {"error page", ce::net::testing::Ok("<html><body>Service unavailable</body></html>")},
      {"empty", ce::net::testing::Ok("")},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    // Also drops the weather keys of the round before, so each failure starts from just the old
    // values written below.
    SetCityValues({{u"0", u"London::LON"}, {u"1", u"Sydney::SYD"}});
    WeatherCity old;
    // Values the default document does not give: its temperature is 50 and its high for day 3 is
    // 44.
    old.current.text = u"Old rain";
    old.current.temperature = 7;
    old.days[3].high = 77;
    WriteCityWeather(0, old);
    WriteWeatherStamp(1000.5);
    server_.Route(Path("LON"), failure.reply);
    // Sydney succeeds in every round, which is why Run returns true and the stamp moves although
    // London failed.
    server_.Route(Path("SYD"), ce::net::testing::Ok(weather_fixture::Document()));
    EXPECT_TRUE(Run());
    EXPECT_EQ(ReadText(WeatherCurrentKey(0), u"Text"), u"Old rain");
    EXPECT_EQ(ReadText(WeatherCurrentKey(0), u"Temp"), u"7");
    EXPECT_EQ(ReadText(WeatherDayKey(0, 3), u"High"), u"77");
    EXPECT_EQ(ReadText(WeatherCurrentKey(1), u"Text"), u"Partly Sunny");
    EXPECT_GT(StoredStamp(), 1000.5);
  }
}

TEST_F(WeatherRunTest, RunWithoutAStoredCityLeavesTheStamp) {
  WriteWeatherStamp(1000.5);
  EXPECT_FALSE(Run());  // nothing routed: every city gets 404
  EXPECT_EQ(StoredStamp(), 1000.5);
}

TEST_F(WeatherRunTest, OfflineDeviceAsksForNothing) {
  ASSERT_TRUE(ce::SetDeviceSetting("net.online", "0"));
  // The route could answer, so the empty request log shows that no download was tried, not that
  // one failed.
  server_.Route(Path("LON"), ce::net::testing::Ok(weather_fixture::Document()));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(server_.Requests().empty());
  ASSERT_TRUE(ce::SetDeviceSetting("net.online", "1"));
}

TEST_F(WeatherRunTest, MetricIsAskedForWhenFahrenheitIsOff) {
  SetDword(u"Farenheit", 0);
  server_.Route(Path("LON", 1), ce::net::testing::Ok(weather_fixture::Document()));
  Run();
  // Stops the test before front() is called on an empty list. The result of Run is not checked, as
  // only the requested units matter here.
  ASSERT_FALSE(Targets().empty());
  EXPECT_EQ(Targets().front(), Path("LON", 1));
  DeleteSettingsValue(u"Farenheit");
}

// Value names sort as text: with eleven cities "10" reads between "1" and "2" and takes index 2;
// a value without "::" makes no city and takes no index.
TEST_F(WeatherRunTest, CitiesRunInTheTextOrderOfTheirValueNames) {
  std::vector<std::pair<std::u16string, std::u16string>> values;
  for (int i = 0; i <= 10; ++i) {
    const std::u16string n = Wide(std::to_string(i));
    values.push_back({n, u"City " + n + u"::C" + n});
  }
  values.push_back({u"11", u"no separator"});
  SetCityValues(values);
  const WeatherRunSettings settings = LoadWeatherSettings();
  ASSERT_EQ(settings.cities.size(), 11u);
  EXPECT_EQ(settings.cities[2].name, u"City 10");
  EXPECT_EQ(settings.cities[2].locationCode, u"C10");
  EXPECT_EQ(settings.cities[3].name, u"City 2");

  weather_fixture::Current ten;
  ten.temperature = 10;
  // Only this city has a route, so the other ten fail and Run is true because of it alone. Index 2
  // must hold both for the registry key and for the order of requests.
  server_.Route(Path("C10"), ce::net::testing::Ok(weather_fixture::Document(ten)));
  EXPECT_TRUE(Run());
  EXPECT_EQ(ReadText(WeatherCurrentKey(2), u"Temp"), u"10");
  EXPECT_EQ(Targets()[2], Path("C10"));
}

TEST_F(WeatherRunTest, CityNameAndCodeSplitAtTheFirstSeparator) {
  SetCityValues({{u"0", u"A::B::C"}});
  const WeatherRunSettings settings = LoadWeatherSettings();
  ASSERT_EQ(settings.cities.size(), 1u);
  EXPECT_EQ(settings.cities[0].name, u"A");
  EXPECT_EQ(settings.cities[0].locationCode, u"B::C");
}

}  // namespace
