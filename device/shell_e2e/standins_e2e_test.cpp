// The outside programs' stand-in on a headless device: started through the shell as the system
// starts them, seen on the screen, answering the commands other programs send, closed with OK.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "shell_e2e_fixture.h"

namespace shell_e2e {
namespace {

class StandInTest : public ShellDeviceTest {
 protected:
  void TearDown() override { CloseStandIns(); }
};

TEST_F(StandInTest, EveryOutsideProgramIsOnANewDevice) {
  for (const char* name : {"fexplore.exe", "ctlpnl.exe", "cprog.exe", "volume.exe", "poutlook.exe", "calendar.exe",
                           "addrbook.exe", "tasks.exe", "ZEPStartup.exe"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(e2e::HostPath(std::string("\\Windows\\") + name))) << name;
  }
}

// "cectl install" of the built package onto the running device: each file of its manifest is at
// its device path, a copy of the package's file.
TEST_F(StandInTest, CectlInstallPutsEveryPackageFileAtItsDevicePath) {
  const std::filesystem::path package = e2e::BuildFolder().parent_path() / "package";
  auto installing = std::async(std::launch::async, [&] { return e2e::Cectl({"install", package.string()}); });
  // A first installation onto a running device asks for the licence agreement: accepted here.
  bool accepted = false;
  while (installing.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    if (accepted) continue;
    for (const auto& window : device().WindowList())
      if (window.visible && window.title == "Morvix Desktop") accepted = device().Key("F1");
  }
  const e2e::CectlResult installed = installing.get();
  ASSERT_EQ(installed.code, 0) << installed.output;
  std::ifstream manifest(package / "manifest.txt");
  std::string line;
  int files = 0;
  std::string install_dir;
  while (std::getline(manifest, line)) {
    if (line.starts_with("InstallDir\t")) install_dir = line.substr(11);
    if (!line.starts_with("File\t")) continue;
    const auto second_tab = line.find('\t', 5);
    const auto third_tab = line.find('\t', second_tab + 1);
    ASSERT_NE(third_tab, std::string::npos) << line;
    const std::string source = line.substr(5, second_tab - 5);
    std::string device_path = line.substr(second_tab + 1, third_tab - second_tab - 1);
    // A path without a leading backslash lies in the installation folder.
    if (!device_path.starts_with('\\')) device_path = install_dir + "\\" + device_path;
    // Setup takes the package's profiles as the user's ("profiles.dat") or drops them on an update.
    if (device_path.ends_with("profiles.install.dat")) continue;
    const auto host = e2e::HostPath(device_path);
    ASSERT_TRUE(std::filesystem::is_regular_file(host)) << device_path;
    EXPECT_EQ(std::filesystem::file_size(host), std::filesystem::file_size(package / source)) << device_path;
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST_F(StandInTest, FolderOpenedThroughTheShellShowsTheExplorerWithTheFolderUntilOk) {
  const auto mark = device().LogMark();
  ASSERT_EQ(device().Run(kProbe, {"execute", "\\My Documents"}).code, 0);
  EXPECT_TRUE(device().LogHasAfter("shellprobe: executed \\My Documents started 33", mark));
  ASSERT_TRUE(device().LogHasAfter("fexplore.exe: started \"\\My Documents\"", mark));
  ASSERT_TRUE(device().WaitWindow("StandIn"));
  const auto window = FindWindowListed(device(), "StandIn");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->title, "fexplore.exe \"\\My Documents\"");
  EXPECT_EQ(window->rect.top, kBand);
  EXPECT_EQ(window->rect.bottom, kHeight - kBand);
  EXPECT_EQ(window->rect.right - window->rect.left, kWidth);
  EXPECT_TRUE(device().ScreenShows([](const e2e::Image& image) {
    return ShowsStandInLine(image, u"fexplore.exe", kDpi) && ShowsStandInLine(image, u"\"\\My Documents\"", kDpi);
  }));

  // "OK" is the left soft key.
  ASSERT_TRUE(device().Tap(kWidth / 4, kHeight - kBand / 2));
  EXPECT_TRUE(WaitGone("StandIn"));
  EXPECT_TRUE(device().LogHasAfter("fexplore.exe: StandIn closed", mark));
}

TEST_F(StandInTest, PhoneOpensItsCallLogOnTheCommandsOthersSend) {
  const auto mark = device().LogMark();
  ASSERT_EQ(device().Run("\\Windows\\cprog.exe").code, 0);
  ASSERT_TRUE(e2e::WaitFor([&] { return FindWindowListed(device(), "Dialog", "Phone ").has_value(); }));
  const auto phone = FindWindowListed(device(), "Dialog", "Phone ");
  ASSERT_TRUE(phone);
  EXPECT_TRUE(
      device().ScreenShows([](const e2e::Image& image) { return ShowsStandInLine(image, u"cprog.exe", kDpi); }));

  ASSERT_EQ(e2e::Cectl({"send", phone->hwnd, "WM_COMMAND", "22502", "0"}).code, 0);
  ASSERT_TRUE(device().WaitWindow("MSClog"));
  ASSERT_EQ(e2e::Cectl({"post", "MSClog", "WM_COMMAND", "14701", "0"}).code, 0);
  EXPECT_TRUE(device().LogHasAfter("cprog.exe: MSClog shows the missed calls (command 14701)", mark));
  const auto call_log = FindWindowListed(device(), "MSClog");
  ASSERT_TRUE(call_log);
  EXPECT_EQ(call_log->title, "Call Log");
  EXPECT_EQ(call_log->rect.top, kBand);

  // OK on the call log leaves the phone; OK on the phone ends the program.
  ASSERT_TRUE(device().Key("f1"));
  ASSERT_TRUE(WaitGone("MSClog"));
  EXPECT_TRUE(FindWindowListed(device(), "Dialog", "Phone "));
  ASSERT_TRUE(device().Key("f1"));
  EXPECT_TRUE(WaitGone("Dialog", "Phone "));
  EXPECT_TRUE(device().LogHasAfter("cprog.exe: Dialog closed", mark));
}

}  // namespace
}  // namespace shell_e2e
