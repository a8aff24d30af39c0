#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr std::size_t kUserMenuSettings = 5;

// The settings rows, top to bottom.
constexpr int kWakeupRow = 1;
constexpr int kMiscellaneousRow = 4;
// Rows of their pages.
constexpr int kRunOnSoftResetRow = 2;
constexpr int kKeypadDialingRow = 6;

const std::string kShortcut = "\\Windows\\StartUp\\ZEPShell.lnk";

bool Exists(const std::string& device_path) { return fs::exists(HostPath(device_path)); }

class SettingsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
    fs::create_directories(HostPath(kTheme + "Page_Desktop"));
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(blank), RGB(0, 0, 0)); }));
  }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  void TapSoftKey(bool left) { author_ui::TapSoftKey(device, left, kWidth, kHeight); }
  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }

  // Taps the settings row, then in its page the row, then Done on the page.
  void ToggleOnPage(int settingsRow, int pageRow) {
    ASSERT_TRUE(device.Tap(kRowsX, RowY(settingsRow)));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == 2; }));
    ASSERT_TRUE(device.Tap(kRowsX, RowY(pageRow)));
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == 1; }));
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  const POINT blank{400, 560};
};

TEST_F(SettingsEndToEnd, PagesChangeTheProgramAndDoneSavesEverything) {
  ASSERT_NE(device.RegGet(kSettingsKey, "Speed Dial"), "REG_DWORD 0");
  ASSERT_FALSE(Exists(kTheme + "weather.dat"));

  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));

  // The wake-up page writes the start-up shortcut at its own OK.
  ASSERT_NO_FATAL_FAILURE(ToggleOnPage(kWakeupRow, kRunOnSoftResetRow));
  ASSERT_TRUE(WaitFor([&] { return Exists(kShortcut); }));
  const Bytes shortcut = FileBytes(kShortcut);
  const std::string target = "\"\\Windows\\ZEPStartup.exe\" /boot";
  EXPECT_EQ(std::string(shortcut.begin(), shortcut.end()), std::to_string(target.size()) + "#" + target);

  // Keypad dialing off: only the settings' Done saves it.
  ASSERT_NO_FATAL_FAILURE(ToggleOnPage(kMiscellaneousRow, kKeypadDialingRow));
  EXPECT_NE(device.RegGet(kSettingsKey, "Speed Dial"), "REG_DWORD 0");

  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "Speed Dial") == "REG_DWORD 0"; }));
  for (const char* value : {"Explorer", "ClearType", "Return to First Page", "Return on Activate", "Boot Delay",
                            "Show Carrier", "Hide during phone call", "Farenheit", "Weather Update", "Low Mem Mode",
                            "Use New Volume", "Volume Skin", "Float Window", "Autoconnect to Internet",
                            "Automatically update weather", "Touch Move", "PIM Type"}) {
    EXPECT_TRUE(device.RegGet(kSettingsKey, value).has_value()) << value;
  }
  EXPECT_TRUE(Exists(kTheme + "defaults.dat"));
  EXPECT_TRUE(Exists(kTheme + "weather.dat"));

  // Unchecked again, the shortcut goes.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
  ASSERT_NO_FATAL_FAILURE(ToggleOnPage(kWakeupRow, kRunOnSoftResetRow));
  EXPECT_TRUE(WaitFor([&] { return !Exists(kShortcut); }));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
}

}  // namespace
