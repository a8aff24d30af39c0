#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

const std::string kPage = kTheme + "Page_Desktop\\";

constexpr COLORREF kFace = RGB(64, 64, 64);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);


Bytes DefaultsFile() {
  const auto font = [](std::uint32_t size, std::uint32_t color) {
    return Concat({Int32(size), Int32(0), Int32(color), Int32(0), WireString("Tahoma")});
  };
  const Bytes tabs = Concat({WireString(""), WireString(""), WireString(""), font(6, 0), font(12, 0xFFFFFF), Int32(0)});
  return Framed(Concat({WireString("Desktop"), Byte(0), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1), tabs, Int32(7),
                        Byte(0)}));
}

// A grey square face as a 24-bit bitmap.
Bytes FaceBitmap(int side) {
  const int stride = (side * 3 + 3) & ~3;
  Bytes file = Concat({Bytes{'B', 'M'}, Int32(static_cast<std::uint32_t>(54 + stride * side)), Int32(0), Int32(54),
                       Int32(40), Int32(static_cast<std::uint32_t>(side)), Int32(static_cast<std::uint32_t>(side)),
                       Bytes{1, 0, 24, 0}, Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), Int32(0)});
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      file.push_back(GetBValue(kFace));
      file.push_back(GetGValue(kFace));
      file.push_back(GetRValue(kFace));
    }
    for (int pad = side * 3; pad < stride; ++pad) file.push_back(0);
  }
  return file;
}

// Digital clocks, one under the other, each in a band of its own.
constexpr int kBandHeight = 30;
constexpr int kBandWidth = 150;
constexpr int kFirstBand = 110;
enum Band { kTwelveLocal, kTwentyFourLocal, kTwentyFourDateLine };

struct Origin {
  int x = -1, y = -1;
};

// Where the page's (0, 0) is on screen: the 81 pixel face stands at (10, 10) of the page.
Origin PageOrigin(const Image& shot) {
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (Near(shot.At(x, y), kFace) && Near(shot.At(x + 80, y + 80), kFace) && !Near(shot.At(x - 1, y), kFace) &&
          !Near(shot.At(x, y - 1), kFace))
        return Origin{x - 10, y - 10};
  return {};
}

bool SameBand(const Image& shot, Origin o, Band a, Band b) {
  const int ya = o.y + kFirstBand + a * kBandHeight;
  const int yb = o.y + kFirstBand + b * kBandHeight;
  for (int dy = 0; dy < kBandHeight; ++dy)
    for (int dx = 0; dx < kBandWidth; ++dx)
      if (shot.At(o.x + 10 + dx, ya + dy) != shot.At(o.x + 10 + dx, yb + dy)) return false;
  return true;
}

bool BandLit(const Image& shot, Origin o, Band band) {
  const int y0 = o.y + kFirstBand + band * kBandHeight;
  for (int dy = 0; dy < kBandHeight; ++dy)
    for (int dx = 0; dx < kBandWidth; ++dx)
      if (IsLight(shot.At(o.x + 10 + dx, y0 + dy))) return true;
  return false;
}

TEST(ClockEndToEnd, ClocksShowTheSetTimeAndFollowItsChanges) {
  ASSERT_TRUE(kDeviceOnUtc);
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T21:05:05Z"));

  PutFile(kTheme + "defaults.dat", DefaultsFile());
  PutFile(kTheme + "face.bmp", FaceBitmap(81));
  PutFile(kPage + "0.item", ClockItem({.left = 10, .top = 10, .kind = 0, .face = "[Path]\\face.bmp"}));
  // London's clock beside the device's.
  PutFile(kPage + "10.item",
          ClockItem({.left = 110, .top = 10, .kind = 0, .zone = 15, .face = "[Path]\\face.bmp"}));
  const struct {
    Band band;
    std::int32_t zone;
    bool twelveHour;
  } digital[] = {
      {kTwelveLocal, -1, true},
      {kTwentyFourLocal, -1, false},
      {kTwentyFourDateLine, 47, false},
  };
  for (const auto& d : digital)
    PutFile(kPage + std::to_string(1 + d.band) + ".item",
            ClockItem({.left = 10, .top = kFirstBand + d.band * kBandHeight, .kind = 1, .zone = d.zone, .face = "",
                       .twelveHour = d.twelveHour}));

  const auto started = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // 21:05: centre (50, 50) of the page; the hour hand (20 long) points just past 9, the minute
  // hand (30 long) to 1.
  Origin o;
  const auto handsAt = [&](const Image& shot) {
    o = PageOrigin(shot);
    if (o.x < 0) return false;
    return Near(shot.At(o.x + 33, o.y + 50), kRed) && Near(shot.At(o.x + 27, o.y + 50), kFace) &&
           Near(shot.At(o.x + 64, o.y + 27), kGreen) && Near(shot.At(o.x + 67, o.y + 22), kFace) &&
           Near(shot.At(o.x + 50, o.y + 65), kFace);
  };
  EXPECT_TRUE(device.ScreenShows(handsAt));
  // "09:05" of the 12-hour picture is what the 24-hour picture shows twelve hours earlier.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return o.x >= 0 && BandLit(shot, o, kTwelveLocal) && SameBand(shot, o, kTwelveLocal, kTwentyFourDateLine) &&
           !SameBand(shot, o, kTwelveLocal, kTwentyFourLocal);
  }));

  // Setting the clock rewrites the minute value and every clock shows the new time. 00:59 UTC on
  // the day London springs forward: London still keeps GMT, its hour hand just short of 1 as the
  // device's is (centres (50, 50) and (150, 50)).
  ASSERT_TRUE(SetDeviceClock("2026-03-29T00:59:05Z"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(o.x + 59, o.y + 35), kRed) && Near(shot.At(o.x + 159, o.y + 35), kRed) &&
           Near(shot.At(o.x + 33, o.y + 50), kFace);
  }));
  // One minute later London shows 02:00: its hour hand points to 2 while the device's points to 1.
  ASSERT_TRUE(SetDeviceClock("2026-03-29T01:00:05Z"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(o.x + 59, o.y + 35), kRed) && Near(shot.At(o.x + 50, o.y + 25), kGreen) &&
           Near(shot.At(o.x + 166, o.y + 41), kRed) && Near(shot.At(o.x + 159, o.y + 35), kFace) &&
           Near(shot.At(o.x + 150, o.y + 25), kGreen);
  }));

  device.Close(started, "MorvixDesktopWindow");
}

}  // namespace
