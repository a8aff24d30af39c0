// Today plugins on a page: the sample Today item library of the package registered as Today items,
// chosen in "Manage Plugins", placed, drawn over the wallpaper in the host's colour, walked into
// with the d-pad, dragged in plugin move mode, and their placement files on disk.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "author_ui.h"
#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

const std::string kItems = "HKLM\\Software\\Microsoft\\Today\\Items\\";
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kThemeYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

struct Screen {
  int width;
  int height;
  int dpi;
};

bool Same(COLORREF a, COLORREF b) { return Near(a, b, 12); }

void RegisterItem(HeadlessDevice& device, const std::string& name, const std::string& library, int height) {
  ASSERT_TRUE(device.RegSet(kItems + name, "DLL", "REG_SZ", library));
  ASSERT_TRUE(device.RegSet(kItems + name, "Height", "REG_DWORD", std::to_string(height)));
  ASSERT_TRUE(device.RegSet(kItems + name, "Enabled", "REG_DWORD", "1"));
}

std::string Count(HeadlessDevice& device, const std::string& item, const std::string& what) {
  return device.RegGet(kItems + item, what).value_or("none");
}

// A placement file as the host keeps it: the name in 100 bytes, the block length and the block.
Bytes PlacementFile(const std::string& name, int x, int y, COLORREF colour) {
  Bytes field = Concat({Units(name), Bytes{0, 0}});
  field.resize(100, 0);
  return Concat({field, Int32(12), Int32(static_cast<std::uint32_t>(x)), Int32(static_cast<std::uint32_t>(y)),
                 Int32(static_cast<std::uint32_t>(colour))});
}

// The first row at or below `from` (below the task bar, whose flag has every colour) of column x
// whose pixel is `colour`; -1 when none.
int FirstRowOf(const Image& shot, int x, int from, COLORREF colour) {
  for (int y = from; y < shot.height; ++y)
    if (Same(shot.At(x, y), colour)) return y;
  return -1;
}

// The sample item draws a square of side h/2 at (h/4, h/4) of its strip in the text colour.
bool SquareAt(const Image& shot, int stripTop, int h, COLORREF colour) {
  return Same(shot.At(h / 2, stripTop + h / 2), colour) && !Same(shot.At(h / 2, stripTop + h / 4 - 2), colour);
}

// Waits for the sample's strip placed at `y` (page coordinates) with its square in `colour`; the
// screen row of the page's top, or -1 when it does not show.
int WaitForStrip(HeadlessDevice& device, int y, int h, COLORREF colour, int taskBar) {
  int top = -1;
  const bool shown = device.ScreenShows([&](const Image& shot) {
    const int first = FirstRowOf(shot, h / 2, taskBar, colour);
    if (first < 0) return false;
    top = first - h / 4 - y;
    return SquareAt(shot, top + y, h, colour);
  });
  return shown ? top : -1;
}

class PluginsEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(PluginsEndToEnd, ManagedPluginsShowOverTheWallpaperInTheirColoursAndTakeTheKeys) {
  const Screen& s = GetParam();
  const int scale = s.dpi / 96;
  const int h1 = 24 * scale;
  const int h2 = 32 * scale;
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  RegisterItem(device, "Sample", "sampletoday.dll", h1);
  RegisterItem(device, "Sample2", "\\Windows\\sampletoday.dll", h2);
  // Listed in the dialog but without an item window: never hosted.
  RegisterItem(device, "Broken", "bthutil.dll", h1);
  // Never listed: the shell's own item, and a library that is not there.
  PutFile("\\Windows\\Manila.dll", Bytes{0});
  RegisterItem(device, "Manila", "\\Windows\\MANILA.dll", h1);
  RegisterItem(device, "Gone", "\\Windows\\gone.dll", h1);
  ASSERT_TRUE(device.RegSet("HKLM\\Software\\Microsoft\\Color", "4", "REG_DWORD", std::to_string(kThemeYellow)));
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home", 1));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({.wallpaperColour = kNavy}));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // Plugins > Manage; the rows are Broken, Sample, Sample2: Sample and Sample2 are checked.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, {s.width / 2, s.height * 3 / 4},
                                                {{author_ui::kAuthorMenu, 3}, {"rr", 0}}));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Manage Plugins"); }));
  for (const char* key : {"down", "down", "space", "down", "space"}) ASSERT_TRUE(device.Key(key));
  // Sample2's row, selected last, gets green through "Text Color" (top right): the picker's red
  // and blue sliders at their start, green paged up to the top.
  ASSERT_TRUE(device.Tap(s.width - 44 * scale, 40 * scale));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Color Picker"); }));
  for (const char* key : {"home", "tab", "tab", "home"}) ASSERT_TRUE(device.Key(key));
  for (int step = 0; step < 13; ++step) ASSERT_TRUE(device.Key("pagedown"));
  for (const char* key : {"tab", "tab", "home"}) ASSERT_TRUE(device.Key(key));
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, true, s.width, s.height));
  ASSERT_TRUE(WaitFor([&] { return !author_ui::DialogOpen(device, "Color Picker"); }));
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, true, s.width, s.height));
  ASSERT_TRUE(WaitFor([&] { return !author_ui::DialogOpen(device); }));

  // The first strip at the top of the page, the second right below it; the background is the
  // wallpaper, the squares are in the Today theme's colour and in the colour chosen.
  int top = -1;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    const int first = FirstRowOf(shot, h1 / 2, author_ui::kTaskBar * scale, kThemeYellow);
    if (first < 0) return false;
    top = first - h1 / 4;
    return SquareAt(shot, top, h1, kThemeYellow) && SquareAt(shot, top + h1, h2, kGreen) &&
           Same(shot.At(s.width - 3, top + 2), kNavy) && Same(shot.At(s.width - 3, top + h1 + 2), kNavy);
  }));
  EXPECT_EQ(FileBytes(kTheme + "Plugins\\0.plugin"), PlacementFile("Sample", 0, 0, 0xFFFFFFFF));
  EXPECT_EQ(FileBytes(kTheme + "Plugins\\1.plugin"), PlacementFile("Sample2", 0, h1, kGreen));
  EXPECT_EQ(FileBytes(kTheme + "Page_Home\\page.dat"),
            PageFile({.wallpaperColour = kNavy, .plugins = {"Sample", "Sample2"}}));
  EXPECT_EQ(Count(device, "Sample", "Enabled"), "REG_DWORD 0");
  EXPECT_EQ(Count(device, "Sample2", "Enabled"), "REG_DWORD 0");
  EXPECT_EQ(Count(device, "Broken", "Selections"), "none");

  // Down selects the top strip; right stays in it; down leaves it for the next; Enter acts there.
  for (const char* key : {"down", "right", "down", "enter"}) ASSERT_TRUE(device.Key(key));
  ASSERT_TRUE(WaitFor([&] { return Count(device, "Sample2", "Actions") == "REG_DWORD 1"; }));
  EXPECT_EQ(Count(device, "Sample", "Selections"), "REG_DWORD 1");
  EXPECT_EQ(Count(device, "Sample", "Navigations"), "REG_DWORD 2");
  EXPECT_EQ(Count(device, "Sample", "Lost"), "REG_DWORD 1");
  EXPECT_EQ(Count(device, "Sample2", "Selections"), "REG_DWORD 1");
  EXPECT_EQ(Count(device, "Sample", "Actions"), "none");

  // The shell's setting change reaches both.
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "WM_SETTINGCHANGE", "242", "0"}).code, 0);
  ASSERT_TRUE(WaitFor([&] {
    return Count(device, "Sample", "SettingChanges") == "REG_DWORD 1" &&
           Count(device, "Sample2", "SettingChanges") == "REG_DWORD 1";
  }));

  // A new height is taken at the next refresh; the strip below keeps its place.
  const int taller = 40 * scale;
  ASSERT_TRUE(device.RegSet(kItems + "Sample", "Height", "REG_DWORD", std::to_string(taller)));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return SquareAt(shot, top, taller, kThemeYellow); },
                                 std::chrono::seconds(15)));

  // At the end the desktop gives the Today screen back the items it had on.
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_Quit"}).code, 0);
  EXPECT_TRUE(WaitFor([&] {
    return Count(device, "Sample", "Enabled") == "REG_DWORD 1" && Count(device, "Sample2", "Enabled") == "REG_DWORD 1";
  }));
}

