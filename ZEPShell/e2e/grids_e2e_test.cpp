#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

struct Screen {
  int width;
  int height;
  int dpi;
};

const std::string kPage = kTheme + "Page_Home\\";
const std::string kCells = kPage + "Grid_0\\";

// A floating 1 x 3 widget grid named "Apps" at the page's top-left: cell 0 hosts item 0 of its
// folder (or is empty), cell 1 is empty, and the last position holds the theme's red delete button.
Bytes GridFile(int cell, bool hosting) {
  const Bytes cells = Concat({Byte(hosting ? 0 : 1), WireString(hosting ? "0" : ""), WireString(""), Int32(0), Byte(1),
                              Byte(1), WireString(""), WireString(""), Int32(0), Byte(1)});
  const Bytes payload =
      Concat({Int32(0), Int32(0), Int32(3 * cell), Int32(cell), Int32(0), Int32(2), WireString("Apps"), WireString(""),
              WireString(""), WireString(""), WireString(""), WireString(""), WireString("[Path]\\button.bmp"), Int32(0),
              Int32(cell), Int32(cell), Int32(1), Int32(3), Byte(0), Byte(0), Byte(1), Int32(2), cells, Byte(0), Byte(0),
              FontBytes(6, 0xFFFFFF), Byte(0), Int32(0), WireString("[Path]\\Page_Home\\Grid_0\\"), Byte(0), Int32(1), Byte(1), Byte(0)});
  return Concat({Int32(13), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

bool IsRed(COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool IsGrey(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 >= 64 && !IsRed(c); }

bool GoneWithin(const std::string& device_path, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::filesystem::exists(HostPath(device_path))) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

class GridsEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(GridsEndToEnd, AHostedWidgetTakesTapsAndDeleteModeRemovesItWithItsFiles) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int taskBar = 26 * s.dpi / 96;
  const int cell = 48 * s.dpi / 96;
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({}));
  PutFile(kPage + "0.item", GridFile(cell, true));
  PutFile(kTheme + "button.bmp", SolidBitmap(RGB(255, 0, 0)));
  PutFile(kCells + "0.item", ButtonFile(0, 0));
  PutScript(kCells + "0.script", "PlaySound:[Path2]\\child.wav\r\n");
  PutFile(kTheme + "child.wav", SilentWave());
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  const int middle = taskBar + cell / 2;
  const auto shown = [&](const Image& shot) {
    return IsGrey(shot.At(cell / 2, middle)) && IsRed(shot.At(2 * cell + cell / 2, middle)) &&
           !IsGrey(shot.At(cell + cell / 2, middle));
  };
  ASSERT_TRUE(device.ScreenShows(shown));

  // The hosted button gets the tap on its cell.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(cell / 2, middle));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "child.wav", mark));

  // The delete button's place turns delete mode on: the filled cell carries the overlay at its
  // bottom-right corner.
  ASSERT_TRUE(device.Tap(2 * cell + cell / 2, middle));
  const int corner = 5 * s.dpi / 96;
  ASSERT_TRUE(device.ScreenShows(
      [&](const Image& shot) { return IsRed(shot.At(cell - 1 - corner, taskBar + cell - 1 - corner)); }));

  // A tap on the filled cell removes the item with its files and saves the emptied cell.
  ASSERT_TRUE(device.Tap(cell / 2, middle));
  EXPECT_TRUE(GoneWithin(kCells + "0.item", std::chrono::seconds(10)));
  EXPECT_FALSE(std::filesystem::exists(HostPath(kCells + "0.script")));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return !IsGrey(shot.At(cell / 2, middle)) && !IsRed(shot.At(cell - 1 - corner, taskBar + cell - 1 - corner));
  }));
  // The record holds the emptied cell; the writer pads what it sized for the full paths with zeros.
  const Bytes saved = FileBytes(kPage + "0.item");
  const Bytes expected = GridFile(cell, false);
  ASSERT_GE(saved.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin() + 8, expected.end(), saved.begin() + 8));
  EXPECT_TRUE(std::all_of(saved.begin() + static_cast<std::ptrdiff_t>(expected.size()), saved.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Screens, GridsEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

}  // namespace
