#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

const std::string kEmailKey = "System\\State\\Messages\\TotalEmail\\Unread";

inline constexpr COLORREF kRed = 0x0000FF;
inline constexpr COLORREF kGreen = 0x00FF00;
inline constexpr COLORREF kBlue = 0xFF0000;
inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kGrey = 0x808080;

void PutText(const std::string& device_path, const std::string& text) { PutFile(device_path, Bytes(text.begin(), text.end())); }

Bytes Short(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }

// A 24-bit BMP whose pixel (x, y) has the colour `at` gives.
void PutPicture(const std::string& device_path, int width, int height, const std::function<COLORREF(int, int)>& at) {
  const int stride = (width * 3 + 3) & ~3;
  const auto pixelBytes = static_cast<std::uint32_t>(stride * height);
  Bytes bytes = Concat({Bytes{'B', 'M'}, Int32(54 + pixelBytes), Int32(0), Int32(54), Int32(40),
                        Int32(static_cast<std::uint32_t>(width)), Int32(static_cast<std::uint32_t>(height)), Short(1),
                        Short(24), Int32(0), Int32(pixelBytes), Int32(2835), Int32(2835), Int32(0), Int32(0)});
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = at(x, row);
      bytes.insert(bytes.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
    }
    bytes.insert(bytes.end(), static_cast<std::size_t>(stride - width * 3), 0);
  }
  PutFile(device_path, bytes);
}

void PutSolid(const std::string& device_path, int width, int height, COLORREF colour) {
  PutPicture(device_path, width, height, [colour](int, int) { return colour; });
}



struct Tab {
  std::string page;
  std::string icon;
  std::int32_t notifier;
};

// "defaults.dat": the first page, and a tab bar at the bottom with previews when tabs are given.
Bytes DefaultsFile(const std::string& firstPage, const std::vector<Tab>& tabs) {
  Bytes bar = Concat({WireString(tabs.empty() ? "" : "\\Bar\\back.bmp"), WireString(tabs.empty() ? "" : "\\Bar\\high.bmp"),
                      WireString(tabs.empty() ? "" : "\\Bar\\badge.bmp"), FontBytes(6, 0), FontBytes(12, 0xFFFFFF),
                      Int32(static_cast<std::uint32_t>(tabs.size()))});
  for (const Tab& tab : tabs) {
    bar = Concat({bar, WireString(tab.page), WireString(tab.icon), WireString(""), WireString(""),
                  Int32(static_cast<std::uint32_t>(tab.notifier))});
  }
  const std::uint8_t shown = tabs.empty() ? 0 : 1;
  return Framed(Concat({WireString(firstPage), Byte(0), Int32(0), Byte(1), Byte(0), Byte(shown), Int32(1), bar,
                        Int32(7), Byte(shown)}));
}

// "page.dat" with its defaults but the wallpaper.
Bytes PageFile(const std::string& path, std::int32_t kind, COLORREF colour1, COLORREF colour2, std::int32_t minutes) {
  return Framed(Concat({WireString(path), Int32(static_cast<std::uint32_t>(kind)), Int32(0), Byte(1), Byte(0),
                        Int32(colour1), Int32(colour2), Int32(0), Byte(1), Byte(0), WireString(""), WireString(""),
                        Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""), WireString(""),
                        Int32(static_cast<std::uint32_t>(minutes))}));
}

void PutPage(const std::string& name, const Bytes& page) { PutFile(kTheme + "Page_" + name + "\\page.dat", page); }

int TaskBarHeight(int dpi) { return (26 * dpi + 48) / 96; }

// The first pixel of that colour, row by row from the top; (-1, -1) when none shows.
POINT FirstOf(const Image& shot, COLORREF colour, int top) {
  for (int y = top; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (Near(shot.At(x, y), colour)) return POINT{x, y};
    }
  }
  return POINT{-1, -1};
}

struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  bool Empty() const { return right < 0; }
};

