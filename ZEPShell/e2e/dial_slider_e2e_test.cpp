#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "author_ui.h"
#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using author_ui::Visible;

struct Screen {
  int width;
  int height;
  int dpi;
};

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;
// The built-in contact picture: a light figure on grey.
constexpr COLORREF kPictureGrey = 0x909090;
constexpr COLORREF kFigure = 0xF0F0F0;

bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 24; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// A speed dial with no contact, so it shows the built-in picture, that dials a quoted number.
Bytes SpeedDialFile(int left, int top, const std::string& number) {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left), Int32(top), Int32(0), Int32(0), WireString(number),
                                Byte(1), WireString(""), Byte(1), Byte(0), Int32(0), Int32(0), Byte(0), Int32(3),
                                WireString(""), FontBytes(8, 0xFFFFFF)});
  return Concat({Int32(8), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// A slider to the right, image style, no borders.
Bytes SliderFile(int left, int top, const std::string& track, const std::string& knob) {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left), Int32(top), Int32(0), WireString(track),
                                WireString(knob), WireString(""), WireString(""), Int32(1), Int32(1), Int32(0), Int32(0)});
  return Concat({Int32(16), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// Home, black: a speed dial at (10, 10) and, at (10, 150), a 160 x 30 blue track with a 30 x 30
// green knob whose complete and incomplete slides each play a sound.
void PutTheme() {
  const std::string page = kTheme + "Page_Home\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(page + "page.dat", PageFile({}));
  PutFile(kTheme + "track.bmp", SolidBitmap(kBlue, 160, 30));
  PutFile(kTheme + "knob.bmp", SolidBitmap(kGreen, 30, 30));
  PutFile(page + "0.item", SpeedDialFile(10, 10, "\"5550101\""));
  PutFile(page + "1.item", SliderFile(10, 150, kTheme + "track.bmp", kTheme + "knob.bmp"));
  PutScript(page + "1.script", "PlaySound:[Path2]\\done.wav\r\nEvent:Incomplete\r\nPlaySound:[Path2]\\short.wav\r\n");
  for (const char* sound : {"done.wav", "short.wav"}) PutFile(kTheme + sound, SilentWave());
}

class DialSliderEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(DialSliderEndToEnd, SpeedDialShowsTheBuiltInPictureAndDialsAndTheSliderRunsItsSections) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int top = 26 * s.dpi / 96;
  const int side = s.dpi == 96 ? 48 : 96;
  PutTheme();
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // The built-in picture of the density; the knob at the track's left end.
  const auto atRest = [&](const Image& shot) {
    return Near(shot.At(12, top + 12), kPictureGrey) && Near(shot.At(10 + side / 2, top + 10 + side * 36 / 100), kFigure) &&
           Near(shot.At(10 + side - 2, top + 12), kPictureGrey) && !Near(shot.At(10 + side + 2, top + 12), kPictureGrey) &&
           Near(shot.At(12, top + 165), kGreen) && Near(shot.At(60, top + 165), kBlue) &&
           Near(shot.At(160, top + 165), kBlue);
  };
  ASSERT_TRUE(device.ScreenShows(atRest));

  // A drag to the end runs only the complete section; the knob goes back to its start.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Drag(25, top + 165, 230, top + 165, 600));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "done.wav", mark));
  EXPECT_EQ(DeviceLog().find("short.wav", mark), std::string::npos);
  EXPECT_TRUE(device.ScreenShows(atRest));

  // Let go short of the end: the incomplete section, and the knob springs back.
  mark = device.LogMark();
  ASSERT_TRUE(device.Drag(25, top + 165, 90, top + 165, 600));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "short.wav", mark));
  EXPECT_EQ(DeviceLog().find("done.wav", mark), std::string::npos);
  EXPECT_TRUE(device.ScreenShows(atRest));

  // A tap on the knob runs nothing.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(25, top + 165));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(DeviceLog().find(".wav", mark), std::string::npos);

  // Held still, the knob becomes a hold on the page: its menu opens and no section runs.
  mark = device.LogMark();
  ASSERT_TRUE(device.Hold(25, top + 165, 1500));
  ASSERT_TRUE(WaitFor([&] { return Visible(device, "ce_MenuPopup").size() == 1; })) << device.Windows();
  EXPECT_EQ(DeviceLog().find(".wav", mark), std::string::npos);
  device.Key("escape");
  ASSERT_TRUE(WaitFor([&] { return Visible(device, "ce_MenuPopup").empty(); }));

  // The speed dial dials its number without the quotes.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(10 + side / 2, top + 10 + side / 2));
  EXPECT_TRUE(device.LogHasAfter("calling 5550101", mark));
  device.Key("f4");
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Screens, DialSliderEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

}  // namespace
