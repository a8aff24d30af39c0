#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/own_theme.h"
#include "forecast_fixture.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"
#include "testing/local_http_server.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;
using ce::net::testing::LocalHttpServer;

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr std::size_t kUserMenuSettings = 5;

constexpr int kWeatherRow = 2;  // of the settings
// Rows of the weather page, top to bottom.
constexpr int kAddCityRow = 0;
constexpr int kRemoveCityRow = 1;
constexpr int kLargeIconsRow = 3;
constexpr std::uint32_t kScriptCity = 2;  // a weather icon's city that stands for the chosen city
constexpr int kRenameCityRow = 2;
constexpr int kUnitsRow = 6;
constexpr int kIntervalRow = 7;
constexpr int kUpdateCityListRow = 10;
constexpr int kMetricOption = 1;
constexpr int kIconTypeRow = 1;  // of an icon set's page
constexpr int kAccuweatherOption = 1;

const std::string kCities = kSettingsKey + "\\Cities";
const std::string kCityList = kProgramFolder + "Weather Cities.ini";
const std::string kListPath = "/updates/Weather%20Cities.ini";
// A stamp far ahead of the clock: the stored weather is fresh, so only a forced check downloads.
const std::string kFreshStamp = "00000000004ced40";

class WeatherSettingsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    // The tests share the device's files and registry: each starts without cities, without icons
    // on the page or a theme's icon sets, in US units.
    Cectl({"reg", "del", kCities});
    for (const char* value : {"Weather Icon Path", "Weather Icon Type"}) Cectl({"reg", "del", kSettingsKey, value});
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Farenheit", "REG_DWORD", "1"));
    fs::remove_all(HostPath(kTheme + "Page_Desktop"));
    fs::remove(HostPath(kTheme + "weather.dat"));
    // An empty page over the black wallpaper: the screen is ready once the blank spot is black.
    fs::create_directories(HostPath(kTheme + "Page_Desktop"));
    const std::string server_address = "127.0.0.1:" + std::to_string(server.port());
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Server", "REG_SZ", server_address));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "City List Server", "REG_SZ", server_address));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Update", "REG_DWORD", "100000"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Updated", "REG_BINARY", kFreshStamp));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Show Carrier", "REG_DWORD", "0"));
  }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  // A city and its current weather as the last download left them.
  void PutCity(int index, const std::string& value, const std::string& temperature, const std::string& text) {
    const std::string current = kCities + "\\" + std::to_string(index) + "\\Current";
    ASSERT_TRUE(device.RegSet(kCities, std::to_string(index), "REG_SZ", value));
    ASSERT_TRUE(device.RegSet(current, "Temp", "REG_SZ", temperature));
    ASSERT_TRUE(device.RegSet(current, "Text", "REG_SZ", text));
  }
  std::optional<std::string> Current(int index, const std::string& value) {
    return device.RegGet(kCities + "\\" + std::to_string(index) + "\\Current", value);
  }

  void StartShell() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(blank), RGB(0, 0, 0)); }));
  }
  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }
  void TapRowAndWait(int row, std::size_t dialogs) {
    ASSERT_TRUE(device.Tap(kRowsX, RowY(row)));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == dialogs; })) << device.Windows();
  }
  void Done(std::size_t dialogs) {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(device, true, kWidth, kHeight));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == dialogs; })) << device.Windows();
  }
  void OpenWeatherPage() {
    ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
    ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kWeatherRow, 2));
    ASSERT_TRUE(DialogOpen(device, "Weather"));
  }
  void PickUnits(int option) {
    ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kUnitsRow, 3));
    ASSERT_NO_FATAL_FAILURE(TapRowAndWait(option, 2));
  }
  // Closes the message box titled `caption` with Enter.
  void Answer(const std::string& caption) {
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, caption); })) << device.Windows();
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, caption); }));
  }

  int WeatherRequests() {
    int count = 0;
    for (const auto& request : server.Requests()) count += request.target.find("location=") != std::string::npos;
    return count;
  }

  // Large weather icons of the Accuweather layout from "\Icons", a picture of its own colour per
  // condition code; `icons` are put on the page at the places `IconAt` gives.
  void PutIcons(const std::vector<COLORREF>& colours, std::uint32_t icons) {
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
    PutFile(kTheme + "Page_Desktop\\page.dat", PageFile({}));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Path", "REG_SZ", "\\Icons"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Type", "REG_DWORD", "1"));
    for (std::size_t code = 0; code < colours.size(); ++code) {
      const std::string number = (code < 10 ? "0" : "") + std::to_string(code);
      PutFile("\\Icons\\HH_WEATHER_" + number + ".png", SolidBitmap(colours[code]));
    }
    for (std::uint32_t city = 0; city < icons; ++city) {
      if (city == kScriptCity) continue;
      const POINT at = IconAt(city);
      PutFile(kTheme + "Page_Desktop\\" + std::to_string(city) + ".item", WeatherIconItem(at.x, at.y, 0, city));
    }
  }
  // Six icons a row from the top left of the page.
  static POINT IconAt(std::uint32_t city) {
    return POINT{20 + 70 * static_cast<int>(city % 6), 20 + 60 * static_cast<int>(city / 6)};
  }
  // The middle of a city's icon on the screen.
  static COLORREF IconColour(const Image& shot, std::uint32_t city) {
    const POINT at = IconAt(city);
    return shot.At(at.x + 20, kTaskBar + at.y + 20);
  }

  LocalHttpServer server;
  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  const POINT blank{400, 560};
};