// Where the white pixels (text) lie between two rows.
Box LightBox(const Image& shot, int top, int bottom) {
  Box box;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (!Near(shot.At(x, y), kWhite, 40)) continue;
      box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

struct Screen {
  int width;
  int height;
  int dpi;
};

class WallpaperEndToEnd : public ::testing::TestWithParam<Screen> {};

// Three pages, each with its own wallpaper, reached through the tab bar: a horizontal gradient
// with a badge on its tab counted from the user's unread e-mail (a missed call adds one on the
// second tab), a picture centred on black, and
// a picture tiled from the corner; a drag along the bar goes back to the first page.
TEST_P(WallpaperEndToEnd, EachPageShowsItsWallpaperAndTheTabBarSwitchesPages) {
  const Screen s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int slot = s.width / 4;
  PutSolid("\\Bar\\back.bmp", 16, 20, kGrey);
  PutSolid("\\Bar\\high.bmp", slot, 24, kWhite);
  PutSolid("\\Bar\\badge.bmp", 12, 10, kRed);
  PutSolid("\\Bar\\green.bmp", 20, 20, kGreen);
  PutSolid("\\Bar\\blue.bmp", 20, 20, kBlue);
  PutSolid("\\Pictures\\centre.bmp", 40, 30, kRed);
  PutPicture("\\Pictures\\tile.bmp", 8, 8, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; });
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", {{"Desktop", "\\Bar\\green.bmp", 1},
                                                            {"Centre", "\\Bar\\blue.bmp", 3},
                                                            {"Tile", "\\Bar\\blue.bmp", 0}}));
  PutPage("Desktop", PageFile("", 2, kGreen, kBlue, 10));
  PutPage("Centre", PageFile("\\Pictures\\centre.bmp", 3, 0, 0, 10));
  PutPage("Tile", PageFile("\\Pictures\\tile.bmp", 5, 0, 0, 10));
  ASSERT_TRUE(device.RegSet("HKLM\\" + kEmailKey, "Count", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet("HKCU\\" + kEmailKey, "Count", "REG_DWORD", "3"));
  ASSERT_TRUE(device.RegSet("HKCU\\System\\State\\Phone", "Missed Call Count", "REG_DWORD", "0"));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  const int middle = s.height / 2;
  // The pages show the task bar: the main window, and the wallpaper with it, starts below it.
  const int top = TaskBarHeight(s.dpi);
  const int barTop = s.height - 20;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(0, middle), kGreen) && Near(shot.At(s.width - 1, middle), kBlue, 12) &&
           Near(shot.At(s.width / 2, middle), RGB(0, 128, 128), 16);
  })) << "horizontal gradient from green at the left to blue at the right";
  // The tab bar: grey bar, the highlight over the first tab, and the badge against the first
  // tab's icon at the bar's foot.
  const int iconRight = (slot - 20) / 2 + 20;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(s.width - 2, barTop + 2), kGrey) && Near(shot.At(2, s.height - 23), kWhite) &&
           Near(shot.At(iconRight - 12, s.height - 10), kRed) && Near(shot.At(iconRight - 13, s.height - 12), kGreen);
  })) << "badge of the user's unread e-mail on the first tab";
  // A missed call stored while the desktop runs puts a badge on the second tab.
  const int secondIconRight = slot + iconRight;
  EXPECT_TRUE(Near(device.Screenshot().At(secondIconRight - 12, s.height - 10), kBlue));
  ASSERT_TRUE(device.RegSet("HKCU\\System\\State\\Phone", "Missed Call Count", "REG_DWORD", "2"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(secondIconRight - 12, s.height - 10), kRed);
  })) << "badge of the missed calls on the second tab";

  ASSERT_TRUE(device.Tap(slot + slot / 2, s.height - 5));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    const POINT corner = FirstOf(shot, kRed, top);
    return corner.x == (s.width - 40) / 2 && corner.y == top + (s.height - 30) / 2 &&
           Near(shot.At(corner.x + 39, corner.y + 29), kRed) && Near(shot.At(corner.x - 1, corner.y + 5), kBlack) &&
           Near(shot.At(corner.x + 40, corner.y + 29), kBlack) && Near(shot.At(corner.x, corner.y + 30), kBlack);
  })) << "the picture centred on black";

  ASSERT_TRUE(device.Tap(2 * slot + slot / 2, s.height - 5));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    for (int y = top + 8; y < barTop - 30; y += 8 * 7) {
      for (int x = 0; x + 1 < s.width; x += 8 * 5) {
        if (!Near(shot.At(x, y), kRed) || !Near(shot.At(x + 1, y), kBlue) || !Near(shot.At(x, y + 1), kBlue)) return false;
      }
    }
    return true;
  })) << "the picture repeated every 8 pixels from the corner";

  // While the pen drags the highlight along the bar, the page is dimmed and the page under the
  // highlight is named in the middle of the screen. The pen stays down over the second tab until
  // the screen has been looked at.
  const int penY = s.height - 5;
  const auto dragAlong = [&](int from, int to) {
    const int step = from < to ? 4 : -4;
    for (int x = from + step; step > 0 ? x < to : x > to; x += step) ASSERT_TRUE(device.PenMove(x, penY));
    ASSERT_TRUE(device.PenMove(to, penY));
  };
  ASSERT_TRUE(device.PenDown(2 * slot + slot / 2, penY));
  ASSERT_NO_FATAL_FAILURE(dragAlong(2 * slot + slot / 2, slot + slot / 2));
  EXPECT_TRUE(device.ScreenShows(
      [&](const Image& shot) {
        const COLORREF tile = shot.At(1, top + 8 + 1);
        if (GetBValue(tile) < 24 || GetBValue(tile) > 128 || GetRValue(tile) > 16) return false;
        const Box name = LightBox(shot, top, barTop - 30);
        return !name.Empty() && std::abs((name.left + name.right) / 2 - s.width / 2) <= 4 &&
               std::abs((name.top + name.bottom) / 2 - (top + (s.height - top) / 2)) <= s.height / 8;
      }))
      << "the dimmed page with the name of the page under the highlight";
  ASSERT_NO_FATAL_FAILURE(dragAlong(slot + slot / 2, slot / 2));
  ASSERT_TRUE(device.PenUp(slot / 2, penY));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(0, middle), kGreen) && Near(shot.At(2, s.height - 23), kWhite);
  })) << "a drag along the bar opens the first page";
  EXPECT_EQ(device.RegGet(kSettingsKey, "LastPage").value_or(""), "REG_SZ Desktop");
}

