// The default themes on fresh devices: the package brings the six theme files, ZEPShell's first
// start installs the ones for the screen and removes the files, and the first page shows its
// clock, its row of buttons and its tabs; a button starts its program and a turned screen shows
// the landscape theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "e2e/default_theme_look.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace default_theme_look;

const std::vector<std::string> kThemeFiles = {"Default240x320.zepskin", "Default320x240.zepskin",
                                              "Default240x240.zepskin", "Default480x640.zepskin",
                                              "Default640x480.zepskin", "Default480x480.zepskin"};

std::string SzValue(const std::string& text) { return "REG_SZ " + text; }

struct Screen {
  int width;
  int height;
  int dpi;
};

class DefaultThemesTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DefaultThemesTest, FirstStartInstallsTheThemesAndShowsTheFirstPage) {
  const Screen screen = GetParam();
  const bool square = screen.width == screen.height;
  const int taskBar = (26 * screen.dpi + 48) / 96;
  // Each device of this program starts from the same folder: a fresh one has no themes yet.
  std::error_code ignored;
  fs::remove_all(HostPath(kProgramFolder + "Themes"), ignored);

  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  for (const std::string& name : kThemeFiles) EXPECT_TRUE(fs::exists(HostPath(kProgramFolder + name))) << name;
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Landscape Theme", "REG_SZ", "untouched"));

  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow", 60000));
  EXPECT_EQ(device.RegGet(kSettingsKey, "Portrait Theme"), SzValue(kProgramFolder + "Themes\\Default Portrait"));
  EXPECT_EQ(device.RegGet(kSettingsKey, "Landscape Theme"),
            SzValue(square ? "untouched" : kProgramFolder + "Themes\\Default Landscape"));
  EXPECT_TRUE(fs::is_directory(HostPath(kProgramFolder + "Themes\\Default Portrait\\Page_Home")));
  EXPECT_EQ(fs::is_directory(HostPath(kProgramFolder + "Themes\\Default Landscape\\Page_Home")), !square);
  EXPECT_TRUE(WaitFor([] {
    return std::none_of(kThemeFiles.begin(), kThemeFiles.end(),
                        [](const std::string& name) { return fs::exists(HostPath(kProgramFolder + name)); });
  }));

  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, taskBar); }))
      << "the first page with its clock, five buttons and tabs";

  const Image home = device.Screenshot();
  EXPECT_TRUE(EvenlySpread(home, taskBar));
  // "Next" walks the pages and wraps; a slide of the stylus across the page changes it too.
  const auto lastPageIs = [&](const std::string& page) {
    return WaitFor([&] { return device.RegGet(kSettingsKey, "LastPage") == SzValue(page); });
  };
  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(lastPageIs("Tools"));
  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(lastPageIs("Home"));
  const int middle = (taskBar + home.height * 3 / 4) / 2;
  ASSERT_TRUE(device.Drag(home.width * 7 / 8, middle, home.width / 8, middle));
  EXPECT_TRUE(lastPageIs("Tools"));
  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(lastPageIs("Home"));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, taskBar); }));

  // The first button is the file explorer's.
  const auto files = FirstTileCentre(device.Screenshot(), taskBar);
  ASSERT_TRUE(files.has_value());
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(files->first, files->second));
  EXPECT_TRUE(device.WaitWindow("StandIn"));
  EXPECT_TRUE(WaitFor([&] { return device.LogHasAfter("fexplore.exe: started", mark); }));
  for (const WindowInfo& window : device.WindowList()) {
    if (window.class_name == "StandIn") device.Close(CectlResult{0, std::to_string(window.pid)}, "StandIn");
  }

  if (!square) {
    // Turned, the screen shows the landscape theme: its five tiles spread over the long side.
    ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
      return shot.width > shot.height && ShowsHomePage(shot, taskBar);
    })) << "the landscape theme's first page";
    EXPECT_TRUE(EvenlySpread(device.Screenshot(), taskBar));
    Cectl({"rotate", "0"});
  }
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultThemesTest,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}, Screen{480, 480, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
