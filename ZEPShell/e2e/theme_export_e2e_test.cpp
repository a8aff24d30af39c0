// A theme exported through the "Export Theme" dialog on one device, imported with ZEPSkins on a
// fresh one and applied there: the same pages come up with the same screen, and the items find
// their pictures, sounds and weather icons in the imported theme's own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/serial/tests/wire_bytes.h"
#include "shell/sip/keyboard_layout.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;

const std::string kProgramFolder = "\\Program Files\\Murrelkin\\Morvix Desktop\\";
const std::string kShell = kProgramFolder + "ZEPShell.exe";

// This test starts from a theme of its own: the package's default theme files are taken away
// before ZEPShell's first start would install them.
void RemoveDefaultThemeFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(HostPath(kProgramFolder))) {
    if (entry.path().extension() == ".zepskin") files.push_back(entry.path());
  }
  for (const auto& file : files) fs::remove(file);
}
const std::string kZepSkins = kProgramFolder + "ZEPSkins.exe";
const std::string kSettingsKey = "HKCU\\Software\\Murrelkin\\Morvix Desktop";
const std::string kProbe = "\\Windows\\exportprobe.exe";
const std::string kProbeLog = "\\Temp\\export_probe.log";
constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kDpi = 192;
constexpr int kTaskBar = (26 * kDpi + 48) / 96;
constexpr std::uint32_t kPictureItemType = 15;

Bytes FileBytes(const std::string& device_path) {
  std::ifstream in(HostPath(device_path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const std::string& device_path, const Bytes& bytes) {
  const fs::path path = HostPath(device_path);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Byte(std::uint8_t value) { return {value}; }
Bytes Framed(const Bytes& payload) { return Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}); }

Bytes FontBytes(std::uint32_t size, std::uint32_t color) {
  return Concat({Int32(size), Int32(0), Int32(color), Int32(0), WireString("Tahoma")});
}

Bytes DefaultsFile(const std::string& firstPage) {
  const Bytes tabs = Concat({WireString(""), WireString(""), WireString(""), FontBytes(6, 0), FontBytes(12, 0xFFFFFF), Int32(0)});
  return Framed(Concat({WireString(firstPage), Byte(0), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1), tabs, Int32(7), Byte(0)}));
}

Bytes PageFileWithSoftKeys(const std::string& left, const std::string& right) {
  return Framed(Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(0), Byte(1), Byte(1),
                        WireString(left), WireString(right), Int32(0), Byte(0), Byte(0), Byte(0), Byte(0), WireString(""),
                        WireString(""), Int32(10)}));
}

// A picture item: the base item's rect and z-order, then its picture's path.
Bytes PictureItemFile(int left, int top, int right, int bottom, int z, const std::string& picture) {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(right), Int32(bottom), Int32(z), WireString(picture)});
  return Concat({Int32(kPictureItemType), Framed(payload)});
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

std::string LastPage(HeadlessDevice& device) { return device.RegGet(kSettingsKey, "LastPage").value_or(""); }

// The page area: everything below the task bar, whose clock may differ between the two devices.
std::vector<COLORREF> PageArea(const Image& shot) {
  std::vector<COLORREF> pixels;
  for (int y = kTaskBar; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) pixels.push_back(shot.At(x, y));
  }
  return pixels;
}

// The desktop on the theme of "Portrait Theme", once it shows its first page with its soft keys;
// the theme's second page is there to switch to.
std::vector<COLORREF> DesktopScreen(HeadlessDevice& device) {
  EXPECT_TRUE(device.RegSet(kSettingsKey, "LastPage", "REG_SZ", ""));
  const CectlResult shell = device.Run(kShell);
  EXPECT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  EXPECT_TRUE(WaitFor([&] { return SoftKeyBarShown(device); }));
  // Two screenshots a moment apart agree once painting has settled.
  std::vector<COLORREF> screen;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    std::vector<COLORREF> now = PageArea(shot);
    const bool settled = !screen.empty() && now == screen;
    screen = std::move(now);
    return settled;
  }));
  device.Run(kShell, {"vpNextPage"});
  EXPECT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Second"; })) << LastPage(device);
  device.Close(shell, "MorvixDesktopWindow");
  return screen;
}

void MakeTheme(const std::string& theme) {
  PutFile(theme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(theme + "Page_Desktop\\page.dat", PageFileWithSoftKeys("Menu", "Start"));
  PutFile(theme + "Page_Desktop\\0.item", PictureItemFile(20, 40, 220, 140, 0, "\\Pictures\\sun.png"));
  PutFile(theme + "Page_Desktop\\0.script", ScriptLine("PlaySound:\\Sounds\\ding.wav"));
  PutFile(theme + "Page_Desktop\\g_left.script", ScriptLine("Prev:"));
  PutFile(theme + "Pinned\\0.item", PictureItemFile(0, 400, 64, 464, 0, "\\Pictures\\moon.bmp"));
  PutFile(theme + "SyncStart.script", ScriptLine("Next:"));
  PutFile("\\Pictures\\sun.png", Text("sun picture"));
  PutFile("\\Pictures\\moon.bmp", Text("moon picture"));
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
  const std::string theme = "\\My Theme\\";
  std::vector<COLORREF> before;
  Bytes themeFile;
  {
    HeadlessDevice device({.width = kWidth, .height = kHeight, .dpi = kDpi});
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    MakeTheme(theme);
    // A second page, made after the first.
    PutFile(theme + "Page_Second\\page.dat", PageFileWithSoftKeys("Back", "Home"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Portrait Theme", "REG_SZ", "\\My Theme"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Path", "REG_SZ", "\\Icons\\Large"));
    before = DesktopScreen(device);
    ASSERT_FALSE(before.empty());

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
  EXPECT_EQ(FileBytes(imported + "_Images\\sun.png"), Text("sun picture"));
  EXPECT_EQ(FileBytes(imported + "_Images\\moon.bmp"), Text("moon picture"));
  EXPECT_EQ(FileBytes(imported + "_Sounds\\ding.wav"), Text("ding sound"));
  EXPECT_EQ(FileBytes(imported + "Large\\1.png"), Text("large icon"));
  EXPECT_EQ(FileBytes(imported + "Page_Desktop\\0.item"),
            PictureItemFile(20, 40, 220, 140, 0, "[Path2]\\_Images\\sun.png"));
  EXPECT_EQ(FileBytes(imported + "Pinned\\0.item"), PictureItemFile(0, 400, 64, 464, 0, "[Path2]\\_Images\\moon.bmp"));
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
  const std::vector<COLORREF> after = DesktopScreen(device);
  EXPECT_TRUE(before == after) << "the imported theme's first page looks different";
}

}  // namespace