// The weather lives in subkeys by position: after the middle city goes, each city left keeps its
// own weather, also after a restart, and nothing is left past the list.
TEST_F(WeatherSettingsEndToEnd, RemovedCityTakesItsWeatherAndTheOthersKeepTheirs) {
  ASSERT_NO_FATAL_FAILURE(PutCity(0, "Oslo::NOXX0029", "3", "Snow"));
  ASSERT_NO_FATAL_FAILURE(PutCity(1, "Rome::ITXX0067", "14", "Sunny"));
  ASSERT_NO_FATAL_FAILURE(PutCity(2, "Lima::PEXX0011", "22", "Fog"));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());

  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kRemoveCityRow, 3));
  ASSERT_TRUE(DialogOpen(device, "Remove a City"));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(1)));
  ASSERT_NO_FATAL_FAILURE(Done(2));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));

  const auto check = [&] {
    EXPECT_EQ(device.RegGet(kCities, "0"), "REG_SZ Oslo::NOXX0029");
    EXPECT_EQ(device.RegGet(kCities, "1"), "REG_SZ Lima::PEXX0011");
    EXPECT_FALSE(device.RegGet(kCities, "2").has_value());
    EXPECT_EQ(Current(0, "Temp"), "REG_SZ 3");
    EXPECT_EQ(Current(1, "Temp"), "REG_SZ 22");
    EXPECT_EQ(Current(1, "Text"), "REG_SZ Fog");
    EXPECT_FALSE(Current(2, "Temp").has_value());
  };
  ASSERT_TRUE(WaitFor([&] { return !device.RegGet(kCities, "2").has_value(); }));
  check();
  device.Close(shell, "MorvixDesktopWindow");
  ASSERT_NO_FATAL_FAILURE(StartShell());
  check();
  EXPECT_EQ(WeatherRequests(), 0) << "a changed list alone forces no download";
}

// Past ten cities the list loads in the text order of its value names ("0", "1", "10", "11",
// "2", ...), and each city's weather sits at its place in that order: after a removal every city
// still reads its own.
TEST_F(WeatherSettingsEndToEnd, RemovalFromTwelveCitiesKeepsEachCityItsWeatherInTextOrder) {
  const auto textOrder = [](int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::to_string(i));
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> seeded = textOrder(12);
  for (int index = 0; index < 12; ++index) {
    const int city = std::stoi(seeded[static_cast<std::size_t>(index)]);
    const std::string current = kCities + "\\" + std::to_string(index) + "\\Current";
    ASSERT_TRUE(device.RegSet(kCities, seeded[static_cast<std::size_t>(index)], "REG_SZ",
                              "C" + std::to_string(city) + "::" + std::to_string(city)));
    ASSERT_TRUE(device.RegSet(current, "Temp", "REG_SZ", std::to_string(100 + city)));
  }
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());
  // The list shows C0, C1, C10, C11, C2, ...: C1 goes.
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kRemoveCityRow, 3));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(1)));
  ASSERT_NO_FATAL_FAILURE(Done(2));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));
  ASSERT_TRUE(WaitFor([&] { return !device.RegGet(kCities, "11").has_value(); }));
  device.Close(shell, "MorvixDesktopWindow");
  ASSERT_NO_FATAL_FAILURE(StartShell());

  const std::vector<std::string> saved = textOrder(11);
  std::vector<int> cities;
  for (int index = 0; index < 11; ++index) {
    const std::optional<std::string> value = device.RegGet(kCities, saved[static_cast<std::size_t>(index)]);
    ASSERT_TRUE(value.has_value()) << saved[static_cast<std::size_t>(index)];
    const int city = std::stoi(value->substr(value->find("::") + 2));
    cities.push_back(city);
    EXPECT_EQ(Current(index, "Temp"), "REG_SZ " + std::to_string(100 + city)) << *value;
  }
  std::sort(cities.begin(), cities.end());
  EXPECT_EQ(cities, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_FALSE(Current(11, "Temp").has_value());
}

