// A theme exported through the "Export Theme" dialog on one device, imported with ZEPSkins on a
// fresh one and applied there: the same pages come up with the same buttons, clock and pictures on
// screen, and the items find their pictures, sounds and weather icons in the imported theme's own
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "shell/sip/keyboard_layout.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

const std::string kZepSkins = kProgramFolder + "ZEPSkins.exe";
const std::string kProbe = "\\Windows\\exportprobe.exe";
const std::string kProbeLog = "\\Temp\\export_probe.log";
constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kDpi = 192;
constexpr int kTaskBar = (26 * kDpi + 48) / 96;
constexpr std::uint32_t kClockType = 6;
constexpr std::uint32_t kButtonType = 9;
constexpr COLORREF kSun = RGB(255, 0, 0);
constexpr COLORREF kMoon = RGB(0, 0, 255);
constexpr COLORREF kStar = RGB(255, 255, 0);
constexpr COLORREF kFace = RGB(64, 64, 64);
constexpr COLORREF kHourHand = RGB(0, 160, 0);
constexpr COLORREF kMinuteHand = RGB(255, 0, 255);

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }



Bytes PageFileWithSoftKeys(const std::string& left, const std::string& right) {
  return Framed(Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(0), Byte(1), Byte(1),
                        WireString(left), WireString(right), Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""),
                        WireString(""), Int32(10)}));
}

// A square 24-bit bitmap of one colour.
Bytes SquareBitmap(int side, COLORREF color) {
  const int stride = (side * 3 + 3) & ~3;
  Bytes file = Concat({Bytes{'B', 'M'}, Int32(static_cast<std::uint32_t>(54 + stride * side)), Int32(0), Int32(54),
                       Int32(40), Int32(static_cast<std::uint32_t>(side)), Int32(static_cast<std::uint32_t>(side)),
                       Bytes{1, 0, 24, 0}, Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), Int32(0)});
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      file.push_back(GetBValue(color));
      file.push_back(GetGValue(color));
      file.push_back(GetRValue(color));
    }
    for (int pad = side * 3; pad < stride; ++pad) file.push_back(0);
  }
  return file;
}

// A button at (left, top) showing `picture`, with `label` below it when there is one; the button
// sizes itself from its picture and label when loaded.
Bytes ButtonItemFile(int left, int top, const std::string& picture, const std::string& label) {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left), Int32(top), Int32(0), WireString(picture),
                                WireString(""), Int32(0), Byte(label.empty() ? 0 : 1), WireString(label),
                                FontBytes(10, 0xFFFFFF), Int32(3), Byte(0)});
  return Concat({Int32(kButtonType), Framed(payload)});
}

// An analog clock at (left, top) on the face picture `face`, with hands of its own colours.
Bytes ClockItemFile(int left, int top, const std::string& face) {
  const Bytes payload = Concat({
      Int32(left), Int32(top), Int32(left), Int32(top), Int32(0), WireString(face),
      Int32(0), Int32(0xFFFFFFFF),                                // analog, the device's zone
      Int32(kHourHand), Int32(kMinuteHand), Int32(3), Int32(3),
      Int32(0),                                                   // radius: half the face
      Byte(1), Byte(1), Byte(0), Byte(0),                         // leading zero, 12-hour, AM/PM, faded
      FontBytes(12, 0xFFFFFF), Int32(0x808080), Int32(0),         // faded colour, left aligned
      WireString(""), Byte(0), WireString(""), WireString(""),
      Int32(0), Int32(0), Int32(0), Int32(0),
  });
  return Concat({Int32(kClockType), Framed(payload)});
}

// Whether `haystack` holds `needle` somewhere.
bool Holds(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

bool Shows(const std::vector<COLORREF>& pixels, COLORREF color) {
  return std::any_of(pixels.begin(), pixels.end(), [&](COLORREF c) { return Near(c, color, 2); });
}

Bytes ScriptLine(const std::string& line) { return Text(line + "\r\n"); }

std::string ReadLog() {
  std::ifstream in(HostPath(kProbeLog), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rectangle of the last log line that begins with `what`.
std::optional<RECT> LoggedRect(const std::string& what) {
  std::istringstream lines(ReadLog());
  std::optional<RECT> found;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(what + " ")) continue;
    std::istringstream numbers(line.substr(what.size() + 1));
    RECT rect{};
    if (numbers >> rect.left >> rect.top >> rect.right >> rect.bottom) found = rect;
  }
  return found;
}

bool VisibleDialog(HeadlessDevice& device, const std::string& title) {
  for (const WindowInfo& window : device.WindowList()) {
    if (window.class_name == "Dialog" && window.title == title && window.visible) return true;
  }
  return false;
}

bool SoftKeyBarShown(HeadlessDevice& device) {
  for (const WindowInfo& window : device.WindowList()) {
    if (window.class_name == "menu_worker" && window.visible) return true;
  }
  return false;
}

// The page area: everything below the task bar, whose clock may differ between the two devices.
std::vector<COLORREF> PageArea(const Image& shot) {
  std::vector<COLORREF> pixels;
  for (int y = kTaskBar; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) pixels.push_back(shot.At(x, y));
  }
  return pixels;
}

