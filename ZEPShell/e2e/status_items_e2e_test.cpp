#include <gtest/gtest.h>

#include <string>

#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

const std::string kPage = kTheme + "Page_Home\\";
const std::string kEmailKey = "HKLM\\System\\State\\Messages\\TotalEmail\\Unread";
const std::string kHardwareKey = "HKLM\\System\\State\\Hardware";

constexpr COLORREF kBadge = RGB(0, 0, 200);
constexpr COLORREF kOff = RGB(200, 0, 0);
constexpr COLORREF kOn = RGB(0, 200, 0);
constexpr int kTaskBar = 26;

constexpr POINT kNotifier{20, 40};
constexpr POINT kStatus{100, 40};

// An unread-mail notifier over the theme's badge, hidden while nothing is unread, its count in
// white Tahoma 10.
Bytes NotifierItem() {
  const Bytes payload = Concat({
      Int32(kNotifier.x), Int32(kNotifier.y), Int32(kNotifier.x), Int32(kNotifier.y), Int32(0),
      Int32(0), WireString("[Path]\\badge.bmp"), FontBytes(10, 0xFFFFFF), Int32(1),
      Int32(0), Int32(0), Int32(0), WireString(""), WireString(""),
  });
  return Concat({Int32(7), Framed(payload)});
}

// A WiFi status icon: red while the radio is off, green while it is on.
Bytes StatusItem() {
  const Bytes payload = Concat({
      Int32(kStatus.x), Int32(kStatus.y), Int32(kStatus.x), Int32(kStatus.y), Int32(0),
      Int32(6), WireString("[Path]\\off.bmp"), WireString("[Path]\\on.bmp"), WireString(""),
  });
  return Concat({Int32(11), Framed(payload)});
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

class StatusItemsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
    PutFile(kPage + "page.dat", PageFile({}));
    PutFile(kTheme + "badge.bmp", SolidBitmap(kBadge));
    PutFile(kTheme + "off.bmp", SolidBitmap(kOff));
    PutFile(kTheme + "on.bmp", SolidBitmap(kOn));
    for (const char* sound : {"shown.wav", "hidden.wav"}) PutFile(kTheme + sound, SilentWave());
    PutFile(kPage + "0.item", NotifierItem());
    PutScript(kPage + "0.script",
              "Event:OnShow\r\nPlaySound:[Path2]\\shown.wav\r\nEvent:OnHide\r\nPlaySound:[Path2]\\hidden.wav\r\n");
    PutFile(kPage + "1.item", StatusItem());
    ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "0"));
    ASSERT_TRUE(device.RegSet(kHardwareKey, "WiFi", "REG_DWORD", "0"));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  std::size_t Played(const std::string& sound) { return Occurrences(DeviceLog(), "play " + kTheme + sound); }

  static POINT Screen(POINT at, int dx, int dy) { return POINT{at.x + dx, at.y + kTaskBar + dy}; }

  // The pixels of the count inside the badge: white, or blended from white into the badge.
  static int CountPixels(const Image& shot) {
    int lit = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) lit += GetRValue(shot.At(Screen(kNotifier, x, y))) > 100 ? 1 : 0;
    return lit;
  }

  HeadlessDevice device{{.width = 480, .height = 640, .dpi = 96}};
  CectlResult shell;
};

