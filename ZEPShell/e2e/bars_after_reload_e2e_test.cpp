// The bars around the desktop after the theme is read again and after the screen turns, as a
// person sees them on the default theme: the page tab bar is drawn at once, and the task bar keeps
// the desktop's title, at both densities.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/default_theme_look.h"
#include "e2e/first_start.h"
#include "e2e/theme_files.h"
#include "shell/taskbar/task_bar_layout.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace default_theme_look;
using namespace first_start;

// Letters in the title's part of the task bar: light pixels on the bar's dark blue.
bool ShowsTitle(const Image& shot, int bar) {
  const RECT title = ce::shell::LayOutTaskBar(shot.width, bar).title;
  int light = 0;
  for (int y = title.top; y < title.bottom; ++y) {
    for (int x = title.left; x < title.right; ++x) light += IsWhite(shot.At(x, y)) ? 1 : 0;
  }
  return light > bar;
}

// Both bars as the desktop shows them with its first page: the title above, the first tab selected
// in the tab bar below.
bool ShowsBothBars(const Image& shot, int bar) {
  return !shot.Empty() && ShowsTitle(shot, bar) && ShowsFirstTabSelected(shot, shot.height * 3 / 4);
}

class BarsAfterReloadEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(BarsAfterReloadEndToEnd, TabBarAndTitleAreDrawnAtOnceAfterAReloadAndARotation) {
  const Screen screen = GetParam();
  const int bar = screen.TaskBar();
  // A fresh device: the first start installs the default theme.
  ForgetThemes();
  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow", 60000));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, bar); }));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsBothBars(shot, bar); }));

  // The theme read again, as ZEPSkins asks after "Apply": nothing else happens on the screen.
  std::size_t mark = device.LogMark();
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);
  ASSERT_TRUE(WaitFor([&] { return device.LogHasAfter("Reloading the theme", mark); }));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsBothBars(shot, bar); },
                                 std::chrono::seconds(10)))
      << "the bars after a reload";

  // Turned and turned back.
  mark = device.LogMark();
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  EXPECT_TRUE(device.ScreenShows(
      [&](const Image& shot) { return shot.width == screen.height && ShowsBothBars(shot, bar); },
      std::chrono::seconds(10)))
      << "the bars after turning";
  ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
  EXPECT_TRUE(device.ScreenShows(
      [&](const Image& shot) { return shot.width == screen.width && ShowsBothBars(shot, bar); },
      std::chrono::seconds(10)))
      << "the bars after turning back";
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Densities, BarsAfterReloadEndToEnd, kBothDensities, ScreenName);

}  // namespace
