#include <gtest/gtest.h>

#include <string>

#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

bool ShowsPage(HeadlessDevice& device, const std::string& name) {
  return WaitFor([&] { return LastPage(device) == "REG_SZ " + name; });
}

// Three pages linked in a ring by their next and previous names: Alpha slides between pages and
// has soft keys and a gesture; Beta's d-pad moves between pages; Gamma's d-pad moves among items.
void PutTheme() {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Alpha"));
  PutFile(kTheme + "Page_Alpha\\page.dat", PageFile({.softKeys = true, .slide = true, .previous = "Gamma", .next = "Beta"}));
  PutFile(kTheme + "Page_Beta\\page.dat", PageFile({.dpadMode = 1, .previous = "Alpha", .next = "Gamma"}));
  PutFile(kTheme + "Page_Gamma\\page.dat", PageFile({.dpadMode = 0, .softKeys = true, .previous = "Beta", .next = "Alpha"}));
  PutScript(kTheme + "Page_Alpha\\g_down.script", "Page:Beta,2\r\n");
  PutScript(kTheme + "Page_Alpha\\left.script", "Page:Beta,2\r\n");
  PutScript(kTheme + "Page_Alpha\\right.script", "PlaySound:[Path2]\\ding.wav\r\nLaunch:\\Windows\\fexplore.exe\r\n");
  PutScript(kTheme + "Page_Gamma\\left.script", "Page:Alpha,2\r\n");
  PutFile(kTheme + "ding.wav", SilentWave());
}

TEST(InputScriptsEndToEnd, StrokesKeysAndSoftKeysMoveBetweenPagesAndRunScripts) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  PutTheme();
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // Alpha is up once its soft keys are.
  ASSERT_TRUE(device.WaitWindow("menu_worker"));

  // A quick stroke down a third of the screen runs Alpha's gesture script, although Alpha slides
  // between pages: the slide needs the stroke to go across.
  ASSERT_TRUE(device.Drag(120, 60, 120, 250));
  ASSERT_TRUE(ShowsPage(device, "Beta")) << LastPage(device);

  // Beta's d-pad moves between pages: right to its next page.
  ASSERT_TRUE(device.Key("right"));
  ASSERT_TRUE(ShowsPage(device, "Gamma")) << LastPage(device);

  // Gamma's d-pad moves among items (it has none): right changes no page, so its left soft key's
  // script takes Gamma, not Alpha, to Alpha.
  ASSERT_TRUE(device.Key("right"));
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(ShowsPage(device, "Alpha")) << LastPage(device);

  // A finger slide from right to left across Alpha brings in its next page.
  ASSERT_TRUE(device.Drag(220, 150, 20, 150, 400));
  ASSERT_TRUE(ShowsPage(device, "Beta")) << LastPage(device);
  ASSERT_TRUE(device.Key("left"));
  ASSERT_TRUE(ShowsPage(device, "Alpha")) << LastPage(device);

  // Alpha's right soft key plays the theme's sound and starts the explorer.
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Key("f2"));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "ding.wav", mark));
  EXPECT_TRUE(device.WaitWindow("StandIn"));
}

// Two pages with one button each: Lobby's button switches to Hall, Hall's plays the theme's sound
// and starts the explorer. The task bar stands above the page, so the screen is the page moved
// down by its height.
TEST(InputScriptsEndToEnd, TappedButtonsRunTheirTapScripts) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const int taskBar = 26;
  PutFile(kTheme + "defaults.dat", DefaultsFile("Lobby"));
  PutFile(kTheme + "Page_Lobby\\page.dat", PageFile({}));
  PutFile(kTheme + "Page_Lobby\\0.item", ButtonFile(40, 100));
  PutScript(kTheme + "Page_Lobby\\0.script", "Page:Hall,2\r\nEvent:OnHold\r\nPage:Lobby\r\n");
  PutFile(kTheme + "Page_Hall\\page.dat", PageFile({}));
  PutFile(kTheme + "Page_Hall\\0.item", ButtonFile(150, 200));
  PutScript(kTheme + "Page_Hall\\0.script", "PlaySound:[Path2]\\ding.wav\r\nLaunch:\\Windows\\fexplore.exe\r\n");
  PutFile(kTheme + "ding.wav", SilentWave());
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // Once the button shows, a tap on it runs its tap section, not its hold section.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsButtonAt(shot, 40, taskBar + 100); }));
  ASSERT_TRUE(device.Tap(56, taskBar + 116));
  ASSERT_TRUE(ShowsPage(device, "Hall")) << LastPage(device);

  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsButtonAt(shot, 150, taskBar + 200); }));
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(166, taskBar + 216));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "ding.wav", mark));
  EXPECT_TRUE(device.WaitWindow("StandIn"));
  EXPECT_EQ(LastPage(device), "REG_SZ Hall");
}

}  // namespace
