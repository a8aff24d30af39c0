#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"
#include "testing/local_http_server.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;
using ce::net::testing::LocalHttpServer;

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr std::size_t kUserMenuSettings = 5;
constexpr std::size_t kAuthorMenuSettings = 10;

// The settings rows, top to bottom.
constexpr int kGeneralRow = 0;
constexpr int kWakeupRow = 1;
constexpr int kPimRow = 3;
constexpr int kMiscellaneousRow = 4;
// Rows of their pages.
constexpr int kExportThemeRow = 1;
constexpr int kShowCarrierRow = 3;
constexpr int kRunOnSoftResetRow = 2;
constexpr int kPimApplicationRow = 0;
constexpr int kAgendaFusionOption = 2;
constexpr int kOverrideLaunchAnimationsRow = 1;
constexpr int kShowLaunchAnimationsRow = 2;
constexpr int kKeypadDialingRow = 6;

// The export dialog's name field, 15 to 27 dialog units below the task bar.
constexpr int kExportNameY = 26 + 21 * 13 / 8;

constexpr COLORREF kBarGrey = RGB(128, 128, 128);
const std::string kPhoneState = "HKLM\\System\\State\\Phone";
const std::string kCities = kSettingsKey + "\\Cities";

const std::string kShortcut = "\\Windows\\StartUp\\ZEPShell.lnk";

bool Exists(const std::string& device_path) { return fs::exists(HostPath(device_path)); }

// "defaults.dat" of a user-mode theme with the launch animation flags and, when `tabBar`, a tab
// bar of one tab at the bottom in grey.
Bytes ThemeDefaults(bool showLaunchAnimations, bool overrideLaunchAnimations, bool tabBar) {
  const auto image = [&](const char* path) { return WireString(tabBar ? path : ""); };
  Bytes bar = Concat({image("\\Bar\\back.bmp"), image("\\Bar\\high.bmp"), image(""), FontBytes(6, 0),
                      FontBytes(12, 0xFFFFFF), Int32(tabBar ? 1 : 0)});
  if (tabBar) bar = Concat({bar, WireString("Desktop"), WireString(""), WireString(""), WireString(""), Int32(0)});
  return Framed(Concat({WireString("Desktop"), Byte(0), Int32(0), Byte(showLaunchAnimations ? 1 : 0),
                        Byte(overrideLaunchAnimations ? 1 : 0), Byte(tabBar ? 1 : 0), Int32(1), bar, Int32(7),
                        Byte(0)}));
}

class SettingsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    fs::create_directories(HostPath(kTheme + "Page_Desktop"));
    PutFile("\\Bar\\back.bmp", SolidBitmapFile(16, 20, kBarGrey));
    PutFile("\\Bar\\high.bmp", SolidBitmapFile(kWidth / 4, 24, RGB(255, 255, 255)));
    // A city whose weather was never fetched: the stored weather is stale.
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Server", "REG_SZ", "127.0.0.1:" + std::to_string(server.port())));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
    ASSERT_TRUE(device.RegSet(kCities, "0", "REG_SZ", "Sydney::SYD"));
    ASSERT_TRUE(device.RegSet(kSettingsKey, "Show Carrier", "REG_DWORD", "0"));
  }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  void StartShell() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(blank), RGB(0, 0, 0)); }));
  }
  void RestartShell() {
    device.Close(shell, "MorvixDesktopWindow");
    ASSERT_NO_FATAL_FAILURE(StartShell());
  }

  void TapSoftKey(bool left) { author_ui::TapSoftKey(device, left, kWidth, kHeight); }
  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }

  // The desktop window's title once it has one.
  std::string Title() {
    std::string title;
    WaitFor([&] {
      const std::vector<WindowInfo> desktop = Visible(device, "MorvixDesktopWindow");
      return !desktop.empty() && !(title = desktop.front().title).empty();
    });
    return title;
  }

  bool WeatherRequested() {
    for (const auto& request : server.Requests()) {
      if (request.target.find("location=SYD") != std::string::npos) return true;
    }
    return false;
  }

  void OpenPage(int settingsRow) {
    ASSERT_TRUE(device.Tap(kRowsX, RowY(settingsRow)));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == 2; }));
  }
  void ConfirmPage() {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == 1; }));
  }
  // Taps the settings row, then in its page the rows, then Done on the page.
  void ToggleOnPage(int settingsRow, const std::vector<int>& pageRows) {
    ASSERT_NO_FATAL_FAILURE(OpenPage(settingsRow));
    for (const int row : pageRows) ASSERT_TRUE(device.Tap(kRowsX, RowY(row)));
    ASSERT_NO_FATAL_FAILURE(ConfirmPage());
  }

  LocalHttpServer server;
  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  const POINT blank{400, 560};
};

