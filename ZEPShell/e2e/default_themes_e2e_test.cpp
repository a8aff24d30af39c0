// The default themes on fresh devices: the package brings the six theme files, ZEPShell's first
// start installs the ones for the screen and removes the files, and the first page shows its
// clock, its row of buttons and its tabs; a button starts its program and a turned screen shows
// the landscape theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

const std::vector<std::string> kThemeFiles = {"Default240x320.zepskin", "Default320x240.zepskin",
                                              "Default240x240.zepskin", "Default480x640.zepskin",
                                              "Default640x480.zepskin", "Default480x480.zepskin"};

// The themes' look: tiles of one muted blue, white glyphs, labels and clock on a slate gradient.
inline constexpr COLORREF kTile = RGB(64, 120, 170);
inline constexpr int kHomeButtons = 5;

bool IsTile(COLORREF c) { return Near(c, kTile, 10); }
bool IsWhite(COLORREF c) { return GetRValue(c) > 225 && GetGValue(c) > 225 && GetBValue(c) > 225; }

// The row of buttons: the tiles' horizontal extents in the band where tile colour first shows
// below `top`, left to right. Tiles stand apart, so each run of columns is one tile.
struct TileRow {
  int top = -1;
  int bottom = -1;
  std::vector<std::pair<int, int>> spans;
};

TileRow FindTileRow(const Image& shot, int top, int bottom) {
  TileRow row;
  for (int y = top; y < bottom && row.top < 0; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (IsTile(shot.At(x, y))) {
        row.top = y;
        break;
      }
    }
  }
  if (row.top < 0) return row;
  std::vector<bool> column(static_cast<std::size_t>(shot.width), false);
  row.bottom = row.top;
  for (int y = row.top; y < bottom; ++y) {
    bool any = false;
    for (int x = 0; x < shot.width; ++x) {
      if (IsTile(shot.At(x, y))) {
        column[static_cast<std::size_t>(x)] = true;
        any = true;
      }
    }
    if (!any) break;
    row.bottom = y + 1;
  }
  for (int x = 0; x < shot.width;) {
    if (!column[static_cast<std::size_t>(x)]) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < shot.width && column[static_cast<std::size_t>(x)]) ++x;
    row.spans.emplace_back(start, x);
  }
  return row;
}

bool AnyWhite(const Image& shot, int left, int top, int right, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
      if (IsWhite(shot.At(x, y))) return true;
    }
  }
  return false;
}

// A row near the bottom where the selected tab's highlight fills most of the left half and no
// tile colour shows in the right half: the first of the two tabs is selected.
bool ShowsFirstTabSelected(const Image& shot, int from) {
  const int half = shot.width / 2;
  for (int y = from; y < shot.height; ++y) {
    int left = 0;
    int right = 0;
    for (int x = 0; x < shot.width; ++x) {
      if (IsTile(shot.At(x, y))) ++(x < half ? left : right);
    }
    if (left > half / 2 && right == 0) return true;
  }
  return false;
}

// What a person sees of the first page: the clock's white figures above a row of five tiles
// spread over the screen's width, the tabs below.
bool ShowsHomePage(const Image& shot, int taskBar) {
  if (shot.Empty()) return false;
  const TileRow row = FindTileRow(shot, taskBar, shot.height * 3 / 4);
  if (row.spans.size() != kHomeButtons) return false;
  const int tile = row.spans.front().second - row.spans.front().first;
  if (row.bottom - row.top < tile * 3 / 4) return false;
  // Spread: the last tile ends in the last fifth of the width.
  if (row.spans.back().second < shot.width * 4 / 5) return false;
  return AnyWhite(shot, 0, taskBar, shot.width, row.top) && ShowsFirstTabSelected(shot, row.bottom + tile / 2);
}

std::optional<std::pair<int, int>> FirstTileCentre(const Image& shot, int taskBar) {
  const TileRow row = FindTileRow(shot, taskBar, shot.height * 3 / 4);
  if (row.spans.empty()) return std::nullopt;
  return std::pair{(row.spans.front().first + row.spans.front().second) / 2, (row.top + row.bottom) / 2};
}

std::string SzValue(const std::string& text) { return "REG_SZ " + text; }

struct Screen {
  int width;
  int height;
  int dpi;
};

class DefaultThemesTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DefaultThemesTest, FirstStartInstallsTheThemesAndShowsTheFirstPage) {
  const Screen screen = GetParam();
  const bool square = screen.width == screen.height;
  const int taskBar = (26 * screen.dpi + 48) / 96;
  // Each device of this program starts from the same folder: a fresh one has no themes yet.
  std::error_code ignored;
  fs::remove_all(HostPath(kProgramFolder + "Themes"), ignored);

  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  for (const std::string& name : kThemeFiles) EXPECT_TRUE(fs::exists(HostPath(kProgramFolder + name))) << name;
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Landscape Theme", "REG_SZ", "untouched"));

  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow", 60000));
  EXPECT_EQ(device.RegGet(kSettingsKey, "Portrait Theme"), SzValue(kProgramFolder + "Themes\\Default Portrait"));
  EXPECT_EQ(device.RegGet(kSettingsKey, "Landscape Theme"),
            SzValue(square ? "untouched" : kProgramFolder + "Themes\\Default Landscape"));
  EXPECT_TRUE(fs::is_directory(HostPath(kProgramFolder + "Themes\\Default Portrait\\Page_Home")));
  EXPECT_EQ(fs::is_directory(HostPath(kProgramFolder + "Themes\\Default Landscape\\Page_Home")), !square);
  EXPECT_TRUE(WaitFor([] {
    return std::none_of(kThemeFiles.begin(), kThemeFiles.end(),
                        [](const std::string& name) { return fs::exists(HostPath(kProgramFolder + name)); });
  }));

  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, taskBar); }))
      << "the first page with its clock, five buttons and tabs";

  const Image home = device.Screenshot();
  // "Next" walks the pages and wraps; a slide of the stylus across the page changes it too.
  const auto lastPageIs = [&](const std::string& page) {
    return WaitFor([&] { return device.RegGet(kSettingsKey, "LastPage") == SzValue(page); });
  };
  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(lastPageIs("Tools"));
  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(lastPageIs("Home"));
  const int middle = (taskBar + home.height * 3 / 4) / 2;
  ASSERT_TRUE(device.Drag(home.width * 7 / 8, middle, home.width / 8, middle));
  EXPECT_TRUE(lastPageIs("Tools"));
  ASSERT_TRUE(device.Key("softright"));
  EXPECT_TRUE(lastPageIs("Home"));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsHomePage(shot, taskBar); }));

  // The first button is the file explorer's.
  const auto files = FirstTileCentre(device.Screenshot(), taskBar);
  ASSERT_TRUE(files.has_value());
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(files->first, files->second));
  EXPECT_TRUE(device.WaitWindow("StandIn"));
  EXPECT_TRUE(WaitFor([&] { return device.LogHasAfter("fexplore.exe: started", mark); }));
  for (const WindowInfo& window : device.WindowList()) {
    if (window.class_name == "StandIn") device.Close(CectlResult{0, std::to_string(window.pid)}, "StandIn");
  }

  if (!square) {
    // Turned, the screen shows the landscape theme: its five tiles spread over the long side.
    ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
      return shot.width > shot.height && ShowsHomePage(shot, taskBar);
    })) << "the landscape theme's first page";
    Cectl({"rotate", "0"});
  }
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Screens, DefaultThemesTest,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}, Screen{480, 480, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