TEST_F(StatusItemsEndToEnd, NotifierAndStatusIconFollowTheDevice) {
  shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // Nothing unread: hidden from the load on, "OnHide" run once the theme is up; the radio off.
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(Screen(kStatus, 20, 20)), kOff); }));
  EXPECT_FALSE(Near(device.Screenshot().At(Screen(kNotifier, 2, 2)), kBadge));
  ASSERT_TRUE(device.ScreenShows([&](const Image&) { return Played("hidden.wav") == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(Played("shown.wav"), 0u);

  // Three unread: the badge shows with its count in white, and "OnShow" runs once.
  ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "3"));
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) {
    return Near(shot.At(Screen(kNotifier, 2, 2)), kBadge) && CountPixels(shot) > 5;
  }));
  ASSERT_TRUE(device.ScreenShows([&](const Image&) { return Played("shown.wav") == 1; }, std::chrono::seconds(10)));

  // The count changes: the same state, no script.
  const Image three = device.Screenshot();
  ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "8"));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (shot.At(Screen(kNotifier, x, y)) != three.At(Screen(kNotifier, x, y))) return true;
    return false;
  }));

  // Read again, nothing unread: hidden, "OnHide" a second time, "OnShow" still once.
  ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "0"));
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return !Near(shot.At(Screen(kNotifier, 2, 2)), kBadge); }));
  ASSERT_TRUE(device.ScreenShows([&](const Image&) { return Played("hidden.wav") == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(Played("shown.wav"), 1u);

  // The radio powered: the status icon turns to its on picture, and back.
  ASSERT_TRUE(device.RegSet(kHardwareKey, "WiFi", "REG_DWORD", "3"));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(Screen(kStatus, 20, 20)), kOn); }));
  ASSERT_TRUE(device.RegSet(kHardwareKey, "WiFi", "REG_DWORD", "1"));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(Screen(kStatus, 20, 20)), kOff); }));
}

// Two cities whose forecast days were downloaded for today (day 46373, 17 December 2026) and
// tomorrow, and never a current report: now shows today's forecast.
TEST(WeatherIconEndToEnd, IconsShowTheirCitysCodeForNowAndForecastDays) {
  constexpr COLORREF kRed = RGB(200, 0, 0), kGreen = RGB(0, 200, 0), kBlue = RGB(0, 0, 200), kYellow = RGB(200, 200, 0);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(kDeviceOnUtc);
  ASSERT_TRUE(SetDeviceClock("2026-12-17T10:00:05Z"));
  RemoveDefaultThemeFiles();
  const std::string cities = kSettingsKey + "\\Cities";
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Path", "REG_SZ", "\\Icons"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Type", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(cities, "0", "REG_SZ", "Home::HOM"));
  ASSERT_TRUE(device.RegSet(cities, "1", "REG_SZ", "Away::AWY"));
  const auto day = [&](int city, int index, const char* code, int dayNumber) {
    const std::string key = cities + "\\" + std::to_string(city) + "\\Day" + std::to_string(index);
    return device.RegSet(key, "Code", "REG_SZ", code) && device.RegSet(key, "DayTime", "REG_SZ", std::to_string(dayNumber));
  };
  ASSERT_TRUE(day(0, 0, "12", 46373));
  ASSERT_TRUE(day(0, 1, "13", 46374));
  ASSERT_TRUE(day(1, 0, "21", 46373));
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kPage + "page.dat", PageFile({}));
  for (const auto& [code, colour] : {std::pair{12, kRed}, {13, kGreen}, {21, kBlue}, {30, kYellow}})
    PutFile("\\Icons\\HH_WEATHER_" + std::to_string(code) + ".png", SolidBitmap(colour));
  PutFile(kPage + "0.item", WeatherIconItem(20, 40, 0, 0));
  PutFile(kPage + "1.item", WeatherIconItem(80, 40, 2, 0));
  PutFile(kPage + "2.item", WeatherIconItem(140, 40, 0, 1));
  // The visiting city has no second day: code 0, whose picture the set lacks.
  PutFile(kPage + "3.item", WeatherIconItem(200, 40, 2, 1));

  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const auto at = [](const Image& shot, int left) { return shot.At(left + 20, kTaskBar + 40 + 20); };
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(at(shot, 20), kRed) && Near(at(shot, 80), kGreen) && Near(at(shot, 140), kBlue);
  }));
  const COLORREF missing = at(device.Screenshot(), 200);
  for (const COLORREF colour : {kRed, kGreen, kBlue, kYellow}) EXPECT_FALSE(Near(missing, colour));

  // A new download: the home city's today changes, and its icon with it.
  ASSERT_TRUE(day(0, 0, "30", 46373));
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_Weather_Finish", "0", "0"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(at(shot, 20), kYellow) && Near(at(shot, 80), kGreen) && Near(at(shot, 140), kBlue);
  }));
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
