// Exploration of the first start's timing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "e2e/author_ui.h"
#include "e2e/default_theme_look.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace default_theme_look;
using Clock = std::chrono::steady_clock;

TEST(FirstStartEndToEnd, Timing) {
  std::error_code ignored;
  fs::remove_all(HostPath(kProgramFolder + "Themes"), ignored);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 192});
  ASSERT_TRUE(device.started()) << device.failure();
  const auto t0 = Clock::now();
  const auto ms = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count(); };
  const CectlResult shell = device.Run(kShell);
  int n = 0;
  while (ms() < 90000) {
    std::string classes;
    for (const WindowInfo& w : device.WindowList()) if (w.visible) classes += w.class_name + "(" + std::to_string(w.pid) + ") ";
    std::printf("%6lld %s\n", static_cast<long long>(ms()), classes.c_str());
    Cectl({"screenshot", "/tmp/defects-notes/shot" + std::to_string(n++) + ".png"});
    if (classes.find("MorvixDesktopWindow") != std::string::npos) break;
  }
  for (int i = 0; i < 8; ++i) {
    const auto before = ms();
    ASSERT_TRUE(device.Hold(240, 300));
    const bool menu = WaitFor([&] { return !author_ui::Visible(device, "ce_MenuPopup").empty(); }, std::chrono::seconds(5));
    std::printf("hold at %lld: menu %d at %lld\n", static_cast<long long>(before), menu, static_cast<long long>(ms()));
    if (menu) {
      device.Key("escape");
      break;
    }
  }
  std::printf("%s\n", device.Windows().c_str());
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
