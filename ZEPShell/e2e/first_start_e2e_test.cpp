// The desktop answers as soon as its first start has installed the default themes, paced as a
// person's device is: a hold on the page opens the page menu, the page is drawn again where the
// menu was, and the "Next" soft key shows the next page, at both densities. In the device's window
// on an X server, the first hold of the mouse on the page opens the menu there too.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/default_theme_look.h"
#include "e2e/first_start.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"
#include "testing/xvfb/shown_window.h"
#include "testing/xvfb/x_display.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace default_theme_look;
using namespace first_start;

constexpr std::size_t kToolsButtons = 4;
constexpr std::chrono::seconds kAnswer{10};
// As long as a person holds the stylus for a menu, as "cectl hold" holds it.
constexpr std::chrono::milliseconds kHold{1000};

// What the window shows, at the screen's size.
Image WindowImage(ce::testing::xvfb::XClient& x, ce::testing::xvfb::ShownWindow& window, int width, int height) {
  const auto now = window.Now();
  const auto shown = now ? x.Capture(*now) : std::nullopt;
  if (!shown) return {};
  const auto sampled = shown->SampledTo(width, height);
  Image image{width, height, {}};
  image.rgb.reserve(sampled.pixels.size() * 3);
  for (const std::uint32_t pixel : sampled.pixels) {
    image.rgb.push_back(static_cast<unsigned char>(pixel >> 16));
    image.rgb.push_back(static_cast<unsigned char>(pixel >> 8));
    image.rgb.push_back(static_cast<unsigned char>(pixel));
  }
  return image;
}

// The point of the page between the first two tiles of the home row. (The screen's centre lies
// in the rectangle of the middle button, widened for its label, which takes the hold and, beside
// its picture, runs nothing.)
POINT BetweenFirstTiles(const Image& home, int taskBar) {
  const TileRow row = FindTileRow(home, taskBar, home.height * 3 / 4);
  if (row.spans.size() != static_cast<std::size_t>(kHomeButtons)) return POINT{-1, -1};
  return POINT{(row.spans[0].second + row.spans[1].first) / 2, (row.top + row.bottom) / 2};
}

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
  const POINT hold = BetweenFirstTiles(device.Screenshot(), taskBar);
  ASSERT_GE(hold.x, 0);
  ASSERT_TRUE(device.Hold(hold.x, hold.y, static_cast<int>(kHold.count())));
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

// The mouse pressed at a point of the screen where the window shows it, held, and let go, as a
// person holds the stylus.
void HoldAtWindow(ce::testing::xvfb::XClient& x, ce::testing::xvfb::ShownWindow& window, const Screen& screen,
                  POINT at) {
  const auto picture = x.Capture(*window.Now());
  ASSERT_TRUE(picture.has_value());
  ASSERT_TRUE(x.MovePointer(*window.Now(), at.x * picture->width / screen.width, at.y * picture->height / screen.height));
  ASSERT_TRUE(x.Button(true));
  std::this_thread::sleep_for(kHold);
  ASSERT_TRUE(x.Button(false));
}

// The page menu opens and the window shows it over the page as `home` showed it.
void ExpectPageMenuInWindow(HeadlessDevice& device, ce::testing::xvfb::XClient& x,
                            ce::testing::xvfb::ShownWindow& window, const Screen& screen, const Image& home) {
  std::vector<WindowInfo> menus;
  ASSERT_TRUE(WaitFor([&] { return (menus = author_ui::Visible(device, "ce_MenuPopup")).size() == 1; }, kAnswer))
      << "the page menu";
  const POINT inside = Centre(menus.front().rect);
  EXPECT_TRUE(WaitFor([&] {
    const Image shown = WindowImage(x, window, screen.width, screen.height);
    return !shown.Empty() && shown.At(inside) != home.At(inside);
  }, kAnswer)) << "the menu in the window";
  ASSERT_TRUE(x.Key(*window.Now(), "Escape"));
  EXPECT_TRUE(WaitFor([&] { return author_ui::Visible(device, "ce_MenuPopup").empty(); }, kAnswer));
}

// In the device's window the desktop answers a hold with its page menu as soon as it shows its
// first page, and also when the hold comes while it is still coming up after installing the themes
// (its window moves to make room for the task bar while it is busy, the press waiting in its queue).
TEST_P(FirstStartEndToEnd, AHoldAtTheWindowOpensThePageMenuFromTheFirstStartOn) {
  const Screen screen = GetParam();
  const int taskBar = screen.TaskBar();
  const auto xvfb = ce::testing::xvfb::XvfbServer::Start();
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  ForgetThemes();

  HeadlessDevice device(
      {.width = screen.width, .height = screen.height, .dpi = screen.dpi, .paced = true, .window = true});
  ASSERT_TRUE(device.started()) << device.failure();
  const auto x = ce::testing::xvfb::XClient::Connect(xvfb->display());
  ASSERT_NE(x, nullptr);
  ce::testing::xvfb::ShownWindow window(*x, "Morvix device");
  const CectlResult first = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow", 60000));
  Image home;
  ASSERT_TRUE(WaitFor([&] { return ShowsHomePage(home = WindowImage(*x, window, screen.width, screen.height), taskBar); }))
      << "the home page in the window";
  const POINT hold = BetweenFirstTiles(home, taskBar);
  ASSERT_GE(hold.x, 0);
  {
    SCOPED_TRACE("a hold on the first page shown");
    ASSERT_NO_FATAL_FAILURE(HoldAtWindow(*x, window, screen, hold));
    ASSERT_NO_FATAL_FAILURE(ExpectPageMenuInWindow(device, *x, window, screen, home));
  }
  device.Close(first, "MorvixDesktopWindow");

  ForgetThemes();
  const CectlResult again = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow", 60000));
  {
    SCOPED_TRACE("a hold while the desktop comes up");
    ASSERT_NO_FATAL_FAILURE(HoldAtWindow(*x, window, screen, hold));
    ASSERT_NO_FATAL_FAILURE(ExpectPageMenuInWindow(device, *x, window, screen, home));
  }
  device.Close(again, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Densities, FirstStartEndToEnd, kBothDensities, ScreenName);

}  // namespace