// The page area once two screenshots a moment apart agree, painting having settled.
std::vector<COLORREF> SettledPageArea(HeadlessDevice& device) {
  std::vector<COLORREF> screen;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    std::vector<COLORREF> now = PageArea(shot);
    const bool settled = !screen.empty() && now == screen;
    screen = std::move(now);
    return settled;
  }));
  return screen;
}

struct Screens {
  std::vector<COLORREF> first;
  std::vector<COLORREF> second;
};

// Both pages of the desktop on the theme of "Portrait Theme": the first once it shows with its
// soft keys, the second once the desktop has switched to it. The device's clock is set to the
// same minute on every device, a few seconds into it, for the clock to show the same time.
Screens DesktopScreens(HeadlessDevice& device) {
  EXPECT_TRUE(SetDeviceClock("2026-12-17T10:08:05Z"));
  EXPECT_TRUE(device.RegSet(kSettingsKey, "LastPage", "REG_SZ", ""));
  const CectlResult shell = device.Run(kShell);
  EXPECT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  Screens screens;
  screens.first = SettledPageArea(device);
  device.Run(kShell, {"vpNextPage"});
  EXPECT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Second"; })) << LastPage(device);
  screens.second = SettledPageArea(device);
  device.Close(shell, "MorvixDesktopWindow");
  return screens;
}