// Saved past ten cities, the list reads back in the text order of its value names ("0", "1", "10",
// "11", "2", ...), which ZEPSky numbers the weather by: after the list is saved and ZEPSky has
// fetched every city, each city's icon shows its own city's weather while the desktop still runs.
TEST_F(WeatherSettingsEndToEnd, AfterSavingTwelveCitiesEachShowsTheWeatherZEPSkyFetchedForIt) {
  const std::vector<COLORREF> colours = {
      RGB(0, 0, 0),     RGB(240, 0, 0),   RGB(0, 240, 0),   RGB(0, 0, 240),   RGB(240, 240, 0),
      RGB(240, 0, 240), RGB(0, 240, 240), RGB(120, 0, 0),   RGB(0, 120, 0),   RGB(0, 0, 120),
      RGB(120, 120, 0), RGB(120, 0, 120), RGB(0, 120, 120)};
  ASSERT_NO_FATAL_FAILURE(PutIcons(colours, 12));
  // City n ("C<n>", location "L<n>") is stored under the name "<n>" and its weather shows code n + 1.
  for (int n = 0; n < 12; ++n) {
    ASSERT_TRUE(device.RegSet(kCities, std::to_string(n), "REG_SZ", "C" + std::to_string(n) + "::L" + std::to_string(n)));
    weather_fixture::Current current;
    current.icon = n + 1;
    server.Route("/adcbin/forecastfox/weather_data.asp?metric=1&location=L" + std::to_string(n),
                 ce::net::testing::Ok(weather_fixture::Document(current, 'C')));
  }
  ASSERT_NO_FATAL_FAILURE(StartShell());
  // The desktop lists the cities as it read them: C0, C1, C10, C11, C2, ..., C9.
  std::vector<int> shown;
  for (int n = 0; n < 12; ++n) shown.push_back(n);
  std::sort(shown.begin(), shown.end(), [](int a, int b) { return std::to_string(a) < std::to_string(b); });

  // Changed units save the list by list position and fetch every city again.
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());
  ASSERT_NO_FATAL_FAILURE(PickUnits(kMetricOption));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));
  EXPECT_EQ(device.RegGet(kCities, "2"), "REG_SZ C10::L10");

  std::string wrong;
  EXPECT_TRUE(device.ScreenShows(
      [&](const Image& shot) {
        wrong.clear();
        for (std::uint32_t city = 0; city < 12; ++city) {
          if (city == kScriptCity) continue;
          const int n = shown[city];
          if (!Near(IconColour(shot, city), colours[static_cast<std::size_t>(n) + 1])) wrong += " C" + std::to_string(n);
        }
        return wrong.empty();
      },
      std::chrono::seconds(60)))
      << "showing another city's weather:" << wrong << "; " << WeatherRequests() << " fetched";
}

// A changed icon set shows on the desktop at the settings' OK, though the weather it shows has
// not changed: no city, so the picture of code 0 of the set's layout.
TEST_F(WeatherSettingsEndToEnd, ChangedIconTypeShowsOnTheDesktopAtTheSettingsOk) {
  const COLORREF red = RGB(220, 0, 0), green = RGB(0, 220, 0);
  ASSERT_NO_FATAL_FAILURE(PutIcons({green}, 1));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Type", "REG_DWORD", "0"));
  PutFile("\\Icons\\00.png", SolidBitmap(red));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(IconColour(shot, 0), red); }));

  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kLargeIconsRow, 3));
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kIconTypeRow, 4));
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kAccuweatherOption, 3));
  ASSERT_NO_FATAL_FAILURE(Done(2));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(IconColour(shot, 0), green); }));
}

