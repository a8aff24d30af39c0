// The device's key hooks, volume keys, tray and message boxes, driven as a person would: keys and
// taps through cectl, with the probe running in several processes of one headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/taskbar/task_bar_layout.h"
#include "testing/e2e/headless_device.h"
#include "testing/e2e/probe_log.h"

namespace {

namespace e2e = ce::testing::e2e;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kBar = 26;  // the task bar's height at 96 DPI
constexpr char kProbe[] = "\\Windows\\keystrayprobe.exe";
constexpr COLORREF kIconColour = RGB(255, 128, 0);

const e2e::ProbeLog kLog("keystrayprobe");

// One device for the program's tests; each test ends the probes it started.
class SharedDevice : public ::testing::Environment {
 public:
  e2e::HeadlessDevice& Get() {
    if (!device_) {
      e2e::InstallFile(e2e::BuildFolder() / "coredll.dll", e2e::HostPath("\\Windows\\coredll.dll"));
      e2e::InstallFile(e2e::BuildFolder() / "keystrayprobe", e2e::HostPath(kProbe));
      device_ = std::make_unique<e2e::HeadlessDevice>(
          e2e::DeviceOptions{.width = kWidth, .height = kHeight, .dpi = 96, .install_package = false});
    }
    return *device_;
  }
  void TearDown() override { device_.reset(); }

 private:
  std::unique_ptr<e2e::HeadlessDevice> device_;
};

SharedDevice* const g_shared = static_cast<SharedDevice*>(::testing::AddGlobalTestEnvironment(new SharedDevice));

class KeysTrayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device().started()) << device().failure(); }
  void TearDown() override {
    for (const auto& [run, window_class] : hooks_) device().Close(run, window_class);
    if (window_.code == 0) device().Close(window_, "KeysTrayWindow");
  }
  static e2e::HeadlessDevice& device() { return g_shared->Get(); }

  // The probe's window in front, taking keys.
  void StartWindow() {
    const std::size_t mark = device().LogMark();
    window_ = device().Run(kProbe, {"window"});
    ASSERT_EQ(window_.code, 0) << window_.output;
    ASSERT_TRUE(kLog.Logged(mark, "window up"));
    ASSERT_TRUE(e2e::WaitFor([] {
      const DWORD front = device().ForegroundWindow();
      for (const auto& w : device().WindowList())
        if (w.hwnd == front && w.class_name == "KeysTrayWindow") return true;
      return false;
    }));
  }
  // A hook in a process of its own (eat, pass or stall), newest of the device's.
  void StartHook(const std::string& mode) {
    const std::size_t mark = device().LogMark();
    const auto run = device().Run(kProbe, {"hook", mode});
    ASSERT_EQ(run.code, 0) << run.output;
    hooks_.emplace_back(run, HookWindow(mode));
    ASSERT_TRUE(kLog.Logged(mark, "hooked")) << "SetWindowsHookExW was not found by name, or refused";
  }
  void EndHookProcess(const std::string& mode) {
    const auto at = std::find_if(hooks_.begin(), hooks_.end(), [&](const auto& hook) { return hook.second == HookWindow(mode); });
    ASSERT_NE(at, hooks_.end());
    device().Close(at->first, at->second);
    hooks_.erase(at);
  }
  static std::string HookWindow(const std::string& mode) { return "KeysTrayHook-" + mode; }

  // Presses the key and waits until the window got the marker key after it (keys keep their
  // order), so whatever the first key did has happened.
  void PressThenMarker(const std::string& key, std::size_t mark) {
    ASSERT_TRUE(device().Key(key));
    ASSERT_TRUE(device().Key("f7"));
    ASSERT_TRUE(kLog.Logged(mark, "key 118"));
  }

  // Once the hook of `mode` is gone, volume up reaches the window and no hook of that kind.
  void ExpectVolumeUpReachesTheWindowUnhooked(const std::string& mode) {
    const std::size_t mark = device().LogMark();
    PressThenMarker("volup", mark);
    EXPECT_TRUE(kLog.Logged(mark, "key 175"));
    EXPECT_TRUE(kLog.NeverLogged(mark, "hook " + mode + " 175"));
  }

  e2e::CectlResult window_;
  std::vector<std::pair<e2e::CectlResult, std::string>> hooks_;  // with their windows' classes
};

TEST_F(KeysTrayTest, KeyNamesArriveAsTheirVirtualKeys) {
  StartWindow();
  const std::size_t mark = device().LogMark();
  for (const char* key : {"volup", "voldown", "f6", "f7", "pageup", "pagedown"}) ASSERT_TRUE(device().Key(key));
  ASSERT_TRUE(kLog.Logged(mark, "key 34"));
  EXPECT_EQ(kLog.Lines(mark), (std::vector<std::string>{"key 175", "key 174", "key 117", "key 118", "key 33", "key 34"}));
}

TEST_F(KeysTrayTest, HookInAnotherProcessEatsTheVolumeKeyUntilItUnhooks) {
  StartWindow();
  StartHook("eat");
  const std::size_t mark = device().LogMark();
  PressThenMarker("volup", mark);
  EXPECT_TRUE(kLog.Logged(mark, "hook eat 175"));
  EXPECT_TRUE(kLog.Logged(mark, "hook eat 118")) << "the hook sees the keys it lets through too";
  EXPECT_TRUE(kLog.NeverLogged(mark, "key 175")) << "the eaten key reached the window in front";

  ASSERT_EQ(e2e::Cectl({"post", HookWindow("eat"), "WM_USER"}).code, 0);
  ASSERT_TRUE(kLog.Logged(mark, "unhooked"));
  ExpectVolumeUpReachesTheWindowUnhooked("eat");
}

