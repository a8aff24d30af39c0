#include <gtest/gtest.h>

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

std::string Path(const std::string& code) {
  return "/adcbin/forecastfox/weather_data.asp?metric=0&location=" + code;
}

// "REG_BINARY <16 hex digits>" as the stamp's date value; 0 when missing or of another form.
double Stamp(const std::optional<std::string>& value) {
  const std::string prefix = "REG_BINARY ";
  if (!value || value->rfind(prefix, 0) != 0 || value->size() != prefix.size() + 16) return 0;
  unsigned char bytes[8];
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
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

class WeatherEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.started()) << device_.failure();
    ASSERT_TRUE(device_.RegSet(kSettings, "Weather Server", "REG_SZ", "127.0.0.1:" + std::to_string(server_.port())));
    ASSERT_TRUE(device_.RegSet(kSettings, "Low Mem Mode", "REG_DWORD", "0"));
    ASSERT_TRUE(device_.RegSet(kCities, "0", "REG_SZ", "London::EUR|UK|UK001|LONDON"));
    ASSERT_TRUE(device_.RegSet(kCities, "1", "REG_SZ", "Sydney::SYD"));
  }

  int RequestsFor(const std::string& path) const {
    int count = 0;
    for (const auto& request : server_.Requests()) count += request.target == path;
    return count;
  }

  bool Finished(int times) {
    return WaitFor([&] { return device_.RegGet(kReport, "Finished") == "REG_DWORD " + std::to_string(times); });
  }

  std::optional<std::string> Current(int city, const std::string& value) {
    return device_.RegGet(kCities + "\\" + std::to_string(city) + "\\Current", value);
  }

  std::optional<std::string> Day(int city, int day, const std::string& value) {
    return device_.RegGet(kCities + "\\" + std::to_string(city) + "\\Day" + std::to_string(day), value);
  }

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
  EXPECT_EQ(device_.Run(kZEPSky, {}, true).code, 0);
  ASSERT_TRUE(Finished(2));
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
  ASSERT_TRUE(device_.RegSet(kSettings, "Weather Updated", "REG_BINARY", StampHex(1000.5)));
  ASSERT_EQ(Stamp(device_.RegGet(kSettings, "Weather Updated")), 1000.5);

  EXPECT_EQ(device_.Run(kZEPSky, {}, true).code, 0);
  EXPECT_EQ(RequestsFor(london_), 1);
  EXPECT_EQ(RequestsFor(sydney_), 1);
  const std::pair<const char*, const char*> london[] = {
      {"Imperial", "REG_DWORD 1"},     {"Text", "REG_SZ Mostly Cloudy"}, {"Code", "REG_SZ 6"},
      {"Temp", "REG_SZ 48"},           {"Wind Chill", "REG_SZ 44"},      {"Direction", "REG_SZ SW"},
      {"Wind Speed", "REG_SZ 9"},      {"Humidity", "REG_SZ 71"},        {"Visibility", "REG_SZ 8"},
      {"Pressure", "REG_SZ 29.92"},    {"Rising", "REG_SZ 3"},           {"Sunrise", "REG_SZ 8:01 AM"},
      {"Sunset", "REG_SZ 4:02 PM"}};
  for (const auto& [name, value] : london) EXPECT_EQ(Current(0, name), value) << name;
  EXPECT_EQ(Current(1, "Text"), "REG_SZ No data");
  EXPECT_EQ(Current(1, "Sunrise"), "REG_SZ 8:01 AM");
  for (int day = 0; day < 10; ++day) {
    SCOPED_TRACE(day);
    const std::string number = std::to_string(day + 1);
    EXPECT_EQ(Day(0, day, "Text"), "REG_SZ Showers " + number);
    EXPECT_EQ(Day(0, day, "High"), "REG_SZ " + std::to_string(51 + day));
    EXPECT_EQ(Day(1, day, "Text"), "REG_SZ Drizzle " + number);
    EXPECT_EQ(Day(1, day, "Date"), "REG_SZ " + std::to_string(17 + day) + " Dec 2026");
  }
  EXPECT_GT(Stamp(device_.RegGet(kSettings, "Weather Updated")), 40000);
}

TEST_F(WeatherEndToEnd, ZEPShellWithStaleWeatherStartsZEPSkyAtStart) {
  server_.Route(london_, ce::net::testing::Ok(weather_fixture::Document()));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::Document()));
  device_.Run(kInstall + "ZEPShell.exe");
  ASSERT_TRUE(device_.WaitWindow("MorvixDesktopWindow"));
  EXPECT_TRUE(WaitFor([&] { return RequestsFor(london_) == 1 && RequestsFor(sydney_) == 1; }));
  EXPECT_TRUE(WaitFor([&] { return Stamp(device_.RegGet(kSettings, "Weather Updated")) > 40000; }));
  EXPECT_TRUE(WaitFor([&] { return Current(1, "Temp") == "REG_SZ 50"; }));
}

TEST_F(WeatherEndToEnd, SecondZEPSkyOnlyReportsAndEndsARunOlderThanAMinute) {
  ASSERT_TRUE(device_.RegSet(kSettings, "Automatically update weather", "REG_DWORD", "0"));
  StartDesktop();
  ASSERT_TRUE(device_.WaitWindow("MorvixDesktopWindow"));
  // The first run hangs on London until its download watchdog gives up.
  server_.Route(london_, ce::net::testing::WithMode(Reply::Mode::kHang));
  server_.Route(sydney_, ce::net::testing::Ok(weather_fixture::Document()));
  device_.Run(kZEPSky);
  ASSERT_TRUE(WaitFor([&] { return RequestsFor(london_) == 1; }));

  const auto second = device_.Run(kZEPSky, {}, true);
  EXPECT_EQ(second.code, 1);
  EXPECT_TRUE(Finished(1));
  EXPECT_EQ(RequestsFor(london_), 1);

  // Two minutes later the next start ends the hanging run before it reaches Sydney.
  ASSERT_EQ(Cectl({"time", "set", "offset", "120"}).code, 0);
  EXPECT_EQ(device_.Run(kZEPSky, {}, true).code, 1);
  EXPECT_TRUE(Finished(2));
  EXPECT_TRUE(WaitFor([&] { return Cectl({"ps"}).output.find("ZEPSky.exe") == std::string::npos; },
                      std::chrono::seconds(5)));
  EXPECT_EQ(RequestsFor(sydney_), 0);
  Cectl({"time", "set", "offset", "0"});
}

}  // namespace
