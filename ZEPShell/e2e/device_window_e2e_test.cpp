// The device in its window on an X server of the test's own, as `./run` shows it on a desktop:
// the window's pixels, read from the X server, are the device's screen from the desktop's start
// on, through a page change and a rotation; the keyboard and the mouse at that window are the
// device's keys and stylus.
#include <gtest/gtest.h>

#include <string>

#include "own_theme.h"
#include "testing/e2e/headless_device.h"
#include "testing/xvfb/shown_window.h"
#include "testing/xvfb/x_display.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using ce::testing::xvfb::ShownWindow;
using ce::testing::xvfb::XClient;
using ce::testing::xvfb::XvfbServer;

struct Screen {
  int width;
  int height;
  int dpi;
};

// Two pages whose left soft keys lead to each other; each plays its own sound once it is in place.
void PutTheme() {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Alpha"));
  PutFile(kTheme + "Page_Alpha\\page.dat", PageFile({.softKeys = true}));
  PutFile(kTheme + "Page_Alpha\\0.item", ButtonFile(40, 60));
  PutScript(kTheme + "Page_Alpha\\EnterPage.script", "PlaySound:[Path2]\\alpha.wav\r\n");
  PutScript(kTheme + "Page_Alpha\\left.script", "Page:Beta,2\r\n");
  PutFile(kTheme + "Page_Beta\\page.dat", PageFile({.softKeys = true}));
  PutFile(kTheme + "Page_Beta\\0.item", ButtonFile(150, 180));
  PutScript(kTheme + "Page_Beta\\EnterPage.script", "PlaySound:[Path2]\\beta.wav\r\n");
  PutScript(kTheme + "Page_Beta\\left.script", "Page:Alpha,2\r\n");
  PutFile(kTheme + "alpha.wav", SilentWave());
  PutFile(kTheme + "beta.wav", SilentWave());
}

// Where the window first differs from the device's own screenshot; empty when it shows it.
std::string WindowDifference(HeadlessDevice& device, XClient& x, ShownWindow& window) {
  const Image screen = device.Screenshot();
  const auto shown = x.Capture(*window.Now());
  if (screen.Empty() || !shown) return "no picture";
  const auto sampled = shown->SampledTo(screen.width, screen.height);
  for (int y = 0; y < screen.height; ++y) {
    for (int x_at = 0; x_at < screen.width; ++x_at) {
      const COLORREF c = screen.At(x_at, y);
      const std::uint32_t rgb = static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
      if (!ce::testing::xvfb::SameScreenColour(sampled.At(x_at, y), rgb))
        return "(" + std::to_string(x_at) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

bool WindowShowsScreen(HeadlessDevice& device, XClient& x, ShownWindow& window, std::string& difference) {
  return WaitFor([&] { return (difference = WindowDifference(device, x, window)).empty(); });
}

class DeviceWindowEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(DeviceWindowEndToEnd, WindowShowsTheScreenAndTakesKeysAndThePointer) {
  const Screen& s = GetParam();
  const auto xvfb = XvfbServer::Start();
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi, .window = true});
  ASSERT_TRUE(device.started()) << device.failure();
  EXPECT_NE(DeviceLog().find("started in window mode"), std::string::npos);
  RemoveDefaultThemeFiles();
  PutTheme();
  const auto x = XClient::Connect(xvfb->display());
  ASSERT_NE(x, nullptr);
  ShownWindow window(*x, "Morvix device");
  ASSERT_TRUE(WaitFor([&] { return window.Now().has_value(); }));

  std::string difference;
  EXPECT_TRUE(WindowShowsScreen(device, *x, window, difference)) << "the task bar alone: " << difference;
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));
  EXPECT_TRUE(WindowShowsScreen(device, *x, window, difference)) << "the desktop: " << difference;

  // F1 at the window is the left soft key: Beta comes, and the window shows it.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(x->Key(*window.Now(), "F1"));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "beta.wav", mark));
  EXPECT_TRUE(WindowShowsScreen(device, *x, window, difference)) << "the page changed: " << difference;

  // A click on the left soft key, where the window shows it, is a tap there: back to Alpha.
  const auto picture = x->Capture(*window.Now());
  ASSERT_TRUE(picture.has_value());
  const int softKeyBar = 26 * s.dpi / 96;
  mark = device.LogMark();
  ASSERT_TRUE(x->Click(*window.Now(), picture->width / 4, (s.height - softKeyBar / 2) * picture->height / s.height));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "alpha.wav", mark));
  EXPECT_TRUE(WindowShowsScreen(device, *x, window, difference)) << "tapped back: " << difference;

  // The screen turns, and the window with it.
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  EXPECT_TRUE(WaitFor([&] {
    const auto turned = x->Capture(*window.Now());
    return turned && turned->width > turned->height && (difference = WindowDifference(device, *x, window)).empty();
  })) << "turned: " << difference;
  ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
  EXPECT_TRUE(WaitFor([&] {
    const auto upright = x->Capture(*window.Now());
    return upright && upright->width < upright->height &&
           (difference = WindowDifference(device, *x, window)).empty();
  })) << "upright again: " << difference;
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Densities, DeviceWindowEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