TEST_F(KeysTrayTest, HookThatPassesKeysOnLetsThemThroughAndGoesWithItsProcess) {
  StartWindow();
  StartHook("pass");
  const std::size_t mark = device().LogMark();
  PressThenMarker("voldown", mark);
  EXPECT_TRUE(kLog.Logged(mark, "hook pass 174"));
  EXPECT_TRUE(kLog.Logged(mark, "key 174"));

  EndHookProcess("pass");
  ExpectVolumeUpReachesTheWindowUnhooked("pass");
}

// The newest hook passes the key on to an older one in another process, which eats it: its
// answer comes back through the first and the window gets nothing.
TEST_F(KeysTrayTest, PassedKeyGoesOnToTheOlderHookOfAnotherProcessWhoseAnswerHolds) {
  StartWindow();
  StartHook("eat");
  StartHook("pass");
  const std::size_t mark = device().LogMark();
  PressThenMarker("volup", mark);
  ASSERT_TRUE(kLog.Logged(mark, "hook eat 175"));
  const auto lines = kLog.Lines(mark);
  const auto newest = std::find(lines.begin(), lines.end(), "hook pass 175");
  EXPECT_LT(newest, std::find(lines.begin(), lines.end(), "hook eat 175")) << "the newest hook runs first";
  EXPECT_TRUE(kLog.NeverLogged(mark, "key 175")) << "the older hook ate the key, yet the window got it";
}

TEST_F(KeysTrayTest, StalledHookIsPassedOverAfterAboutHalfASecond) {
  StartWindow();
  StartHook("stall");  // its hook keeps each key for 3 s
  const std::size_t mark = device().LogMark();
  ASSERT_TRUE(device().Key("volup"));
  ASSERT_TRUE(kLog.Logged(mark, "key 175"));
  ASSERT_TRUE(kLog.Logged(mark, "stalled 175"));
  const auto hooked = kLog.TimeLogged(mark, "hook stall 175");
  const auto arrived = kLog.TimeLogged(mark, "key 175");
  const auto let_go = kLog.TimeLogged(mark, "stalled 175");
  ASSERT_TRUE(hooked && arrived && let_go);
  EXPECT_LT(*arrived, *let_go) << "the key waited for the stalled hook";
  EXPECT_LT(*arrived - *hooked, std::chrono::milliseconds(1200)) << "the key was held far longer than half a second";
}

TEST_F(KeysTrayTest, MessageBoxLeavesItsCaptionAndTextInTheDeviceLog) {
  const std::size_t mark = device().LogMark();
  const auto run = device().Run(kProbe, {"messagebox"});
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(e2e::WaitFor([&] { return device().LogHasAfter("messagebox: caption \"Probe caption\" text \"Probe text\"", mark); }));
  device().Close(run, "Dialog");
}

RECT TraySquare() { return ce::shell::TrayIconSquare(ce::shell::LayOutTaskBar(kWidth, kBar, 2, 1), 0, 1); }

bool IconShown(const e2e::Image& image) { return e2e::Near(image.At(e2e::Centre(TraySquare())), kIconColour); }

// Not a pixel of the icon's colour is left in its square (the bar's title may take its place).
bool IconGone(const e2e::Image& image) {
  const RECT square = TraySquare();
  for (int y = square.top; y < square.bottom; ++y)
    for (int x = square.left; x < square.right; ++x)
      if (e2e::Near(image.At(x, y), kIconColour)) return false;
  return !image.Empty();
}

TEST_F(KeysTrayTest, TrayIconOfAnotherProcessShowsTapsThroughToItsSinkAndGoesWhenRemovedOrEnded) {
  std::size_t mark = device().LogMark();
  auto tray = device().Run(kProbe, {"tray"});
  ASSERT_EQ(tray.code, 0) << tray.output;
  ASSERT_TRUE(kLog.Logged(mark, "tray added 0"));
  ASSERT_TRUE(device().ScreenShows(IconShown));
  for (const auto& w : device().WindowList())
    EXPECT_FALSE(w.class_name == "NotificationBubble" && w.visible) << "a notification straight to the tray has no bubble";

  ASSERT_TRUE(device().Tap(e2e::Centre(TraySquare())));
  EXPECT_TRUE(kLog.Logged(mark, "notify -1002 8002 4242"));

  const auto removed = device().Run(kProbe, {"remove"}, true);
  EXPECT_EQ(removed.code, 0) << removed.output;
  EXPECT_TRUE(kLog.Logged(mark, "removed 0"));
  EXPECT_TRUE(device().ScreenShows(IconGone));
  device().Close(tray, "KeysTraySink");

  mark = device().LogMark();
  tray = device().Run(kProbe, {"tray"});
  ASSERT_EQ(tray.code, 0) << tray.output;
  ASSERT_TRUE(kLog.Logged(mark, "tray added 0"));
  ASSERT_TRUE(device().ScreenShows(IconShown));
  device().Close(tray, "KeysTraySink");
  EXPECT_TRUE(device().ScreenShows(IconGone))
      << "the icon stayed after its process ended";
}

}  // namespace
