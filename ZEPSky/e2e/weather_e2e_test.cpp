/*
 * Runs the weather programs on a headless device against a local HTTP server that plays the
 * forecast service. Each test routes an answer for London and Sydney, starts ZEPSky directly or
 * through a desktop, and then checks the requests the server saw and the registry values left
 * behind. DesktopProbe, where a test starts it, reports what a desktop would show under its own
 * key. Most work happens in other processes, so a result is awaited with WaitFor or Finished
 * unless the run itself was waited for.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "forecast_fixture.h"
#include "testing/e2e/headless_device.h"
#include "testing/local_http_server.h"

namespace {

using namespace ce::testing::e2e;
using ce::net::testing::LocalHttpServer;
using ce::net::testing::Reply;

const std::string kInstall = "\\Program Files\\Murrelkin\\Morvix Desktop\\";
const std::string kZEPSky = kInstall + "ZEPSky.exe";
const std::string kSettings = "HKCU\\Software\\Murrelkin\\Morvix Desktop";
const std::string kCities = kSettings + "\\Cities";
const std::string kReport = "HKCU\\Software\\WeatherProbe";

// The code must already be percent-encoded, because the result is compared with the raw request
// target. The target has metric=0 for both cities, even when the answer is in Celsius.
std::string Path(const std::string& code) {
  return "/adcbin/forecastfox/weather_data.asp?metric=0&location=" + code;
}

// "REG_BINARY <16 hex digits>" as the stamp's date value; 0 when missing or of another form.
double Stamp(const std::optional<std::string>& value) {
  const std::string prefix = "REG_BINARY ";
  if (!value || value->rfind(prefix, 0) != 0 || value->size() != prefix.size() + 16) return 0;
  unsigned char bytes[8];
  // Two digits make one byte, so byte 3 comes from the digits 6 and 7 places after the prefix. The
  // bytes are in memory order and are copied into the double without swapping.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(std::stoi(value->substr(prefix.size() + 2 * i, 2), nullptr, 16));
  double stamp = 0;
  std::memcpy(&stamp, bytes, sizeof stamp);
  return stamp;
}

// The hex form cectl takes for a REG_BINARY stamp.
std::string StampHex(double stamp) {
  unsigned char bytes[8];
  std::memcpy(bytes, &stamp, sizeof stamp);
  std::string hex;
  for (const unsigned char byte : bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    // The high half comes first, as Stamp expects: byte 0xF0 becomes "f0".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// Gives each test a device set up with two cities and a server of its own. The server is declared
// before the device, so it is destroyed after it and still exists while the device is being torn
// down.
class WeatherEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.started()) << device_.failure();
    // Points ZEPSky at the local server instead of the default host; the port is known only at run
    // time.
    ASSERT_TRUE(device_.RegSet(kSettings, "Weather Server", "REG_SZ", "127.0.0.1:" + std::to_string(server_.port())));
    ASSERT_TRUE(device_.RegSet(kSettings, "Low Mem Mode", "REG_DWORD", "0"));
    // The city's number is also the name of its subkey under Cities, where Current and Values
    // look. The part after "::" is the location code, which london_ holds in its encoded form.
    ASSERT_TRUE(device_.RegSet(kCities, "0", "REG_SZ", "London::EUR|UK|UK001|LONDON"));
    ASSERT_TRUE(device_.RegSet(kCities, "1", "REG_SZ", "Sydney::SYD"));
  }

  int RequestsFor(const std::string& path) const {
    int count = 0;
    // The whole target has to match, query included, so a request with another metric or code is
    // not counted.
    for (const auto& request : server_.Requests()) count += request.target == path;
    return count;
  }

  // The probe writes "Finished" after its other values, so once the count shows, the rest of that
  // report can be read without further waiting. The count must match exactly and runs on for as
  // long as the probe lives.
  bool Finished(int times) {
    return WaitFor([&] { return device_.RegGet(kReport, "Finished") == "REG_DWORD " + std::to_string(times); });
  }

  std::optional<std::string> Current(int city, const std::string& value) {
    return device_.RegGet(kCities + "\\" + std::to_string(city) + "\\Current", value);
  }

  // Every value of one of a city's weather keys ("Current", "Day0", ...), a line each.
  static std::string Values(int city, const std::string& key) {
    return Cectl({"reg", "get", kCities + "\\" + std::to_string(city) + "\\" + key}).output;
  }

  // The probe is copied into the installation folder under a device name and left running, so the
  // test goes on while it handles messages.
  void StartDesktop() {
    InstallFile(BuildFolder() / "weather_desktop_probe", HostPath(kInstall + "DesktopProbe.exe"));
    device_.Run(kInstall + "DesktopProbe.exe");
  }

  const std::string london_ = Path("EUR%7CUK%7CUK001%7CLONDON");
  const std::string sydney_ = Path("SYD");
  LocalHttpServer server_;
  HeadlessDevice device_;
};

TEST_F(WeatherEndToEnd, StaleDesktopStartsZEPSkyWhichFetchesEveryCityAndAFailedCityKeepsItsData) {
  weather_fixture::Current sydney;
  sydney.temperature = 21;
  sydney.text = "Sunny";
  server_.Route(london_, ce::net::testing::Ok(weather_fixture::Document()));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::Document(sydney, 'C')));
  StartDesktop();

  // The test has not started ZEPSky itself: SetUp stores no update stamp, and the probe's check at
  // start sets off the run.
  ASSERT_TRUE(Finished(1));
  EXPECT_EQ(RequestsFor(london_), 1);
  EXPECT_EQ(RequestsFor(sydney_), 1);
  EXPECT_EQ(Current(0, "Imperial"), "REG_DWORD 1");
  EXPECT_EQ(Current(1, "Imperial"), "REG_DWORD 0");
  EXPECT_EQ(Current(0, "Temp"), "REG_SZ 50");
  EXPECT_EQ(Current(0, "Humidity"), "REG_SZ 85");
  EXPECT_EQ(Current(0, "Sunset"), "REG_SZ 3:51 PM");
  EXPECT_EQ(device_.RegGet(kCities + "\\0\\Day0", "Day"), "REG_SZ Today");
  EXPECT_EQ(device_.RegGet(kCities + "\\1\\Day9", "Text"), "REG_SZ Cloudy 10");
  const double first = Stamp(device_.RegGet(kSettings, "Weather Updated"));
  // Stamp gives 0 for a missing or malformed value, so this fails for those as well.
  EXPECT_GT(first, 40000);
  // What the desktop shows: "Updating" while the run worked, then the fresh figures.
  EXPECT_EQ(device_.RegGet(kReport, "SawUpdating"), "REG_DWORD 1");
  EXPECT_EQ(device_.RegGet(kReport, "Updated"), "REG_SZ 0 mins ago");
  EXPECT_EQ(device_.RegGet(kReport, "Temp0"), "REG_SZ 50");
  EXPECT_EQ(device_.RegGet(kReport, "Temp1"), "REG_SZ 21");
  EXPECT_EQ(device_.RegGet(kReport, "Condition1"), "REG_SZ Sunny");

  // London's service answers 404 now: its old data stays, Sydney's changes, the stamp moves on.
  sydney.temperature = 23;
  server_.Route(london_, ce::net::testing::Status(404, "Not Found", {}, "<html>gone</html>"));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::Document(sydney, 'C')));
  // The probe is still running, so this run's finish message brings its count to 2.
  EXPECT_EQ(device_.Run(kZEPSky, {}, true).code, 0);
  ASSERT_TRUE(Finished(2));
  // Still 50 from the first run: the body of the 404 answer must not be stored as weather.
  EXPECT_EQ(Current(0, "Temp"), "REG_SZ 50");
  EXPECT_EQ(Current(0, "Text"), "REG_SZ Partly Sunny");
  EXPECT_EQ(Current(1, "Temp"), "REG_SZ 23");
  EXPECT_GT(Stamp(device_.RegGet(kSettings, "Weather Updated")), first);
  EXPECT_EQ(device_.RegGet(kReport, "Temp1"), "REG_SZ 23");
}

// Documents as today's services write them (attributes on every element, CRLF and indentation,
// nested day blocks); Sydney's answer holds forecast days only, which are written all the same.
TEST_F(WeatherEndToEnd, ZEPSkyStoresTodaysServiceDocumentsAndDaysWithoutCurrentConditions) {
  weather_fixture::Service daysOnly;
  daysOnly.current = false;
  daysOnly.dayText = "Drizzle";
  server_.Route(london_, ce::net::testing::Ok(weather_fixture::ServiceDocument()));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::ServiceDocument(daysOnly)));
  // An old stamp that the run has to replace. 1000.5 is exact in binary, so the equality check
  // below is reliable, and it lies well under the 40000 tested at the end.
  ASSERT_TRUE(device_.RegSet(kSettings, "Weather Updated", "REG_BINARY", StampHex(1000.5)));
  ASSERT_EQ(Stamp(device_.RegGet(kSettings, "Weather Updated")), 1000.5);

  // No desktop runs in this test, so the results are read from the city keys and not from the
  // probe's report.
  EXPECT_EQ(device_.Run(kZEPSky, {}, true).code, 0);
  EXPECT_EQ(RequestsFor(london_), 1);
  EXPECT_EQ(RequestsFor(sydney_), 1);
  const std::string london = Values(0, "Current");
  for (const char* value : {"Imperial\tREG_DWORD 1", "Text\tREG_SZ Mostly Cloudy", "Code\tREG_SZ 6", "Temp\tREG_SZ 48",
                            "Wind Chill\tREG_SZ 44", "Direction\tREG_SZ SW", "Wind Speed\tREG_SZ 9",
                            "Humidity\tREG_SZ 71", "Visibility\tREG_SZ 8", "Pressure\tREG_SZ 29.92",
                            "Rising\tREG_SZ 3", "Sunrise\tREG_SZ 8:01 AM", "Sunset\tREG_SZ 4:02 PM"}) {
    // The added newline makes the value match to its end, so an expected 48 does not pass for 481.
    EXPECT_NE(london.find(std::string(value) + "\n"), std::string::npos) << value << " in\n" << london;
  }
  const std::string sydney = Values(1, "Current");
  EXPECT_NE(sydney.find("Text\tREG_SZ No data\n"), std::string::npos) << sydney;
  // The sun times are present although the current conditions are not, because the parser reads
  // them separately and first.
  EXPECT_NE(sydney.find("Sunrise\tREG_SZ 8:01 AM\n"), std::string::npos) << sydney;
  // Samples the first, a middle and the last day. Keys count from 0 but the service counts from 1,
  // so Day4 must hold "Showers 5", a high of 55 and the date 21 Dec 2026.
  for (const int day : {0, 4, 9}) {
    const std::string number = std::to_string(day + 1);
    const std::string first = Values(0, "Day" + std::to_string(day));
    EXPECT_NE(first.find("Text\tREG_SZ Showers " + number + "\n"), std::string::npos) << first;
    EXPECT_NE(first.find("High\tREG_SZ " + std::to_string(51 + day) + "\n"), std::string::npos) << first;
    const std::string second = Values(1, "Day" + std::to_string(day));
    EXPECT_NE(second.find("Text\tREG_SZ Drizzle " + number + "\n"), std::string::npos) << second;
    EXPECT_NE(second.find("Date\tREG_SZ " + std::to_string(17 + day) + " Dec 2026\n"), std::string::npos) << second;
  }
  EXPECT_GT(Stamp(device_.RegGet(kSettings, "Weather Updated")), 40000);
}

TEST_F(WeatherEndToEnd, ZEPShellWithStaleWeatherStartsZEPSkyAtStart) {
  server_.Route(london_, ce::net::testing::Ok(weather_fixture::Document()));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::Document()));
  // The real shell writes no probe report, so this test waits on the requests, the stamp and the
  // stored values instead.
  device_.Run(kInstall + "ZEPShell.exe");
  ASSERT_TRUE(device_.WaitWindow("MorvixDesktopWindow"));
  // A request is counted before its answer has been stored, which is why the stamp and the
  // temperature are awaited separately below.
  EXPECT_TRUE(WaitFor([&] { return RequestsFor(london_) == 1 && RequestsFor(sydney_) == 1; }));
  EXPECT_TRUE(WaitFor([&] { return Stamp(device_.RegGet(kSettings, "Weather Updated")) > 40000; }));
  EXPECT_TRUE(WaitFor([&] { return Current(1, "Temp") == "REG_SZ 50"; }));
}

TEST_F(WeatherEndToEnd, SecondZEPSkyOnlyReportsAndEndsARunOlderThanAMinute) {
  // Keeps the probe from starting a run of its own, which would add a request for London and upset
  // the counts.
  ASSERT_TRUE(device_.RegSet(kSettings, "Automatically update weather", "REG_DWORD", "0"));
  StartDesktop();
  // The window has to exist before ZEPSky runs, or the finish message would have no receiver and
  // the count would not rise.
  ASSERT_TRUE(device_.WaitWindow("MorvixDesktopWindow"));
  // The first run hangs on London.
  server_.Route(london_, ce::net::testing::WithMode(Reply::Mode::kHang));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::Document()));
  // Started without waiting, as this run does not end by itself here. The output holds its process
  // id, which the signals below need.
  const auto first = device_.Run(kZEPSky);
  ASSERT_TRUE(WaitFor([&] { return RequestsFor(london_) == 1; }));
  // Held where it hangs: its download watchdog would give up on London after ten seconds and go on
  // to Sydney, sooner than the starts below come on a loaded machine.
  const pid_t first_run = std::atoi(first.output.c_str());
  ASSERT_GT(first_run, 0) << first.output;
  ASSERT_EQ(::kill(first_run, SIGSTOP), 0);

  const auto second = device_.Run(kZEPSky, {}, true);
  // The second start gives 1 and fetches nothing, yet it still sends the finish message, so the
  // probe counts it.
  EXPECT_EQ(second.code, 1);
  EXPECT_TRUE(Finished(1));
  EXPECT_EQ(RequestsFor(london_), 1);

  // Two minutes later the next start ends the hanging run before it reaches Sydney.
  ASSERT_EQ(Cectl({"time", "set", "offset", "120"}).code, 0);
  EXPECT_EQ(device_.Run(kZEPSky, {}, true).code, 1);
  EXPECT_TRUE(Finished(2));
  EXPECT_TRUE(WaitFor([&] { return Cectl({"ps"}).output.find("ZEPSky.exe") == std::string::npos; },
                      std::chrono::seconds(5)));
  // Shows both that the stopped run never went on to Sydney and that the third start, which also
  // gives 1, did not fetch in its place.
  EXPECT_EQ(RequestsFor(sydney_), 0);
  Cectl({"time", "set", "offset", "0"});
  // Let it go should the third start have left it.
  ::kill(first_run, SIGCONT);
}

}  // namespace
