// ZEPShell on a headless device, started and stopped as a person or another program does it:
// through its program file, a second start with an option, and a message from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/own_theme.h"
#include "kernel/device/device_settings.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;

const std::string kZepShell = "\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPShell.exe";

const std::string kSettingsKey = "HKCU\\Software\\Murrelkin\\Morvix Desktop";
constexpr int kWidth = 240;
constexpr int kHeight = 320;

struct ListedWindow {
  std::string hwnd, className, title, pid;
  bool visible = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<ListedWindow> ListWindows(HeadlessDevice& device) {
  std::vector<ListedWindow> windows;
  std::istringstream lines(device.Windows());
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(cell);
    if (fields.size() < 6) continue;
    ListedWindow window{fields[0], fields[1], fields[2], fields[3], fields[4] == "yes"};
    std::sscanf(fields[5].c_str(), "%d,%d,%d,%d", &window.left, &window.top, &window.right, &window.bottom);
    windows.push_back(window);
  }
  return windows;
}

std::vector<ListedWindow> WindowsOf(HeadlessDevice& device, const std::string& className) {
  std::vector<ListedWindow> found;
  for (const ListedWindow& window : ListWindows(device))
    if (window.className == className) found.push_back(window);
  return found;
}

// "cectl run --wait" of the program with no descriptor of this process but /dev/null: a pipe that a
// concurrent cectl call is reading must not stay open in a program that runs on. The exit code of
// the program, -1 when it could not be had.
std::future<int> RunAndKeepExitCode(const std::string& program) {
  const std::string cectl = (BuildFolder() / "cectl").string();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    close_range(3, ~0u, 0);
    execl(cectl.c_str(), cectl.c_str(), "run", "--wait", program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return std::async(std::launch::async, [child] {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  });
}

bool ZepShellRuns() { return Cectl({"ps"}).output.find("ZEPShell.exe") != std::string::npos; }

class ZepShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device_ = new HeadlessDevice({.width = kWidth, .height = kHeight, .dpi = 96}); }
  static void TearDownTestSuite() {
    delete device_;
    device_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(device_->started()) << device_->failure();
    RemoveDefaultThemeFiles();
    // A device of a comfortable size that has answered the first-start question already.
    ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(128ll << 20)));
    device_->RegSet(kSettingsKey, "Low Mem Mode", "REG_DWORD", "0");
  }

  void TearDown() override {
    if (ZepShellRuns()) device_->Run(kZepShell, {"--quit"}, true);
    if (first_.valid()) first_.wait_for(std::chrono::seconds(20));
    first_ = {};
  }

  // Starts the first instance, keeping its exit code, and waits for its window.
  void StartFirst() {
    first_ = RunAndKeepExitCode(kZepShell);
    ASSERT_TRUE(device_->WaitWindow("MorvixDesktopWindow"));
  }

  static HeadlessDevice* device_;
  std::future<int> first_;
};

HeadlessDevice* ZepShellTest::device_ = nullptr;

TEST_F(ZepShellTest, StartsAsTheOnlyDesktopCoveringTheScreenUnderTheTaskBar) {
  StartFirst();
  const auto taskBar = WindowsOf(*device_, "HHTaskbar");
  ASSERT_EQ(taskBar.size(), 1u);
  std::vector<ListedWindow> desktop;
  ASSERT_TRUE(WaitFor([&] {
    desktop = WindowsOf(*device_, "MorvixDesktopWindow");
    return desktop.size() == 1 && desktop[0].visible && desktop[0].top == taskBar[0].bottom;
  }));
  EXPECT_EQ(desktop[0].left, 0);
  EXPECT_EQ(desktop[0].right, kWidth);
  EXPECT_EQ(desktop[0].bottom, kHeight);
  EXPECT_EQ(desktop[0].title, "Start");
  // The shell's white desktop is covered everywhere under the task bar.
  EXPECT_TRUE(device_->ScreenShows([&](const Image& screen) {
    for (const auto& [x, y] : {std::pair{1, taskBar[0].bottom}, std::pair{kWidth / 2, kHeight / 2},
                               std::pair{kWidth - 1, kHeight - 1}, std::pair{1, kHeight - 1}})
      if (Near(screen.At(x, y), RGB(255, 255, 255))) return false;
    return true;
  }));

  // A second start without an option ends at once and leaves the one window.
  const CectlResult second = device_->Run(kZepShell, {}, true);
  EXPECT_EQ(second.code, 0) << second.output;
  const auto after = WindowsOf(*device_, "MorvixDesktopWindow");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].hwnd, desktop[0].hwnd);
}