TEST_F(SettingsEndToEnd, PagesChangeTheProgramAndDoneSavesEverything) {
  PutFile(kTheme + "defaults.dat", ThemeDefaults(true, false, true));
  // The installation puts the desktop into the start-up folder: a person who took it out.
  fs::remove(HostPath(kShortcut));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  const auto barShown = [](const Image& shot) { return Near(shot.At(kWidth - 2, kHeight - 18), kBarGrey); };
  ASSERT_TRUE(device.ScreenShows(barShown));
  ASSERT_NE(device.RegGet(kSettingsKey, "Speed Dial"), "REG_DWORD 0");
  ASSERT_FALSE(Exists(kTheme + "weather.dat"));

  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
  // The dialog's menu bar covers the tab bar.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return !barShown(shot); }));

  // The wake-up page writes the start-up shortcut at its own OK.
  ASSERT_NO_FATAL_FAILURE(ToggleOnPage(kWakeupRow, {kRunOnSoftResetRow}));
  ASSERT_TRUE(WaitFor([&] { return Exists(kShortcut); }));
  const Bytes shortcut = FileBytes(kShortcut);
  const std::string target = "\"\\Windows\\ZEPStartup.exe\" /boot";
  EXPECT_EQ(std::string(shortcut.begin(), shortcut.end()), std::to_string(target.size()) + "#" + target);

  // The PIM program is picked from its options; the picker closes at the pick.
  ASSERT_NO_FATAL_FAILURE(OpenPage(kPimRow));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kPimApplicationRow)));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 3; }));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kAgendaFusionOption)));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 2; }));
  ASSERT_NO_FATAL_FAILURE(ConfirmPage());

  // Launch animations overridden and off, keypad dialing off: only the settings' Done saves them.
  ASSERT_NO_FATAL_FAILURE(
      ToggleOnPage(kMiscellaneousRow, {kOverrideLaunchAnimationsRow, kShowLaunchAnimationsRow, kKeypadDialingRow}));
  EXPECT_NE(device.RegGet(kSettingsKey, "Speed Dial"), "REG_DWORD 0");
  EXPECT_NE(device.RegGet(kSettingsKey, "PIM Type"), "REG_DWORD 2");
  // Automatic updates are off: nothing has asked for the weather yet.
  EXPECT_FALSE(WeatherRequested());

  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "Speed Dial") == "REG_DWORD 0"; }));
  EXPECT_EQ(device.RegGet(kSettingsKey, "PIM Type"), "REG_DWORD 2");
  for (const char* value : {"Explorer", "ClearType", "Return to First Page", "Return on Activate", "Boot Delay",
                            "Show Carrier", "Hide during phone call", "Farenheit", "Weather Update", "Low Mem Mode",
                            "Use New Volume", "Volume Skin", "Float Window", "Autoconnect to Internet",
                            "Automatically update weather", "Touch Move", "PIM Type"}) {
    EXPECT_TRUE(device.RegGet(kSettingsKey, value).has_value()) << value;
  }
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), ThemeDefaults(false, true, true));
  EXPECT_TRUE(Exists(kTheme + "weather.dat"));
  // The stale weather is fetched by ZEPSky although automatic updates are off.
  EXPECT_TRUE(WaitFor([&] { return WeatherRequested(); }));
  // The tab bar, its images freed by the Done, is laid out and drawn again.
  EXPECT_TRUE(device.ScreenShows(barShown));

  // Unchecked again, the shortcut goes.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
  ASSERT_NO_FATAL_FAILURE(ToggleOnPage(kWakeupRow, {kRunOnSoftResetRow}));
  EXPECT_TRUE(WaitFor([&] { return !Exists(kShortcut); }));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
}

// From the author menu: the export through the general page, a missing explorer refused, a change
// kept by the running program after Cancel and gone after a restart.
TEST_F(SettingsEndToEnd, AuthorMenuSettingsExportAtOnceAndCancelKeepsChangesUntilRestart) {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
  const std::string explorer = "\\Windows\\myexplorer.exe";
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Explorer", "REG_SZ", explorer + ",2"));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_EQ(Title(), "Start");

  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, kAuthorMenuSettings));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
  ASSERT_NO_FATAL_FAILURE(OpenPage(kGeneralRow));
  ASSERT_TRUE(DialogOpen(device, "General"));

  // "Export Theme" writes the theme file through the export dialog.
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kExportThemeRow)));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Export Theme"); }));
  ASSERT_TRUE(device.Tap(kRowsX, kExportNameY));
  for (const char* key : {"b", "l", "u", "e"}) ASSERT_TRUE(device.Key(key));
  ASSERT_TRUE(device.Key("softleft"));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Notice"); })) << device.Windows();
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 2; }));
  const Bytes theme = FileBytes("\\blue.zepskin");
  ASSERT_GT(theme.size(), 12u);
  EXPECT_EQ(Bytes(theme.begin(), theme.begin() + 4), (Bytes{'K', 'J', 0, 0}));

  // The explorer does not exist: the page says so and stays; once it does, Done closes the page.
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kShowCarrierRow)));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Error"); })) << device.Windows();
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, "Error"); }));
  EXPECT_TRUE(DialogOpen(device, "General"));
  PutScript(explorer, "explorer");
  ASSERT_NO_FATAL_FAILURE(ConfirmPage());

  // Cancelled: the running program shows the carrier, nothing is saved, the export stays.
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
  // The carrier shows in the title once the phone names its operator.
  ASSERT_TRUE(device.RegSet(kPhoneState, "Current Operator Name", "REG_SZ", "Morvix Mobile"));
  EXPECT_TRUE(WaitFor([&] { return Title() == "Morvix Mobile"; })) << Title();
  EXPECT_EQ(device.RegGet(kSettingsKey, "Show Carrier"), "REG_DWORD 0");
  EXPECT_EQ(FileBytes("\\blue.zepskin"), theme);
  EXPECT_FALSE(WeatherRequested());

  ASSERT_NO_FATAL_FAILURE(RestartShell());
  EXPECT_EQ(Title(), "Start");
}

}  // namespace
