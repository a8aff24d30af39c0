// The licence agreement on a running device: "cectl install" asks before anything is copied, a
// decline leaves the device as it was, an accept installs, and an update asks no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"
#include "windows.h"

namespace {

namespace e2e = ce::testing::e2e;

constexpr COLORREF kTitleColour = RGB(7, 6, 110);
const char* const kShell = "\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPShell.exe";

std::string PackageFolder() { return (e2e::BuildFolder().parent_path() / "package").string(); }

// "cectl install" from a process of its own, as a person's script runs it while the device runs.
std::future<e2e::CectlResult> InstallInBackground() {
  return std::async(std::launch::async, [] { return e2e::Cectl({"install", PackageFolder()}); });
}

std::optional<e2e::WindowInfo> AgreementWindow(e2e::HeadlessDevice& device) {
  for (const auto& window : device.WindowList()) {
    if (window.visible && window.title == "Morvix Desktop") return window;
  }
  return std::nullopt;
}

// The painted title band in the dialog's colour above the agreement text's dark lines.
bool ShowsAgreement(const e2e::Image& image, const RECT& dialog) {
  int titlePixels = 0;
  for (int y = dialog.top; y < dialog.top + 40 && y < dialog.bottom; ++y) {
    for (int x = dialog.left; x < dialog.right; ++x) {
      if (e2e::Near(image.At(x, y), kTitleColour, 24)) ++titlePixels;
    }
  }
  const RECT textBox{dialog.left, (dialog.top + dialog.bottom) / 2, dialog.right, dialog.bottom - 4};
  return titlePixels > 20 && e2e::AnyDark(image, textBox);
}

bool Installed() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Murrelkin\\Morvix Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

TEST(AgreementE2eTest, FirstInstallationAsksDeclineLeavesNothingAcceptInstallsUpdateAsksNoMore) {
  e2e::HeadlessDevice device(e2e::DeviceOptions{.install_package = false});
  ASSERT_TRUE(device.started()) << device.failure();

  auto declined = InstallInBackground();
  ASSERT_TRUE(e2e::WaitFor([&] { return AgreementWindow(device).has_value(); }));
  const RECT dialog = AgreementWindow(device)->rect;
  EXPECT_TRUE(device.ScreenShows([&](const e2e::Image& image) { return ShowsAgreement(image, dialog); }));
  ASSERT_TRUE(device.Key("F2"));  // Decline
  const auto decline = declined.get();
  EXPECT_NE(decline.code, 0);
  EXPECT_NE(decline.output.find("cancelled"), std::string::npos) << decline.output;
  EXPECT_FALSE(std::filesystem::exists(e2e::HostPath(kShell)));
  EXPECT_FALSE(Installed());
  EXPECT_FALSE(std::filesystem::exists(e2e::HostPath("\\Windows\\StartUp\\ZEPShell.lnk")));

  auto accepted = InstallInBackground();
  ASSERT_TRUE(e2e::WaitFor([&] { return AgreementWindow(device).has_value(); }));
  ASSERT_TRUE(device.Key("F1"));  // Accept
  const auto accept = accepted.get();
  EXPECT_EQ(accept.code, 0) << accept.output;
  EXPECT_TRUE(std::filesystem::exists(e2e::HostPath(kShell)));
  EXPECT_TRUE(Installed());
  EXPECT_EQ(device.RegGet("HKCR\\ZEP.Theme\\shell\\open\\command", ""),
            "REG_SZ \"\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPSkins.exe\" /F%1");

  // An update goes through without asking.
  const auto update = e2e::Cectl({"install", PackageFolder()});
  EXPECT_EQ(update.code, 0) << update.output;
}

TEST(AgreementE2eTest, InstallationOntoAStoppedDeviceAsksNothingAndIsLogged) {
  const std::size_t before = e2e::DeviceLog().size();
  e2e::HeadlessDevice device;  // installs the package before it starts
  ASSERT_TRUE(device.started()) << device.failure();
  EXPECT_NE(e2e::DeviceLog().find("cabinstall: unattended installation", before), std::string::npos);
  EXPECT_TRUE(Installed());
}

std::vector<e2e::WindowInfo> DesktopWindows(e2e::HeadlessDevice& device) {
  std::vector<e2e::WindowInfo> found;
  for (const auto& window : device.WindowList()) {
    if (window.class_name == "MorvixDesktopWindow") found.push_back(window);
  }
  return found;
}

TEST(AgreementE2eTest, UpdateOnARunningDeviceMakesTheRunningDesktopMakeItsWindowAgain) {
  e2e::HeadlessDevice device;
  ASSERT_TRUE(device.started()) << device.failure();
  const auto shell = device.Run(kShell);
  // Expectations only from here: the desktop started must be closed again whatever happens.
  EXPECT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const auto before = DesktopWindows(device);
  EXPECT_EQ(before.size(), 1u);
  if (before.size() == 1) {
    const auto update = e2e::Cectl({"install", PackageFolder()});
    EXPECT_EQ(update.code, 0) << update.output;
    std::vector<e2e::WindowInfo> after;
    EXPECT_TRUE(e2e::WaitFor([&] {
      after = DesktopWindows(device);
      return after.size() == 1 && after[0].hwnd != before[0].hwnd;
    }));
    EXPECT_TRUE(after.size() == 1 && after[0].pid == before[0].pid) << "the same ZEPShell makes the new window";
  }
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