INSTANTIATE_TEST_SUITE_P(Densities, WallpaperEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}));

COLORREF Centre(const Image& shot) { return shot.At(shot.width / 2, shot.height / 2); }

// The colour of the slide: the first red or blue pixel down the screen's middle column.
COLORREF Slide(const Image& shot) {
  for (int y = 0; y < shot.height; ++y) {
    const COLORREF c = shot.At(shot.width / 2, y);
    if (Near(c, kRed) || Near(c, kBlue)) return c;
  }
  return kBlack;
}

// The slideshow moves on when the clock has passed its interval, remembers the picture it shows,
// and shows that picture again when the desktop starts anew.
TEST(SlideshowEndToEnd, SlideshowAdvancesOnTheClockAndResumesAfterARestart) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  PutSolid("\\Slides\\a.bmp", 30, 30, kRed);
  PutSolid("\\Slides\\b.bmp", 30, 30, kBlue);
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", {}));
  PutPage("Desktop", PageFile("\\Slides", 7, 0, 0, 1));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  COLORREF first = kBlack;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    first = Slide(shot);
    return Near(first, kRed) || Near(first, kBlue);
  }));
  const COLORREF second = Near(first, kRed) ? kBlue : kRed;
  const std::string firstName = Near(first, kRed) ? "a.bmp" : "b.bmp";
  const std::string secondName = Near(first, kRed) ? "b.bmp" : "a.bmp";
  EXPECT_EQ(device.RegGet(kSettingsKey, "SlideShow").value_or(""), "REG_SZ \\Slides\\" + firstName);

  ASSERT_EQ(Cectl({"time", "set", "offset", "90"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(Slide(shot), second); }))
      << "a minute and a half later the next picture shows";
  EXPECT_EQ(device.RegGet(kSettingsKey, "SlideShow").value_or(""), "REG_SZ \\Slides\\" + secondName);

  device.Run(kShell, {"--quit"});
  ASSERT_TRUE(WaitFor([&] { return device.Windows().find("MorvixDesktopWindow") == std::string::npos; }));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(Slide(shot), second); }))
      << "after a restart the remembered picture shows";
}

// A cross-fade of ten seconds from black to white steps once a second through the levels
// 0, 25, 51, 76, ... (the white drawn over the black with that weight), then the next step shows.
TEST(AnimatedWallpaperEndToEnd, CrossFadeStepsThroughItsLevelsOnTheSecond) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  PutSolid("\\Anim\\black.bmp", 240, 320, kBlack);
  PutSolid("\\Anim\\white.bmp", 240, 320, kWhite);
  PutSolid("\\Anim\\green.bmp", 240, 320, kGreen);
  PutText("\\Anim\\fade.animatewall",
          "[step0]\r\nduration=10\r\ntype=Transition/Overlay\r\nfrom=black.bmp\r\nto=white.bmp\r\n"
          "[step1]\r\nduration=600\r\ntype=static\r\nfile=green.bmp\r\n");
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", {}));
  PutPage("Desktop", PageFile("\\Anim\\fade.animatewall", 9, 0, 0, 10));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  std::vector<int> levels;
  for (int second = 0; second < 10; ++second) levels.push_back(second * 255 / 10);
  std::set<int> seen;
  int strays = 0;
  ASSERT_TRUE(device.ScreenShows(
      [&](const Image& shot) {
        const COLORREF c = Centre(shot);
        if (Near(c, kGreen)) return true;
        const int grey = GetRValue(c);
        // Until the fade has begun the screen may show the desktop coming up.
        if (seen.empty() && grey == 0) return false;
        bool matched = false;
        for (std::size_t i = 0; i < levels.size(); ++i) {
          if (std::abs(grey - levels[i] * 255 / 256) <= 8) {
            seen.insert(static_cast<int>(i));
            matched = true;
          }
        }
        if (!matched && !seen.empty()) ++strays;
        return false;
      },
      std::chrono::seconds(25)))
      << "the fade ends in the next step's picture";
  EXPECT_EQ(strays, 0) << "every grey shown is one of the fade's levels";
  EXPECT_GE(seen.size(), 6u) << "the fade passes through its levels one second at a time";
}

}  // namespace
