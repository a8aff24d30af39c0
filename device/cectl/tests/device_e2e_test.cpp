// A headless device driven through the cectl program as a person would: start it, run a program,
// look at the screen, tap, list the windows, stop it.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/device/device_root.h"
#include "shell/shell_colours.h"
#include "e2e_harness.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

using namespace e2e;

constexpr COLORREF kProbeColour = RGB(255, 0, 0);
constexpr int kBand = 52;  // the task bar at 192 DPI

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path windows = ce::testing::TestDevicePath() / "fs" / "Windows";
    fs::create_directories(windows);
    InstallFile(BuildFolder() / "coredll.dll", windows / "coredll.dll");
    InstallFile(BuildFolder() / "cectl_probe", windows / "probe.exe");
    const Outcome started = Cectl({"start", "--headless", "--screen", "480x640", "--dpi", "192"});
    ASSERT_EQ(started.code, 0) << started.output;
    running_ = true;
  }
  void TearDown() override {
    if (running_) {
      EXPECT_EQ(Cectl({"stop"}).code, 0);
    }
  }
  bool running_ = false;
};

TEST_F(DeviceTest, StartedDeviceHasTheTaskBarOverTheDesktop) {
  ASSERT_EQ(Cectl({"wait-window", "HHTaskbar", "20000"}).code, 0);
  ASSERT_EQ(Cectl({"wait-window", "DesktopExplorerWindow", "20000"}).code, 0);
  const Outcome listed = Cectl({"windows"});
  ASSERT_EQ(listed.code, 0);
  const auto bar = listed.output.find("\tHHTaskbar\t");
  const auto desktop = listed.output.find("\tDesktopExplorerWindow\t");
  ASSERT_NE(bar, std::string::npos) << listed.output;
  ASSERT_NE(desktop, std::string::npos) << listed.output;
  EXPECT_LT(bar, desktop) << "z-order, topmost first";
  EXPECT_NE(listed.output.find("yes\t0,0,480,52\n"), std::string::npos) << listed.output;
  // gwes keeps the time in the registry for whoever watches it.
  const Outcome time = Cectl({"reg", "get", "HKLM\\System\\State\\DateTime", "Time"});
  EXPECT_EQ(time.code, 0);
  EXPECT_EQ(time.output.rfind("REG_BINARY ", 0), 0u) << time.output;
  EXPECT_EQ(time.output.size(), std::string("REG_BINARY \n").size() + 16);
}

TEST_F(DeviceTest, ProgramWindowShowsUnderTheTaskBarAndTakesTaps) {
  ASSERT_EQ(Cectl({"wait-window", "HHTaskbar", "20000"}).code, 0);
  const Outcome run = Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "ff0000"});
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_EQ(Cectl({"wait-window", "ProbeWindow", "20000"}).code, 0);
  ASSERT_TRUE(LogHas("probe: painted"));

  const fs::path shot = ce::testing::TestDevicePath() / "screen.png";
  const Outcome taken = Cectl({"screenshot", shot.string()});
  ASSERT_EQ(taken.code, 0) << taken.output;
  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, 480);
  ASSERT_EQ(image.height, 640);
  for (int y : {0, kBand - 1}) EXPECT_TRUE(Near(image.At(479, y), ce::shell::kTaskBarBackground)) << y;
  EXPECT_TRUE(Near(image.At(240, kBand), kProbeColour));
  EXPECT_TRUE(Near(image.At(240, 399), kProbeColour));
  EXPECT_TRUE(Near(image.At(240, 400), ce::shell::kDefaultTodayBackground));

  ASSERT_EQ(Cectl({"tap", "100", "150"}).code, 0);
  EXPECT_TRUE(LogHas("probe: down 100 98"));
  EXPECT_TRUE(LogHas("probe: up 100 98"));

  const Outcome listed = Cectl({"windows"});
  EXPECT_NE(listed.output.find("\tProbeWindow\tProbe\t" + run.output.substr(0, run.output.find('\n')) +
                               "\tyes\t0,52,480,400\n"),
            std::string::npos)
      << listed.output;

  ASSERT_EQ(Cectl({"post", "ProbeWindow", "WM_CLOSE"}).code, 0);
  EXPECT_TRUE(WaitFor([] { return Cectl({"windows"}).output.find("ProbeWindow") == std::string::npos; }));
}

TEST_F(DeviceTest, KeysReachTheWindowInFront) {
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "00ff00"}).code, 0);
  ASSERT_EQ(Cectl({"wait-window", "ProbeWindow", "20000"}).code, 0);
  ASSERT_TRUE(LogHas("probe: painted"));
  ASSERT_EQ(Cectl({"key", "enter"}).code, 0);
  EXPECT_TRUE(LogHas("probe: key 13"));
  ASSERT_EQ(Cectl({"key", "softleft", "down"}).code, 0);
  EXPECT_TRUE(LogHas("probe: key 112"));
  ASSERT_EQ(Cectl({"key", "softleft", "up"}).code, 0);
  ASSERT_EQ(Cectl({"post", "ProbeWindow", "WM_CLOSE"}).code, 0);
}

TEST_F(DeviceTest, RotatingTurnsTheScreenAndTheShellWindowsFollow) {
  ASSERT_EQ(Cectl({"wait-window", "DesktopExplorerWindow", "20000"}).code, 0);
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  EXPECT_TRUE(WaitFor([] {
    const std::string listed = Cectl({"windows"}).output;
    return listed.find("\tHHTaskbar\t\t") != std::string::npos &&
           listed.find("yes\t0,0,640,52\n") != std::string::npos &&
           listed.find("yes\t0,0,640,480\n") != std::string::npos;
  }));
  const fs::path shot = ce::testing::TestDevicePath() / "turned.png";
  ASSERT_EQ(Cectl({"screenshot", shot.string()}).code, 0);
  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_TRUE(Near(image.At(639, kBand - 1), ce::shell::kTaskBarBackground));
  EXPECT_TRUE(Near(image.At(639, kBand), ce::shell::kDefaultTodayBackground));
}

TEST_F(DeviceTest, RunWaitEndsWithTheProgramsExitCode) {
  EXPECT_EQ(Cectl({"run", "--wait", "\\Windows\\probe.exe", "exit", "42"}).code, 42);
  const Outcome missing = Cectl({"run", "\\Windows\\nothing.exe"});
  EXPECT_EQ(missing.code, 4) << missing.output;
}

TEST_F(DeviceTest, StopEndsTheDevice) {
  ASSERT_EQ(Cectl({"stop"}).code, 0);
  running_ = false;
  const Outcome after = Cectl({"windows"});
  EXPECT_EQ(after.code, 3);
  EXPECT_NE(after.output.find("no running device"), std::string::npos);
  EXPECT_FALSE(fs::exists(ce::testing::TestDevicePath() / "run" / "gwes.sock"));
  EXPECT_EQ(Cectl({"wait-window", "HHTaskbar", "100"}).code, 3);
}

TEST_F(DeviceTest, WaitingForAWindowThatNeverComesTimesOut) {
  const Outcome waited = Cectl({"wait-window", "NoSuchClass", "200"});
  EXPECT_EQ(waited.code, 5);
  EXPECT_EQ(Cectl({"post", "NoSuchClass", "WM_CLOSE"}).code, 4);
  EXPECT_EQ(Cectl({"start", "--headless"}).code, 1) << "the device runs already";
}

}  // namespace
