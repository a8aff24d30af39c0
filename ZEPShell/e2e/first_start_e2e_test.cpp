// The desktop answers as soon as its first start has installed the default themes, paced as a
// person's device is: a hold on the page opens the page menu, the page is drawn again where the
// menu was, and the "Next" soft key shows the next page, at both densities.
#include <gtest/gtest.h>

#include <chrono>

#include "e2e/author_ui.h"
#include "e2e/default_theme_look.h"
#include "e2e/first_start.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace default_theme_look;
using namespace first_start;

constexpr std::size_t kToolsButtons = 4;
constexpr std::chrono::seconds kAnswer{10};

class FirstStartEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(FirstStartEndToEnd, TheDesktopAnswersRightAfterItInstalledTheThemes) {
  const Screen screen = GetParam();
  const int taskBar = screen.TaskBar();
  ForgetThemes();

  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi, .paced = true});
  ASSERT_TRUE(device.started()) << device.failure();
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow", 60000));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, taskBar); }));
  const Image home = device.Screenshot();
  const TileRow row = FindTileRow(home, taskBar, home.height * 3 / 4);
  ASSERT_EQ(row.spans.size(), static_cast<std::size_t>(kHomeButtons));

  // Between the first two tiles: the page itself. (The screen's centre lies in the rectangle of
  // the middle button, widened for its label, which takes the hold and, beside its picture, runs
  // nothing.)
  const POINT hold{(row.spans[0].second + row.spans[1].first) / 2, (row.top + row.bottom) / 2};
  ASSERT_TRUE(device.Hold(hold.x, hold.y));
  EXPECT_TRUE(WaitFor([&] { return author_ui::Visible(device, "ce_MenuPopup").size() == 1; }, kAnswer))
      << "the page menu after a hold";
  ASSERT_TRUE(device.Key("escape"));
  EXPECT_TRUE(WaitFor([&] { return author_ui::Visible(device, "ce_MenuPopup").empty(); }, kAnswer));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, taskBar); }, kAnswer))
      << "the page drawn again where the menu was";

  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(device.ScreenShows(
      [&](const Image& shot) { return FindTileRow(shot, taskBar, shot.height * 3 / 4).spans.size() == kToolsButtons; },
      kAnswer))
      << "the second page after \"Next\"";
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Densities, FirstStartEndToEnd, kBothDensities, ScreenName);

}  // namespace