// Remove and Rename with no city checked change nothing; a city renamed to nothing keeps the empty
// name; the interval is the typed text's leading number, 0 without one.
TEST_F(WeatherSettingsEndToEnd, RenameRemoveAndIntervalAreStoredAsTyped) {
  ASSERT_NO_FATAL_FAILURE(PutCity(0, "Oslo::NOXX0029", "3", "Snow"));
  ASSERT_NO_FATAL_FAILURE(PutCity(1, "Rome::ITXX0067", "14", "Sunny"));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());

  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kRemoveCityRow, 3));
  ASSERT_TRUE(DialogOpen(device, "Remove a City"));
  ASSERT_NO_FATAL_FAILURE(Done(2));
  // Nothing checked: no editor opens.
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kRenameCityRow, 3));
  ASSERT_TRUE(DialogOpen(device, "Rename a City"));
  ASSERT_NO_FATAL_FAILURE(Done(2));

  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kRenameCityRow, 3));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(1)));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(device, true, kWidth, kHeight));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Rename City") && !DialogOpen(device, "Rename a City"); }))
      << device.Windows();
  ASSERT_TRUE(device.Key("home"));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(device.Key("delete"));
  ASSERT_NO_FATAL_FAILURE(Done(2));

  std::vector<std::string> keys = {"home"};
  for (int i = 0; i < 8; ++i) keys.push_back("delete");
  for (const char* typed : {"1", "2", "a", "b"}) keys.push_back(typed);
  ASSERT_NO_FATAL_FAILURE(EditRow(device, kIntervalRow, keys, kWidth, kHeight, 2));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "Weather Update") == "REG_DWORD 12"; }))
      << *device.RegGet(kSettingsKey, "Weather Update");
  EXPECT_EQ(device.RegGet(kCities, "0"), "REG_SZ Oslo::NOXX0029");
  EXPECT_EQ(device.RegGet(kCities, "1"), "REG_SZ ::ITXX0067");
  EXPECT_FALSE(device.RegGet(kCities, "2").has_value());
  EXPECT_EQ(Current(1, "Temp"), "REG_SZ 14");

  // Text without a leading digit: 0 minutes.
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());
  keys.erase(keys.end() - 4, keys.end() - 2);
  ASSERT_NO_FATAL_FAILURE(EditRow(device, kIntervalRow, keys, kWidth, kHeight, 2));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "Weather Update") == "REG_DWORD 0"; }))
      << *device.RegGet(kSettingsKey, "Weather Update");
}