TEST_F(ZepShellTest, ASecondStartWithQuitEndsTheFirstWithExitCodeZero) {
  StartFirst();
  const CectlResult second = device_->Run(kZepShell, {"--quit"}, true);
  EXPECT_EQ(second.code, 0) << second.output;
  ASSERT_EQ(first_.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(first_.get(), 0);
  EXPECT_TRUE(WindowsOf(*device_, "MorvixDesktopWindow").empty());
  EXPECT_FALSE(ZepShellRuns());
}

TEST_F(ZepShellTest, ClosingTheWindowFromAnotherProgramLeavesZepShellRunningWithANewWindow) {
  StartFirst();
  const auto before = WindowsOf(*device_, "MorvixDesktopWindow");
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "WM_CLOSE"}).code, 0);
  std::vector<ListedWindow> after;
  ASSERT_TRUE(WaitFor([&] {
    after = WindowsOf(*device_, "MorvixDesktopWindow");
    return after.size() == 1 && after[0].hwnd != before[0].hwnd;
  }));
  EXPECT_EQ(after[0].pid, before[0].pid);
  EXPECT_EQ(first_.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
  // With the old window gone the shell's desktop is in front, so the new window shows at once and
  // covers the desktop's white again.
  EXPECT_TRUE(WaitFor([&] {
    const auto shown = WindowsOf(*device_, "MorvixDesktopWindow");
    return shown.size() == 1 && shown[0].visible;
  }));
  EXPECT_TRUE(device_->ScreenShows(
      [](const Image& screen) { return !Near(screen.At(kWidth / 2, kHeight / 2), RGB(255, 255, 255)); }));
}

TEST_F(ZepShellTest, AChangedOperatorNameReachesTheTitleInTheTaskBar) {
  device_->RegSet(kSettingsKey, "Show Carrier", "REG_DWORD", "1");
  device_->RegSet("HKLM\\System\\State\\Phone", "Current Operator Name", "REG_SZ", "First Net");
  StartFirst();
  auto titleIs = [&](const std::string& title) {
    return WaitFor([&] {
      const auto desktop = WindowsOf(*device_, "MorvixDesktopWindow");
      return desktop.size() == 1 && desktop[0].title == title;
    });
  };
  EXPECT_TRUE(titleIs("First Net"));
  device_->RegSet("HKLM\\System\\State\\Phone", "Current Operator Name", "REG_SZ", "Morvix Mobile");
  EXPECT_TRUE(titleIs("Morvix Mobile"));
  device_->RegSet(kSettingsKey, "Show Carrier", "REG_DWORD", "0");
}

TEST_F(ZepShellTest, TheFirstStartAsksTheLowMemoryQuestionOnlyOnADeviceOf64MegabytesOrLess) {
  Cectl({"reg", "del", kSettingsKey, "Low Mem Mode"});
  StartFirst();
  EXPECT_EQ(device_->RegGet(kSettingsKey, "Low Mem Mode"), std::optional<std::string>("REG_DWORD 0"));
  EXPECT_TRUE(WindowsOf(*device_, "Dialog").empty());
  TearDown();

  Cectl({"reg", "del", kSettingsKey, "Low Mem Mode"});
  ASSERT_TRUE(ce::SetDeviceSetting("memory.size", std::to_string(64ll << 20)));
  first_ = RunAndKeepExitCode(kZepShell);
  ASSERT_TRUE(WaitFor([&] {
    for (const ListedWindow& window : WindowsOf(*device_, "Dialog"))
      if (window.title == "Low Memory" && window.visible) return true;
    return false;
  }));
  EXPECT_TRUE(WindowsOf(*device_, "MorvixDesktopWindow").empty());
  ASSERT_TRUE(device_->Key("enter"));  // Yes is the box's first button
  ASSERT_TRUE(device_->WaitWindow("MorvixDesktopWindow"));
  EXPECT_EQ(device_->RegGet(kSettingsKey, "Low Mem Mode"), std::optional<std::string>("REG_DWORD 1"));
}

}  // namespace