void MakeTheme(const std::string& theme) {
  PutFile(theme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(theme + "Page_Desktop\\page.dat", PageFileWithSoftKeys("Menu", "Start"));
  PutFile(theme + "Page_Desktop\\0.item", ButtonItemFile(20, 40, "\\Pictures\\sun.bmp", "Sun"));
  PutFile(theme + "Page_Desktop\\0.script", ScriptLine("PlaySound:\\Sounds\\ding.wav"));
  PutFile(theme + "Page_Desktop\\1.item", ClockItemFile(250, 40, "\\Pictures\\face.bmp"));
  PutFile(theme + "Page_Desktop\\g_left.script", ScriptLine("Prev:"));
  PutFile(theme + "Pinned\\0.item", ButtonItemFile(0, 400, "\\Pictures\\moon.bmp", ""));
  PutFile(theme + "SyncStart.script", ScriptLine("Next:"));
  // A second page, made after the first, with a labelled button of its own.
  PutFile(theme + "Page_Second\\page.dat", PageFileWithSoftKeys("Back", "Home"));
  PutFile(theme + "Page_Second\\0.item", ButtonItemFile(100, 120, "\\Pictures\\star.bmp", "Star"));
  PutFile("\\Pictures\\sun.bmp", SquareBitmap(40, kSun));
  PutFile("\\Pictures\\moon.bmp", SquareBitmap(40, kMoon));
  PutFile("\\Pictures\\star.bmp", SquareBitmap(40, kStar));
  PutFile("\\Pictures\\face.bmp", SquareBitmap(81, kFace));
  PutFile("\\Sounds\\ding.wav", Text("ding sound"));
  PutFile("\\Icons\\Large\\1.png", Text("large icon"));
}

// Types the text on the input panel that the probe reports, key by key.
void TypeOnPanel(HeadlessDevice& device, const std::u16string& text) {
  std::optional<RECT> panel;
  ASSERT_TRUE(WaitFor([&] { return (panel = LoggedRect("panel")).has_value(); })) << ReadLog();
  const int width = panel->right - panel->left;
  const int height = panel->bottom - panel->top;
  for (const char16_t c : text) {
    for (const auto& key : ce::shell::KeyboardKeys()) {
      if (key.character != c) continue;
      const RECT rect = ce::shell::KeyRect(key, width, height);
      ASSERT_TRUE(device.Tap(panel->left + (rect.left + rect.right) / 2, panel->top + (rect.top + rect.bottom) / 2));
    }
  }
}

TEST(ThemeExportEndToEnd, ExportedThemeImportsOnAFreshDeviceAndShowsTheSamePages) {
  ASSERT_TRUE(kDeviceOnUtc);
  const std::string theme = "\\My Theme\\";
  Screens before;
  Bytes themeFile;
  {
    HeadlessDevice device({.width = kWidth, .height = kHeight, .dpi = kDpi});
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    MakeTheme(theme);
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Portrait Theme", "REG_SZ", "\\My Theme"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Path", "REG_SZ", "\\Icons\\Large"));
    before = DesktopScreens(device);
    // The pictures are on screen: the pinned moon on both pages.
    ASSERT_TRUE(Shows(before.first, kSun) && Shows(before.first, kMoon) && Shows(before.first, kFace) &&
                Shows(before.first, kHourHand));
    ASSERT_TRUE(Shows(before.second, kStar) && Shows(before.second, kMoon) && !Shows(before.second, kSun));

    // The export, as a person runs it: the name typed on the input panel, Done, the notice read.
    fs::remove(HostPath(kProbeLog));
    InstallFile(BuildFolder() / "zepshell_export_probe", HostPath(kProbe));
    const CectlResult probe = device.Run(kProbe);
    std::optional<RECT> name;
    ASSERT_TRUE(WaitFor([&] { return (name = LoggedRect("name")).has_value(); })) << ReadLog();
    ASSERT_TRUE(device.Tap((name->left + name->right) / 2, (name->top + name->bottom) / 2));
    TypeOnPanel(device, u"blue");
    ASSERT_TRUE(device.Key("softleft"));
    ASSERT_TRUE(WaitFor([&] { return VisibleDialog(device, "Notice"); })) << device.Windows();
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_TRUE(WaitFor([&] { return ReadLog().ends_with("done\n"); })) << ReadLog();
    themeFile = FileBytes("\\blue.zepskin");
    ASSERT_GT(themeFile.size(), 12u);
    EXPECT_EQ(Bytes(themeFile.begin(), themeFile.begin() + 4), (Bytes{'K', 'J', 0, 0}));
  }

  // The fresh device: nothing of the theme, its pictures, sounds or icons is left.
  for (const char* gone : {"\\My Theme", "\\Pictures", "\\Sounds", "\\Icons", "\\blue.zepskin"}) {
    fs::remove_all(HostPath(gone));
  }
  HeadlessDevice device({.width = kWidth, .height = kHeight, .dpi = kDpi});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  PutFile("\\Temp\\blue.zepskin", themeFile);
  ASSERT_EQ(device.Run(kZepSkins, {"/I\\Temp\\blue.zepskin/D\\Themes\\Blue"}, true).code, 0);
  const std::string imported = "\\Themes\\Blue\\";
  EXPECT_EQ(FileBytes(imported + "_Images\\sun.bmp"), SquareBitmap(40, kSun));
  EXPECT_EQ(FileBytes(imported + "_Images\\moon.bmp"), SquareBitmap(40, kMoon));
  EXPECT_EQ(FileBytes(imported + "_Images\\star.bmp"), SquareBitmap(40, kStar));
  EXPECT_EQ(FileBytes(imported + "_Images\\face.bmp"), SquareBitmap(81, kFace));
  EXPECT_EQ(FileBytes(imported + "_Sounds\\ding.wav"), Text("ding sound"));
  EXPECT_EQ(FileBytes(imported + "Large\\1.png"), Text("large icon"));
  // The items name their pictures in the theme's own folder.
  EXPECT_TRUE(Holds(FileBytes(imported + "Page_Desktop\\0.item"), WireString("[Path2]\\_Images\\sun.bmp")));
  EXPECT_TRUE(Holds(FileBytes(imported + "Page_Desktop\\1.item"), WireString("[Path2]\\_Images\\face.bmp")));
  EXPECT_TRUE(Holds(FileBytes(imported + "Pinned\\0.item"), WireString("[Path2]\\_Images\\moon.bmp")));
  EXPECT_TRUE(Holds(FileBytes(imported + "Page_Second\\0.item"), WireString("[Path2]\\_Images\\star.bmp")));
  EXPECT_EQ(FileBytes(imported + "Page_Desktop\\0.script"), ScriptLine("PlaySound:[Path2]\\_Sounds\\ding.wav"));
  EXPECT_EQ(FileBytes(imported + "Page_Desktop\\g_left.script"), ScriptLine("Prev:"));
  EXPECT_EQ(FileBytes(imported + "SyncStart.script"), ScriptLine("Next:"));
  EXPECT_EQ(FileBytes(imported + "Page_Second\\page.dat"), PageFileWithSoftKeys("Back", "Home"));
  // The theme reads its weather icons from its own folder.
  const Bytes weather = FileBytes(imported + "weather.dat");
  const Bytes large = Concat({Int32(static_cast<std::uint32_t>(weather.size() - 4)), WireString("[Path2]\\Large")});
  EXPECT_EQ(Bytes(weather.begin(), weather.begin() + std::min(weather.size(), large.size())), large);

  ASSERT_TRUE(device.RegSet(kSettingsKey, "Portrait Theme", "REG_SZ", "\\Themes\\Blue"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Path", "REG_SZ", ""));
  const Screens after = DesktopScreens(device);
  EXPECT_TRUE(before.first == after.first) << "the imported theme's first page looks different";
  EXPECT_TRUE(before.second == after.second) << "the imported theme's second page looks different";
}

}  // namespace
