/*
 * End-to-end tests that run the shell on a headless device, once per screen size, against a theme
 * they write to disk first. The first test lays out shortcuts and pictures, checks pixels to see
 * that they are drawn, then taps them and reads the device log to learn what ran. The second
 * serves a picture from a local HTTP server and checks the screen, the cache file and the request
 * count. Theme files have to be in place before the shell starts, and a log mark has to be taken
 * before the input whose effect it isolates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/e2e/headless_device.h"
#include "testing/local_http_server.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

struct Screen {
  int width;
  int height;
  int dpi;
};

// A COLORREF keeps red in its lowest byte and blue in its third, so 0xFF0000 is blue and 0x00FFFF
// is red plus green.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kZoomColour = 0xFFFF00;  // cyan

// Compares channel by channel with a slack of 24, so a slightly altered colour still matches.
// Yellow against green still fails, as their red differs by 255.
bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 24; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// The defaults let a caller name only the fields that matter to its shortcut; an empty picture
// path is written as an empty string.
struct ShortcutRecord {
  int left = 0, top = 0;
  std::string target;
  std::string normal;
  std::string pressed;
  bool phone = false;
  bool zoom = false;
};

// A shortcut with pictures of its own and no label.
Bytes ShortcutFile(const ShortcutRecord& s) {
  // The fields have no tags, so their order and widths are the format. The position goes in twice,
  // and the zoom colour is written even when the zoom flag is 0.
  const Bytes payload = Concat({Int32(s.left), Int32(s.top), Int32(s.left), Int32(s.top), Int32(0), WireString(s.target),
                                WireString(""), WireString(s.normal), WireString(s.pressed), Int32(3), Byte(0), Byte(0),
                                Byte(0), Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
                                Byte(s.phone ? 1 : 0), Byte(s.zoom ? 1 : 0), Int32(kZoomColour), Byte(1)});
  // The length is taken from the finished payload, so it stays right when a field is added or a
  // string grows.
  return Concat({Int32(2), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// Home, black: a program's shortcut, a phone number's, a folder's that zooms; a tappable picture,
// a stretched one, and a picture that lets taps through to the button beneath it.
void PutTheme() {
  const std::string page = kTheme + "Page_Home\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(page + "page.dat", PageFile({}));
  PutFile(kTheme + "blue.bmp", SolidBitmap(kBlue));
  PutFile(kTheme + "green.bmp", SolidBitmap(kGreen));
  PutFile(kTheme + "yellow.bmp", SolidBitmap(kYellow));
  PutFile(page + "0.item", ShortcutFile({.left = 10, .top = 10, .target = "\\Windows\\cprog.exe",
                                         .normal = kTheme + "blue.bmp", .pressed = kTheme + "green.bmp"}));
  PutFile(page + "1.item", ShortcutFile({.left = 60, .top = 10, .target = "\"5550101\"", .normal = kTheme + "blue.bmp",
                                         .pressed = "", .phone = true}));
  PutFile(page + "2.item", ImageFile({.left = 10, .top = 60, .source = kTheme + "green.bmp", .name = "Tap"}));
  // Item and script pair up by number, here 2. The lines before Event:OnHold answer a tap, those
  // after it a hold.
  PutScript(page + "2.script", "PlaySound:[Path2]\\tap.wav\r\nEvent:OnHold\r\nPlaySound:[Path2]\\hold.wav\r\n");
  PutFile(page + "3.item", ImageFile({.left = 60, .top = 60, .source = kTheme + "yellow.bmp", .name = "Wide",
                                      .width = 80, .height = 20, .fits = false, .stretch = true, .keep = false}));
  PutFile(page + "4.item", ButtonFile(10, 110));
  PutScript(page + "4.script", "PlaySound:[Path2]\\under.wav\r\n");
  // Same position as the button in item 4, so a tap there meets this picture first and has to pass
  // through it to play under.wav.
  PutFile(page + "5.item", ImageFile({.left = 10, .top = 110, .source = kTheme + "yellow.bmp", .name = "Glass",
                                      .passTaps = true}));
  PutFile(page + "6.item", ShortcutFile({.left = 60, .top = 110, .target = kTheme + "Page_Home",
                                         .normal = kTheme + "blue.bmp", .pressed = "", .zoom = true}));
  // Each script plays a sound of its own name, so the log tells which script ran.
  for (const char* sound : {"tap.wav", "hold.wav", "under.wav"}) PutFile(kTheme + sound, SilentWave());
}

class LaunchersEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(LaunchersEndToEnd, ShortcutsLaunchAndPicturesShowTakeAndPassTaps) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  // The task bar's height in pixels: 26 at 96 dpi, 52 at 192 dpi. Item positions are not scaled,
  // so the same offsets serve both screens.
  const int top = 26 * s.dpi / 96;
  PutTheme();
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // The pictures at their places: the shortcut's own, the file picture at its size, the yellow
  // one stretched to its 80 x 20 box, and the see-through one over the button.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    // The yellow box spans x 60 to 139 and y 60 to 79 of the page. The point (138, 78) is just
    // inside its far corner, while (142, 70) and (70, 82) lie just past its right and bottom
    // edges.
    return Near(shot.At(12, top + 12), kBlue) && Near(shot.At(12, top + 62), kGreen) &&
           Near(shot.At(60 + 78, top + 60 + 18), kYellow) && !Near(shot.At(60 + 82, top + 60 + 10), kYellow) &&
           !Near(shot.At(60 + 10, top + 60 + 22), kYellow) && Near(shot.At(12, top + 112), kYellow);
  }));

  // The picture runs its tap and hold sections; the see-through one lets the tap reach the button.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(20, top + 70));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "tap.wav", mark));
  // A fresh mark keeps the log lines of the earlier tap out of the hold's check.
  mark = device.LogMark();
  ASSERT_TRUE(device.Hold(20, top + 70, 1500));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "hold.wav", mark));
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(20, top + 120));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "under.wav", mark));

  // Each launched program comes to the front; the desktop is brought back after it.
  const auto backToDesktop = [&] {
    // Running the shell again brings the desktop forward; waiting for the green picture keeps the
    // next tap from landing on the program that was in front.
    device.Run(kShell);
    return device.ScreenShows([&](const Image& shot) { return Near(shot.At(12, top + 62), kGreen); });
  };
  // The phone number's shortcut dials it without its quotes.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(70, top + 20));
  EXPECT_TRUE(device.LogHasAfter("calling 5550101", mark));
  device.Key("f4");
  ASSERT_TRUE(backToDesktop());
  // The program's shortcut starts it.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(20, top + 20));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: started", mark));
  ASSERT_TRUE(backToDesktop());
  // The folder's shortcut opens the folder in the file explorer.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(70, top + 120));
  EXPECT_TRUE(device.LogHasAfter("fexplore.exe: started " + kTheme + "Page_Home", mark));
  device.Close(shell, "MorvixDesktopWindow");
}

TEST_P(LaunchersEndToEnd, WebPictureIsDownloadedIntoTheThemesCacheAndShown) {
  const Screen& s = GetParam();
  // Declared before the device, so it is destroyed after it and can answer requests for as long as
  // the device exists.
  ce::net::testing::LocalHttpServer server;
  const Bytes picture = SolidBitmap(kGreen);
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int top = 26 * s.dpi / 96;
  const std::string page = kTheme + "Page_Home\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(page + "page.dat", PageFile({}));
  PutFile(page + "7.item", ImageFile({.left = 30, .top = 30, .source = server.Url("/cams/door.bmp?at=noon"),
                                      .name = "Door"}));
  // Registered before the shell runs, so the first request already finds the picture.
  server.Route("/cams/door.bmp?at=noon", ce::net::testing::Ok(std::string(picture.begin(), picture.end())));
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    // The picture starts at (30, 30); green at 68 but not at 72 puts its far corner between them,
    // so it is neither cropped short nor enlarged.
    return Near(shot.At(32, top + 32), kGreen) && Near(shot.At(68, top + 68), kGreen) &&
           !Near(shot.At(72, top + 72), kGreen);
  }));
  // The cache name joins the item's number, 7, to the last part of the URL's path, with the query
  // dropped.
  EXPECT_EQ(FileBytes(kTheme + "WebImageCache\\7_door.bmp"), picture);
  EXPECT_EQ(server.Requests().size(), 1u);
  device.Close(shell, "MorvixDesktopWindow");
}

// The dpi alone names each run, as in "96dpi", so screens added here need distinct densities
// because test names must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, LaunchersEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

}  // namespace