INSTANTIATE_TEST_SUITE_P(Screens, PluginsEndToEnd, ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

// Placement files arrive with theme files: of two naming one plugin the first is taken, damaged
// ones are left out; the strip goes with its page; in plugin move mode it is an outline that is
// dragged up and down.
TEST(PluginPlacementsEndToEnd, TheFirstPlacementWinsDamagedOnesAreSkippedAndADragMovesTheStrip) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const int h = 24;
  RegisterItem(device, "Sample", "sampletoday.dll", h);
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home", 1));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({.wallpaperColour = kNavy, .plugins = {"Sample"}}));
  PutFile(kTheme + "Page_Other\\page.dat", PageFile({.wallpaperColour = kNavy}));
  PutFile(kTheme + "Plugins\\0.plugin", PlacementFile("Sample", 0, 40, kRed));
  PutFile(kTheme + "Plugins\\1.plugin", PlacementFile("Sample", 0, 150, kThemeYellow));
  Bytes unterminated(100, 'A');
  Bytes huge = PlacementFile("Other", 0, 0, 0);
  huge.resize(100);
  const Bytes damaged[] = {
      Concat({unterminated, Int32(12), Int32(0), Int32(0), Int32(0)}),
      PlacementFile("..\\Sample", 0, 0, 0),
      Concat({huge, Int32(400000)}),
      Bytes{},
  };
  for (std::size_t i = 0; i < std::size(damaged); ++i) PutFile(kTheme + "Plugins\\" + std::to_string(2 + i) + ".plugin", damaged[i]);
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  const int top = WaitForStrip(device, 40, h, kRed, author_ui::kTaskBar);
  ASSERT_GE(top, 0);
  EXPECT_TRUE(Same(device.Screenshot().At(230, top + 42), kNavy));

  // A page without it hides it; coming back shows it again.
  device.Run(kShell, {"--page=Other"});
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Same(shot.At(h / 2, top + 40 + h / 2), kNavy); }));
  device.Run(kShell, {"--page=Home"});
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return SquareAt(shot, top + 40, h, kRed); }));

  // Plugins > Move: an outline with the name in place of the strip; dragged down, left of where
  // the stylus went.
  const std::vector<author_ui::MenuStep> move = {{author_ui::kAuthorMenu, 3}, {"rr", 1}};
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, {120, 250}, move));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(230, top + 42), RGB(255, 255, 255)) && Near(shot.At(230, top + 40), RGB(0, 0, 0)) &&
           AnyDark(shot, RECT{60, top + 42, 180, top + 40 + h - 2});
  }));
  ASSERT_TRUE(device.Drag(100, top + 50, 160, top + 130, 600));
  EXPECT_TRUE(WaitFor([&] { return FileBytes(kTheme + "Plugins\\0.plugin") == PlacementFile("Sample", 0, 120, kRed); }));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(230, top + 122), RGB(255, 255, 255)) && Same(shot.At(230, top + 42), kNavy);
  }));
  // The saved list holds the one plugin: the damaged files are gone with the old numbers.
  for (int n = 1; n < 6; ++n) EXPECT_TRUE(FileBytes(kTheme + "Plugins\\" + std::to_string(n) + ".plugin").empty()) << n;

  // Move mode ends: the strip shows where it was dropped.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, {120, 250}, move));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return SquareAt(shot, top + 120, h, kRed); }));

  // The installer closes the desktop's window; the window made anew hosts the plugin again.
  const auto desktop = [&] {
    for (const WindowInfo& w : device.WindowList())
      if (w.visible && w.class_name == "MorvixDesktopWindow") return w.hwnd;
    return DWORD{0};
  };
  const DWORD before = desktop();
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "WM_CLOSE"}).code, 0);
  ASSERT_TRUE(WaitFor([&] { return desktop() != 0 && desktop() != before; }));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return SquareAt(shot, top + 120, h, kRed) && Same(shot.At(230, top + 122), kNavy);
  }));
}

// A finger slide let go short of the next page leaves the page, and its plugin, as they were; the
// neighbour's picture is drawn anew for it after the shell's setting change dropped the pictures.
TEST(PluginPlacementsEndToEnd, ASlideLetGoShortKeepsThePluginShowing) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const int h = 24;
  RegisterItem(device, "Sample", "sampletoday.dll", h);
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({.slide = true, .wallpaperColour = kNavy, .plugins = {"Sample"}}));
  PutFile(kTheme + "Page_Other\\page.dat", PageFile({.wallpaperColour = kRed}));
  PutFile(kTheme + "Plugins\\0.plugin", PlacementFile("Sample", 0, 40, kThemeYellow));
  ASSERT_TRUE(device.RegSet("HKLM\\Software\\Microsoft\\Color", "4", "REG_DWORD", std::to_string(kThemeYellow)));
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const int top = WaitForStrip(device, 40, h, kThemeYellow, author_ui::kTaskBar);
  ASSERT_GE(top, 0);
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "WM_SETTINGCHANGE", "242", "0"}).code, 0);
  ASSERT_TRUE(WaitFor([&] { return Count(device, "Sample", "SettingChanges") == "REG_DWORD 1"; }));
  ASSERT_TRUE(device.Drag(200, 250, 160, 250, 400));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Same(shot.At(230, 250), kNavy) && SquareAt(shot, top + 40, h, kThemeYellow);
  }));
}

}  // namespace
