// The device server as a whole: idle costs no CPU, and window mode shows the screen (under Xvfb)
// and paces presented frames. The Xvfb test makes this program's own windows, so it must be the
// first of the program to make a window call after its gwes started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "client_process.h"
#include "gwes/remote/control_protocol.h"
#include "windows.h"
#include "png_pixels.h"
#include "testing/gwes_process.h"
#include "testing/temp_device.h"
#include "testing/xvfb/shown_window.h"
#include "testing/xvfb/x_display.h"

namespace {

using ce::gwes::control::ControlClient;
using ce::gwes::testing::ClientProcess;
using Clock = std::chrono::steady_clock;

// utime + stime of a process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

TEST(GwesEndToEnd, IdleDeviceWithOneWindowUsesNoCpu) {
  const auto gwes = ce::testing::GwesProcess::Start(ce::testing::TestDevicePath());
  ASSERT_NE(gwes, nullptr);
  ClientProcess idle("GwesIdle", 0, 0, 200, 200, "00ffff");
  ASSERT_TRUE(idle.ready());
  const auto control = ControlClient::Connect(ce::testing::TestDevicePath());
  ASSERT_NE(control, nullptr);
  // Settled: the window's first paint is on the screen.
  ASSERT_TRUE(control->FrameCount());
  const pid_t server = gwes->pid();
  const long before = CpuTicks(server) + CpuTicks(idle.pid());
  std::this_thread::sleep_for(std::chrono::seconds(5));  // the measured span itself, not a wait
  const long after = CpuTicks(server) + CpuTicks(idle.pid());
  EXPECT_LE(after - before, 2);
}

// The device window's pixels, read from the X server at the screen's size, equal the device's
// own screenshot; empty when they do, else where they first differ.
std::string WindowDiffersFromScreen(ce::testing::xvfb::XClient& x, unsigned long window, ControlClient& control) {
  const auto shot = ce::testing::TestDevicePath() / "window-mode.png";
  const auto screen = control.Screenshot(shot) ? ce::gwes::testing::ReadPng(shot) : std::nullopt;
  const auto shown = x.Capture(window);
  if (!screen || !shown) return "no picture";
  const auto sampled = shown->SampledTo(screen->width, screen->height);
  for (int y = 0; y < screen->height; ++y)
    for (int x_at = 0; x_at < screen->width; ++x_at)
      if (!ce::testing::xvfb::SameScreenColour(sampled.At(x_at, y), screen->At(x_at, y)))
        return "(" + std::to_string(x_at) + ", " + std::to_string(y) + ")";
  return "";
}

bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(GwesEndToEnd, WindowModeShowsTheScreenUnderXvfb) {
  const auto xvfb = ce::testing::xvfb::XvfbServer::Start();
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  ce::testing::GwesProcess::Options options;
  options.headless = false;
  options.paced = true;
  const auto gwes = ce::testing::GwesProcess::Start(ce::testing::TestDevicePath(), options);
  ASSERT_NE(gwes, nullptr);
  std::ifstream log(ce::testing::TestDevicePath() / "run" / "device.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("started in window mode"), std::string::npos) << text;
  const auto x = ce::testing::xvfb::XClient::Connect(xvfb->display());
  ASSERT_NE(x, nullptr);
  ce::testing::xvfb::ShownWindow window(*x, "Morvix device");
  ASSERT_TRUE(WaitUntil([&] { return window.Now().has_value(); }));
  const auto shownWindow = [&] { return *window.Now(); };
  const auto control = ControlClient::Connect(ce::testing::TestDevicePath());
  ASSERT_NE(control, nullptr);

  // From the first frame on: the task bar the server drew before its window opened.
  std::string difference;
  EXPECT_TRUE(WaitUntil([&] { return (difference = WindowDiffersFromScreen(*x, shownWindow(), *control)).empty(); }))
      << difference;
  // And every change after it.
  ClientProcess shown("GwesShown", 10, 70, 50, 50, "ff00ff");  // below the task bar
  ASSERT_TRUE(shown.ready());
  EXPECT_TRUE(WaitUntil([&] {
    const auto picture = x->Capture(shownWindow());
    return picture && picture->SampledTo(480, 640).At(30, 90) == 0xFF00FF;
  }));
  EXPECT_TRUE(WaitUntil([&] { return (difference = WindowDiffersFromScreen(*x, shownWindow(), *control)).empty(); }))
      << difference;
  EXPECT_GT(control->FrameCount().value_or(0), 0u);

  // Full frames from the window in front, presented through the display kit, are paced to 60 a
  // second.
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = u"GwesPaced";
  ASSERT_TRUE(RegisterClass(&wc));
  const HWND hwnd = CreateWindowEx(0, u"GwesPaced", u"", WS_POPUP, 0, 0, 480, 640, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  ASSERT_TRUE(SetForegroundWindow(hwnd));
  DisplayParams params{0, 0, DISPLAY_ORIENTATION_0, DISPLAY_SWAP_DISCARD};
  DisplayDevicePtr display(DisplayCreate(hwnd, &params));
  ASSERT_NE(display, nullptr);
  const auto frames = control->FrameCount().value_or(0);
  constexpr int kFrames = 13;
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
    ASSERT_TRUE(DisplayPresent(display.get()));
  }
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(16 * (kFrames - 1)));
  EXPECT_GE(control->FrameCount().value_or(0), frames + kFrames);
  display.reset();
  DestroyWindow(hwnd);

  // The screen turns: so does the window, and it shows the turned screen.
  ASSERT_TRUE(control->Rotate(DMDO_90));
  EXPECT_TRUE(WaitUntil([&] {
    const auto picture = x->Capture(shownWindow());
    return picture && picture->width > picture->height &&
           (difference = WindowDiffersFromScreen(*x, shownWindow(), *control)).empty();
  })) << difference;
  EXPECT_TRUE(control->Stop());
  EXPECT_EQ(gwes->Wait(), 0);
}

}  // namespace
