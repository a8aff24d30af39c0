#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

std::uint64_t Frames() {
  const CectlResult result = Cectl({"frames"});
  return result.code == 0 ? std::stoull(result.output) : 0;
}

struct Screen {
  int width;
  int height;
  int dpi;
};


bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }

// Home has a black wallpaper, the dock "Bar" at its top holding one button, and soft keys whose
// scripts hide the dock and toggle it sliding up. Each script plays a sound once it has run.
void PutTheme(int dockHeight) {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({.softKeys = true}));
  PutFile(kTheme + "Page_Home\\0.item", DockFile("Bar", dockHeight));
  PutScript(kTheme + "Page_Home\\0.script", "PlaySound:[Path2]\\dock.wav\r\n");
  PutFile(kTheme + "Page_Home\\Dock_Bar\\0.item", ButtonFile(4, 4));
  PutScript(kTheme + "Page_Home\\Dock_Bar\\0.script", "PlaySound:[Path2]\\child.wav\r\n");
  PutScript(kTheme + "Page_Home\\left.script", "HideDock:Bar,0,0\r\nPlaySound:[Path2]\\done.wav\r\n");
  PutScript(kTheme + "Page_Home\\right.script", "ToggleDock:Bar,4,5\r\nPlaySound:[Path2]\\done.wav\r\n");
  for (const char* sound : {"dock.wav", "child.wav", "done.wav"}) PutFile(kTheme + sound, SilentWave());
}

class DocksEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(DocksEndToEnd, ScriptsAndTheCommandLineShowAndHideADockWhoseChildAndBackgroundTakeTaps) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int taskBar = 26 * s.dpi / 96;
  const int dockHeight = 40 * s.dpi / 96;
  PutTheme(dockHeight);
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));

  // The dock spans the screen under the task bar; the button's grey lies on it.
  const int bandY = taskBar + dockHeight - 3;
  const auto dockShown = [&](const Image& shot) {
    return IsRed(shot.At(s.width - 3, bandY)) && IsRed(shot.At(s.width / 2, bandY)) && !IsRed(shot.At(8, taskBar + 8));
  };
  const auto dockHidden = [&](const Image& shot) { return !IsRed(shot.At(s.width - 3, bandY)) && !IsRed(shot.At(s.width / 2, bandY)); };
  ASSERT_TRUE(device.ScreenShows(dockShown));

  // A tap on the child runs the child's script; a tap on the background the dock's own.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(10, taskBar + 10));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "child.wav", mark));
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(s.width - 10, bandY));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "dock.wav", mark));

  // Hidden by script without animation: the frames are the repaint alone.
  mark = device.LogMark();
  std::uint64_t before = Frames();
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(device.LogHasAfter("play " + kTheme + "done.wav", mark));
  ASSERT_TRUE(device.ScreenShows(dockHidden));
  EXPECT_LE(Frames() - before, 3u);

  // Toggled by script, sliding up: several frames, and the dock is back.
  mark = device.LogMark();
  before = Frames();
  ASSERT_TRUE(device.Key("f2"));
  ASSERT_TRUE(device.LogHasAfter("play " + kTheme + "done.wav", mark));
  ASSERT_TRUE(device.ScreenShows(dockShown));
  EXPECT_GE(Frames() - before, 4u);

  // Hidden from the command line, fading: the running desktop takes the request.
  before = Frames();
  device.Run(kShell, {"--hide-dock=Bar:fast:fade"});
  ASSERT_TRUE(device.ScreenShows(dockHidden));
  EXPECT_GE(Frames() - before, 4u);
  // A tap where the hidden dock was reaches no script of it.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(10, taskBar + 10));
  ASSERT_TRUE(device.Tap(s.width - 10, bandY));
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(device.LogHasAfter("play " + kTheme + "done.wav", mark));
  // The soft key's script ran after the taps were handled: what they ran is in the log by now.
  const std::string log = DeviceLog().substr(mark);
  EXPECT_EQ(log.find("play " + kTheme + "child.wav"), std::string::npos);
  EXPECT_EQ(log.find("play " + kTheme + "dock.wav"), std::string::npos);

  device.Run(kShell, {"--show-dock=Bar"});
  ASSERT_TRUE(device.ScreenShows(dockShown));
}

INSTANTIATE_TEST_SUITE_P(Screens, DocksEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

}  // namespace
