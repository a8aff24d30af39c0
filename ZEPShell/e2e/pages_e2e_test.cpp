#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;





// "page.dat" with the defaults but the soft keys.
Bytes PageFileWithSoftKeys(const std::string& left, const std::string& right) {
  return Framed(Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(0), Byte(1), Byte(1),
                        WireString(left), WireString(right), Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""),
                        WireString(""), Int32(10)}));
}

// The host's file clock ticks in steps of milliseconds: a folder made right after another may
// carry the same time. Waits until a new file is stamped later than `made`.
bool ClockPassed(const fs::path& made) {
  const fs::path probe = made.parent_path() / "clock.probe";
  const bool passed = WaitFor([&] {
    std::ofstream(probe).put('x');
    return fs::last_write_time(probe) > fs::last_write_time(made);
  });
  fs::remove(probe);
  return passed;
}

// The line of the window list for a visible window of the class; empty when there is none.
std::string VisibleWindow(const std::string& windows, const std::string& window_class) {
  std::size_t at = 0;
  while ((at = windows.find("\t" + window_class + "\t", at)) != std::string::npos) {
    const std::size_t start = windows.rfind('\n', at) + 1;
    const std::size_t end = windows.find('\n', at);
    const std::string line = windows.substr(start, end - start);
    if (line.find("\tyes\t") != std::string::npos) return line;
    at = end;
  }
  return {};
}

// The soft-key bar is up and the desktop window stands above it.
bool SoftKeyBarShown(HeadlessDevice& device) {
  const std::string windows = device.Windows();
  const std::string desktop = VisibleWindow(windows, "MorvixDesktopWindow");
  const std::string bar = VisibleWindow(windows, "menu_worker");
  if (desktop.empty() || bar.empty()) return false;
  const int desktopBottom = std::stoi(desktop.substr(desktop.rfind(',') + 1));
  const std::string barRect = bar.substr(bar.rfind('\t') + 1);
  const int barTop = std::stoi(barRect.substr(barRect.find(',') + 1));
  return desktopBottom <= barTop;
}

// No soft-key bar is left on screen, not even one the desktop no longer stands above.
bool NoSoftKeyBar(HeadlessDevice& device) { return VisibleWindow(device.Windows(), "menu_worker").empty(); }

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  bool Empty() const { return right < 0; }
};

int Lightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

// The light pixels of the page area (below the task bar). Until pages have wallpapers the page
// itself is dark, so they are the banner's text.
Box LightBelow(const Image& shot, int top, int bottom = 1 << 30) {
  Box box;
  for (int y = top; y < std::min(shot.height, bottom); ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (Lightness(shot.At(x, y)) < 64) continue;
      box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

bool NothingLightBelow(const Image& shot, int top) {
  return Lightness(shot.At(2, top + 2)) < 32 && LightBelow(shot, top).Empty();
}

TEST(PagesEndToEnd, EmptyThemeStartsOnTheDesktopPageAndOtherProgramsSwitchPages) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const Bytes weather = Framed(Concat({WireString(kProgramFolder + "SmallWeatherIconsVGA"),
                                       WireString(kProgramFolder + "SmallWeatherIconsQVGA"), WireString(""), Int32(0),
                                       Int32(0), Int32(0)}));
  EXPECT_TRUE(WaitFor([&] { return FileBytes(kTheme + "weather.dat") == weather; }));
  EXPECT_TRUE(fs::is_directory(HostPath(kTheme + "Page_Desktop")));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), DefaultsFile("Desktop", 0));
  EXPECT_TRUE(NoSoftKeyBar(device));
  // Outside author mode no banner covers the page.
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return NothingLightBelow(shot, 26); }));

  // Two more pages, Beta made before Alpha, and the theme reloaded as the theme manager asks.
  PutFile(kTheme + "Page_Beta\\page.dat", PageFileWithSoftKeys("Menu", "Start"));
  ASSERT_TRUE(ClockPassed(HostPath(kTheme + "Page_Beta")));
  fs::create_directories(HostPath(kTheme + "Page_Alpha"));
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);

  // Next page in folder creation order: Desktop, Beta, Alpha.
  device.Run(kShell, {"vpNextPage"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Beta"; })) << LastPage(device);
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  device.Run(kShell, {"vpNextPage"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Alpha"; })) << LastPage(device);
  EXPECT_TRUE(WaitFor([&] { return NoSoftKeyBar(device); }));

  // By name, in any letter case.
  device.Run(kShell, {"--page=beta"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Beta"; })) << LastPage(device);
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  // A name of no page changes nothing; the next request is still served.
  device.Run(kShell, {"--page=Nowhere"});
  device.Run(kShell, {"--page=Desktop"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Desktop"; })) << LastPage(device);
  EXPECT_TRUE(WaitFor([&] { return NoSoftKeyBar(device); }));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), DefaultsFile("Desktop", 0));

  // A theme whose first page is now Beta, reloaded: Beta shows with its soft keys.
  PutFile(kTheme + "defaults.dat", DefaultsFile("BETA", 0));
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); })) << device.Windows();
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), DefaultsFile("BETA", 0));
}

struct BannerCase {
  int width;
  int height;
  int dpi;
  int bannerWidth;
  int bannerHeight;
};

class AuthorBannerEndToEnd : public ::testing::TestWithParam<BannerCase> {};

// The banner is a dark, half-transparent band over the page; its "Author Mode" text is centred in
// the main window and fits the band's size for the screen's density. The band's own pixels are
// checked where the page under it is light, in the engine's paint tests.
TEST_P(AuthorBannerEndToEnd, AuthorModeShowsTheBannerTextCentredInItsBand) {
  const BannerCase c = GetParam();
  HeadlessDevice device({.width = c.width, .height = c.height, .dpi = c.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
  PutFile(kTheme + "Page_Desktop\\page.dat", PageFileWithSoftKeys("Menu", "Start"));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // The first page comes up with its soft keys.
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  const int taskBar = (26 * c.dpi + 48) / 96;
  const int softKeyBar = taskBar;
  const int clientBottom = c.height - softKeyBar;
  Box text;
  // Once the desktop has painted its page over the screen, the page's corner is dark.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    if (Lightness(shot.At(2, taskBar + 2)) >= 32) return false;
    text = LightBelow(shot, taskBar, clientBottom);
    return !text.Empty();
  }));
  const int centreX = c.width / 2;
  const int centreY = (taskBar + clientBottom) / 2;
  EXPECT_NEAR((text.left + text.right) / 2, centreX, 3);
  EXPECT_NEAR((text.top + text.bottom) / 2, centreY, 3);
  EXPECT_LE(text.right - text.left, c.bannerWidth);
  EXPECT_LE(text.bottom - text.top, c.bannerHeight);
  EXPECT_GT(text.right - text.left, c.bannerWidth / 3);
}

INSTANTIATE_TEST_SUITE_P(Densities, AuthorBannerEndToEnd,
                         ::testing::Values(BannerCase{240, 320, 96, 200, 52}, BannerCase{480, 640, 192, 400, 104}));

}  // namespace