// Cities added, units and an icon set through the page: the settings' Done stores them;
// only changed units fetch the weather again.
TEST_F(WeatherSettingsEndToEnd, AddedCitiesAndChangedUnitsAreStoredAndOnlyTheUnitsFetchAgain) {
  ASSERT_NO_FATAL_FAILURE(PutCity(0, "Oslo::NOXX0029", "3", "Snow"));
  const std::string list = "[Norway]\r\nBergen=NOXX0004\r\n";
  PutFile(kCityList, Bytes(list.begin(), list.end()));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());

  for (int round = 0; round < 2; ++round) {
    ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kAddCityRow, 3));
    ASSERT_TRUE(DialogOpen(device, "Select a Country"));
    ASSERT_NO_FATAL_FAILURE(TapRowAndWait(0, 4));
    ASSERT_NO_FATAL_FAILURE(TapRowAndWait(0, 2));
  }
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kLargeIconsRow, 3));
  ASSERT_TRUE(DialogOpen(device, "Large Icon Set"));
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kIconTypeRow, 4));
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kAccuweatherOption, 3));
  ASSERT_NO_FATAL_FAILURE(Done(2));
  ASSERT_NO_FATAL_FAILURE(PickUnits(kMetricOption));
  ASSERT_NO_FATAL_FAILURE(Done(1));
  ASSERT_NO_FATAL_FAILURE(Done(0));

  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kCities, "2") == "REG_SZ Bergen::NOXX0004"; }));
  EXPECT_EQ(device.RegGet(kCities, "0"), "REG_SZ Oslo::NOXX0029");
  EXPECT_EQ(device.RegGet(kCities, "1"), "REG_SZ Bergen::NOXX0004");
  EXPECT_EQ(Current(0, "Temp"), "REG_SZ 3");
  EXPECT_EQ(device.RegGet(kSettingsKey, "Farenheit"), "REG_DWORD 0");
  EXPECT_EQ(device.RegGet(kSettingsKey, "Weather Update"), "REG_DWORD 100000");
  const Bytes weather = Framed(Concat({WireString(kProgramFolder + "SmallWeatherIconsVGA"),
                                       WireString(kProgramFolder + "SmallWeatherIconsQVGA"), WireString(""), Int32(1),
                                       Int32(0), Int32(0)}));
  EXPECT_EQ(FileBytes(kTheme + "weather.dat"), weather);
  // The changed units fetch every city in metric units.
  ASSERT_TRUE(WaitFor([&] { return WeatherRequests() == 3; })) << WeatherRequests();
  for (const auto& request : server.Requests()) {
    if (request.target.find("location=") != std::string::npos) {
      EXPECT_NE(request.target.find("metric=1"), std::string::npos) << request.target;
    }
  }

  // Changed and changed back, then unchanged: nothing more is fetched.
  for (const bool changeBack : {true, false}) {
    ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());
    if (changeBack) {
      ASSERT_NO_FATAL_FAILURE(PickUnits(0));
      ASSERT_NO_FATAL_FAILURE(PickUnits(kMetricOption));
    }
    ASSERT_NO_FATAL_FAILURE(Done(1));
    ASSERT_NO_FATAL_FAILURE(Done(0));
  }
  EXPECT_FALSE(WaitFor([&] { return WeatherRequests() > 3; }, std::chrono::seconds(3)));
}

// Files whose names start with "~" anywhere on the device: temporary files left behind.
std::vector<std::string> TemporaryFiles() {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(HostPath("\\"))) {
    if (entry.path().filename().string().starts_with("~")) found.push_back(entry.path().string());
  }
  return found;
}

TEST_F(WeatherSettingsEndToEnd, UpdateCityListReplacesTheListOnlyWithAWholeList) {
  const std::string old_list = "[Norway]\r\nBergen=NOXX0004\r\n";
  const std::string new_list = "[Peru]\r\nLima=PEXX0011\r\n[Chile]\r\nSantiago=CIXX0020\r\n";
  PutFile(kCityList, Bytes(old_list.begin(), old_list.end()));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenWeatherPage());
  const std::vector<std::string> temporary_before = TemporaryFiles();

  // No sends nothing.
  server.Route(kListPath, ce::net::testing::Ok(new_list));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kUpdateCityListRow)));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Data Warning"); }));
  // The focus goes from Yes to No.
  ASSERT_TRUE(device.Key("tab"));
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, "Data Warning"); }));
  EXPECT_TRUE(server.Requests().empty());

  const struct {
    ce::net::testing::Reply reply;
    std::string caption;
    std::string left;
  } cases[] = {
      {ce::net::testing::Status(404, "Not Found", {}, new_list), "Error", old_list},
      {ce::net::testing::WithMode(ce::net::testing::Reply::Mode::kCutShort, new_list), "Error", old_list},
      {ce::net::testing::Ok("<html>no list here</html>"), "Error", old_list},
      {ce::net::testing::Ok(new_list), "Success", new_list},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    server.Route(kListPath, c.reply);
    ASSERT_TRUE(device.Tap(kRowsX, RowY(kUpdateCityListRow)));
    ASSERT_NO_FATAL_FAILURE(Answer("Data Warning"));
    ASSERT_NO_FATAL_FAILURE(Answer(c.caption));
    EXPECT_EQ(FileBytes(kCityList), Bytes(c.left.begin(), c.left.end()));
    EXPECT_EQ(TemporaryFiles(), temporary_before);
  }
  EXPECT_EQ(server.Requests().back().target, kListPath);

  // The next "Add City" offers the new list.
  ASSERT_NO_FATAL_FAILURE(TapRowAndWait(kAddCityRow, 3));
  EXPECT_TRUE(DialogOpen(device, "Select a Country"));
}

}  // namespace
