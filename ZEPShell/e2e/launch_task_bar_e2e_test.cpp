// A program launched from the desktop through the launch zoom keeps the task bar over it, and a
// program closed at once gives the desktop back with its bar at once, at both densities.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using Clock = std::chrono::steady_clock;

struct Screen {
  int width;
  int height;
  int dpi;
};

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kZoomColour = 0xFFFFFF;

// A shortcut to the program with its own picture, launched through a white zoom.
Bytes ZoomingShortcut(int left, int top, const std::string& target, const std::string& picture) {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left), Int32(top), Int32(0), WireString(target),
                                WireString(""), WireString(picture), WireString(""), Int32(3), Byte(0), Byte(0), Byte(0),
                                Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"), Byte(0), Byte(1),
                                Int32(kZoomColour), Byte(1)});
  return Concat({Int32(2), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

bool TaskBarShown(HeadlessDevice& device) {
  for (const WindowInfo& w : device.WindowList())
    if (w.class_name == "HHTaskbar") return w.visible;
  return false;
}

bool Listed(HeadlessDevice& device, const std::string& window_class) {
  for (const WindowInfo& w : device.WindowList())
    if (w.class_name == window_class && w.visible) return true;
  return false;
}

class LaunchTaskBarEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(LaunchTaskBarEndToEnd, TheBarStaysOverALaunchedProgramAndTheDesktopComesBackAtOnceAfterAQuickClose) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int top = (26 * s.dpi + 48) / 96;
  const std::string page = kTheme + "Page_Home\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(page + "page.dat", PageFile({}));
  PutFile(kTheme + "blue.bmp", SolidBitmap(kBlue));
  PutFile(page + "0.item", ZoomingShortcut(10, 10, "\\Windows\\fexplore.exe", kTheme + "blue.bmp"));
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const auto desktopShows = [&](const Image& shot) { return Near(shot.At(12, top + 12), kBlue); };
  ASSERT_TRUE(device.ScreenShows(desktopShows));
  ASSERT_TRUE(TaskBarShown(device));
  // A point of the bar's band below its title's letters.
  const POINT band{top + 4, top - 2};
  const COLORREF barColour = device.Screenshot().At(band);
  ASSERT_FALSE(Near(barColour, kZoomColour));

  // Launched: the program in front, its bar above it once the zoom is over.
  ASSERT_TRUE(device.Tap(20, top + 20));
  ASSERT_TRUE(device.WaitWindow("StandIn"));
  ASSERT_TRUE(WaitFor([&] { return !Listed(device, "ZEP_Zoom"); }, std::chrono::seconds(10)));
  EXPECT_TRUE(WaitFor([&] { return TaskBarShown(device); }, std::chrono::seconds(3)))
      << "the zoom's full-screen request outlived it";
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(band), barColour); }))
      << "the bar's band is drawn";
  for (const WindowInfo& w : device.WindowList())
    if (w.class_name == "StandIn") device.Close(CectlResult{0, std::to_string(w.pid)}, "StandIn");
  ASSERT_TRUE(device.ScreenShows(desktopShows));

  // Launched and closed as soon as it shows: the zoom behind it gives way to the desktop at once,
  // well before its own three seconds are over.
  ASSERT_TRUE(device.Tap(20, top + 20));
  ASSERT_TRUE(WaitFor([&] { return Listed(device, "ZEP_Zoom"); }, std::chrono::seconds(10)));
  const auto zoomed = Clock::now();
  ASSERT_TRUE(device.WaitWindow("StandIn"));
  for (const WindowInfo& w : device.WindowList())
    if (w.class_name == "StandIn") device.Close(CectlResult{0, std::to_string(w.pid)}, "StandIn");
  const auto closed = Clock::now();
  ASSERT_TRUE(device.ScreenShows(desktopShows, std::chrono::seconds(10)));
  const auto back = Clock::now();
  EXPECT_TRUE(TaskBarShown(device));
  EXPECT_TRUE(Near(device.Screenshot().At(band), barColour));
  // On a machine slow enough that the program took most of the zoom's life to start, the zoom's
  // own timer could have closed it: only a quick close tells the two apart.
  if (closed - zoomed < std::chrono::milliseconds(1500)) {
    EXPECT_LT(back - zoomed, std::chrono::milliseconds(2800)) << "the zoom covered the desktop until its timer";
  }
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Densities, LaunchTaskBarEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
