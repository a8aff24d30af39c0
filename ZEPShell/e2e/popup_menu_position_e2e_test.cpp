// A hold on the desktop opens the page menu where the stylus is, at both densities: the menu's
// top-left corner on the screen is the hold point, not a point shifted by the task bar's band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

struct Screen {
  int width;
  int height;
  int dpi;
};

class PopupMenuPositionEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(PopupMenuPositionEndToEnd, ThePageMenuOpensAtTheHoldPoint) {
  const Screen screen = GetParam();
  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  fs::create_directories(HostPath(kTheme + "Page_Desktop"));
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // Well inside the page, so that the menu fits below and right of the point.
  const POINT hold{screen.width / 4, screen.height / 4};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(hold), RGB(0, 0, 0)); }));

  ASSERT_NO_FATAL_FAILURE(author_ui::HoldForMenu(device, hold));
  std::vector<WindowInfo> menus;
  ASSERT_TRUE(WaitFor([&] { return (menus = author_ui::Visible(device, "ce_MenuPopup")).size() == 1; }));
  EXPECT_EQ(menus[0].rect.left, hold.x);
  EXPECT_EQ(menus[0].rect.top, hold.y);
  ASSERT_TRUE(device.Key("escape"));
  EXPECT_TRUE(WaitFor([&] { return author_ui::Visible(device, "ce_MenuPopup").empty(); }));
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Densities, PopupMenuPositionEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
