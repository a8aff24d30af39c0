// A headless device driven through the cectl program as a person would: start it, run a program,
// look at the screen and its frame count, tap, list the windows, stop it.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/shell_colours.h"
#include "testing/e2e/headless_device.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

using namespace ce::testing::e2e;

// The probe is given this colour as the text "ff0000", red first. A COLORREF keeps red in its
// lowest byte, so the same red as a number is 0x0000ff.
constexpr COLORREF kProbeColour = RGB(255, 0, 0);
constexpr int kBand = 52;  // the task bar at 192 DPI

// Gives each test its own running device with the probe installed. `running_` records whether
// TearDown still has a device to stop.
class DeviceTest : public ::testing::Test {
 protected:
  // The files go in before the device is constructed, because constructing it starts it.
  // `running_` is set only after the start is confirmed, so a device that failed to start is not
  // asked to stop.
  void SetUp() override {
    InstallFile(BuildFolder() / "coredll.dll", HostPath("\\Windows\\coredll.dll"));
    InstallFile(BuildFolder() / "cectl_probe", HostPath("\\Windows\\probe.exe"));
    device_ = std::make_unique<HeadlessDevice>(DeviceOptions{.width = 480, .height = 640, .dpi = 192,
                                                             .install_package = false});
    ASSERT_TRUE(device_->started()) << device_->failure();
    running_ = true;
  }
  void TearDown() override {
    // A test that stops the device itself clears the flag, and then no second stop is expected to
    // succeed.
    if (running_) {
      EXPECT_TRUE(device_->Stop());
    }
    device_.reset();
  }
  // Searches from the start of the log. A test that must tell a new line from an old one takes a
  // mark or a count before it acts.
  bool LogHas(const std::string& line) const { return device_->LogHasAfter(line, 0); }
  std::unique_ptr<HeadlessDevice> device_;
  bool running_ = false;
};

TEST_F(DeviceTest, StartedDeviceHasTheTaskBarOverTheDesktop) {
  // Both windows are awaited first, since the shell creates them in its own time and the listing
  // below needs both.
  ASSERT_EQ(Cectl({"wait-window", "HHTaskbar", "20000"}).code, 0);
  ASSERT_EQ(Cectl({"wait-window", "DesktopExplorerWindow", "20000"}).code, 0);
  const CectlResult listed = Cectl({"windows"});
  ASSERT_EQ(listed.code, 0);
  // The tabs on either side make the name match a whole column, not part of a title or of a longer
  // class name.
  const auto bar = listed.output.find("\tHHTaskbar\t");
  const auto desktop = listed.output.find("\tDesktopExplorerWindow\t");
  ASSERT_NE(bar, std::string::npos) << listed.output;
  ASSERT_NE(desktop, std::string::npos) << listed.output;
  // The listing has one window to a line, so the place of a name in the text gives its place in
  // the z-order.
  EXPECT_LT(bar, desktop) << "z-order, topmost first";
  EXPECT_NE(listed.output.find("yes\t0,0,480,52\n"), std::string::npos) << listed.output;
  // gwes keeps the time in the registry for whoever watches it.
  const CectlResult time = Cectl({"reg", "get", "HKLM\\System\\State\\DateTime", "Time"});
  EXPECT_EQ(time.code, 0);
  EXPECT_EQ(time.output.rfind("REG_BINARY ", 0), 0u) << time.output;
  // Only the length is checked, because the time itself keeps changing: the prefix, 16 characters
  // of value and the line end.
  EXPECT_EQ(time.output.size(), std::string("REG_BINARY \n").size() + 16);
}

TEST_F(DeviceTest, ProgramWindowShowsUnderTheTaskBarAndTakesTaps) {
  ASSERT_EQ(Cectl({"wait-window", "HHTaskbar", "20000"}).code, 0);
  // The four numbers are left, top, right and bottom, with right and bottom just outside the
  // window. The window therefore starts at row 52, right under the task bar, and its last row is
  // 399.
  const CectlResult run = Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "ff0000"});
  ASSERT_EQ(run.code, 0) << run.output;
  ASSERT_EQ(Cectl({"wait-window", "ProbeWindow", "20000"}).code, 0);
  // The window exists before it has drawn. Waiting for its paint line keeps the screenshot from
  // catching it empty.
  ASSERT_TRUE(LogHas("probe: painted"));

  const fs::path shot = ce::testing::TestDevicePath() / "screen.png";
  const CectlResult taken = Cectl({"screenshot", shot.string()});
  ASSERT_EQ(taken.code, 0) << taken.output;
  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, 480);
  ASSERT_EQ(image.height, 640);
  // The first and last rows of the bar, in the screen's last column.
  for (int y : {0, kBand - 1}) EXPECT_TRUE(Near(image.At(479, y), ce::shell::kTaskBarBackground)) << y;
  EXPECT_TRUE(Near(image.At(240, kBand), kProbeColour));
  EXPECT_TRUE(Near(image.At(240, 399), kProbeColour));
  // Row 400 is the window's bottom edge and no longer part of it, so the desktop shows there.
  EXPECT_TRUE(Near(image.At(240, 400), ce::shell::kDefaultTodayBackground));

  ASSERT_EQ(Cectl({"tap", "100", "150"}).code, 0);
  // The tap is given in screen coordinates and the probe reports client ones: 150 less the
  // window's top of 52 is 98, while x stays 100 because the window starts at column 0.
  EXPECT_TRUE(LogHas("probe: down 100 98"));
  EXPECT_TRUE(LogHas("probe: up 100 98"));

  const CectlResult listed = Cectl({"windows"});
  // The first line that run prints is the program's pid, and it must come back as the owner column
  // of the window's row.
  EXPECT_NE(listed.output.find("\tProbeWindow\tProbe\t" + run.output.substr(0, run.output.find('\n')) +
                               "\tyes\t0,52,480,400\n"),
            std::string::npos)
      << listed.output;

  ASSERT_EQ(Cectl({"post", "ProbeWindow", "WM_CLOSE"}).code, 0);
  // Posting only queues the message, so the window may still be listed for a while after the
  // command returns.
  EXPECT_TRUE(WaitFor([] { return Cectl({"windows"}).output.find("ProbeWindow") == std::string::npos; }));
}

TEST_F(DeviceTest, KeysReachTheWindowInFront) {
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "00ff00"}).code, 0);
  ASSERT_EQ(Cectl({"wait-window", "ProbeWindow", "20000"}).code, 0);
  ASSERT_TRUE(LogHas("probe: painted"));
  ASSERT_EQ(Cectl({"key", "enter"}).code, 0);
  // 13 is VK_RETURN, and the 112 expected for the left soft key is VK_F1.
  EXPECT_TRUE(LogHas("probe: key 13"));
  ASSERT_EQ(Cectl({"key", "softleft", "down"}).code, 0);
  EXPECT_TRUE(LogHas("probe: key 112"));
  // "down" alone leaves the key pressed, so it is released before the test ends.
  ASSERT_EQ(Cectl({"key", "softleft", "up"}).code, 0);
  ASSERT_EQ(Cectl({"post", "ProbeWindow", "WM_CLOSE"}).code, 0);
}

TEST_F(DeviceTest, RotatingTurnsTheScreenAndTheShellWindowsFollow) {
  ASSERT_EQ(Cectl({"wait-window", "DesktopExplorerWindow", "20000"}).code, 0);
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  // The shell's windows resize after rotate has returned, so the listing is polled until one
  // reading has both the bar and the desktop at the new width of 640.
  EXPECT_TRUE(WaitFor([] {
    const std::string listed = Cectl({"windows"}).output;
    return listed.find("\tHHTaskbar\t\t") != std::string::npos &&
           listed.find("yes\t0,0,640,52\n") != std::string::npos &&
           listed.find("yes\t0,0,640,480\n") != std::string::npos;
  }));
  const fs::path shot = ce::testing::TestDevicePath() / "turned.png";
  ASSERT_EQ(Cectl({"screenshot", shot.string()}).code, 0);
  const Image image = ReadPng(shot);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  // Column 639 exists only on the turned screen, since the upright one ends at 479. The bar and
  // the desktop must have been redrawn to the new width to show there.
  EXPECT_TRUE(Near(image.At(639, kBand - 1), ce::shell::kTaskBarBackground));
  EXPECT_TRUE(Near(image.At(639, kBand), ce::shell::kDefaultTodayBackground));
}

TEST_F(DeviceTest, RunWaitEndsWithTheProgramsExitCode) {
  // With --wait, cectl's own exit code is the program's. A program that cannot be found gives 4
  // even without waiting.
  EXPECT_EQ(Cectl({"run", "--wait", "\\Windows\\probe.exe", "exit", "42"}).code, 42);
  const CectlResult missing = Cectl({"run", "\\Windows\\nothing.exe"});
  EXPECT_EQ(missing.code, 4) << missing.output;
}

// The pid a "spawned PID" line of the device log names after `mark`; 0 until there is one.
pid_t SpawnedAfter(std::size_t mark) {
  const std::string log = DeviceLog();
  const auto at = log.find("probe: spawned ", mark);
  // 15 is the length of "probe: spawned ", so the number is read from the first character after
  // it, and atoi stops at the end of the digits.
  return at == std::string::npos ? 0 : static_cast<pid_t>(std::atoi(log.c_str() + at + 15));
}

// `cectl run --wait` of a program that leaves another running, read through a pipe as a script
// reads it; the program left behind is ended whatever happened.
struct SpawningRun {
  // The caller takes the mark before the run begins, so an older spawned line in the log is not
  // mistaken for this run's. The command starts on its own thread as soon as the object is built.
  explicit SpawningRun(std::size_t log_mark)
      : mark(log_mark),
        result(std::async(std::launch::async,
                          [] { return Cectl({"run", "--wait", "\\Windows\\probe.exe", "spawn", "5"}); })) {}
  // The program left behind is killed before the wait. If cectl were held up by it, for instance
  // through the open pipe, waiting first would last until that program ended. The validity check
  // is needed because a test that has called get() leaves a future that may not be waited on.
  ~SpawningRun() {
    pid_t lingering = 0;
    WaitFor([&] { return (lingering = SpawnedAfter(mark)) > 0; }, std::chrono::seconds(10));
    if (lingering > 0) ::kill(lingering, SIGKILL);
    if (result.valid()) result.wait();
  }
  SpawningRun(const SpawningRun&) = delete;
  SpawningRun& operator=(const SpawningRun&) = delete;
  // Gives the run up to 20 seconds, so a hang becomes a failed check. Call it before get(), which
  // empties the future.
  bool Returned() const { return result.wait_for(std::chrono::seconds(20)) == std::future_status::ready; }
  std::size_t mark;
  std::future<CectlResult> result;
};

TEST_F(DeviceTest, RunWaitReturnsWithTheExitCodeWhileAProgramItStartedRunsOn) {
  SpawningRun run(device_->LogMark());
  ASSERT_TRUE(run.Returned());
  EXPECT_EQ(run.result.get().code, 5);
  // A spawned line after the mark shows that the probe did start another program, without which
  // the quick return would prove nothing.
  EXPECT_GT(SpawnedAfter(run.mark), 0);
}

TEST_F(DeviceTest, TwoThreadsRunCectlAtOnceAndBothReturn) {
  // Starts the first cectl on its own thread and does not wait for it, so the listing below can
  // overlap with it.
  SpawningRun run(device_->LogMark());
  auto listing = std::async(std::launch::async, [] { return Cectl({"windows"}); });
  ASSERT_EQ(listing.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const CectlResult listed = listing.get();
  EXPECT_EQ(listed.code, 0) << listed.output;
  EXPECT_NE(listed.output.find("\tHHTaskbar\t"), std::string::npos) << listed.output;
  ASSERT_TRUE(run.Returned());
  EXPECT_EQ(run.result.get().code, 5);
}

// The front window goes, closed or with its process; the window behind takes the keys.
TEST_F(DeviceTest, KeysReachTheWindowBehindOnceTheFrontWindowGoes) {
  // Two ways for the front window to go. The post finds its window by class, which both probes
  // share, so the checks below hold only if it reaches the front one; the kill picks it by pid.
  const std::vector<std::pair<const char*, std::function<void(pid_t)>>> ways{
      {"closed", [](pid_t) { ASSERT_EQ(Cectl({"post", "ProbeWindow", "WM_CLOSE"}).code, 0); }},
      {"killed", [](pid_t pid) { ::kill(pid, SIGKILL); }},
  };
  for (const auto& [way, make_go] : ways) {
    SCOPED_TRACE(way);
    std::vector<CectlResult> runs;
    // Started in turn, the second probe lies in front: runs[0] is the window behind and runs[1]
    // the one that will go.
    for (const char* colour : {"00ff00", "ff0000"}) {
      const std::size_t mark = device_->LogMark();
      runs.push_back(Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", colour}));
      ASSERT_EQ(runs.back().code, 0) << runs.back().output;
      const std::string pid = runs.back().output.substr(0, runs.back().output.find('\n'));
      // The log has the pid in front of the text. The leading space keeps a pid such as 12 from
      // matching the end of 112, and the mark excludes paint lines from before this run.
      ASSERT_TRUE(device_->LogHasAfter(" " + pid + " probe: painted", mark));
    }
    const std::string back = runs[0].output.substr(0, runs[0].output.find('\n'));
    const pid_t front = static_cast<pid_t>(std::atoi(runs[1].output.c_str()));
    make_go(front);
    // The key is sent only once a single probe window is left, otherwise it could still go to the
    // one that is closing.
    ASSERT_TRUE(WaitFor([&] {
      const auto windows = device_->WindowList();
      return std::count_if(windows.begin(), windows.end(),
                           [](const WindowInfo& w) { return w.class_name == "ProbeWindow"; }) == 1;
    }));
    const std::size_t mark = device_->LogMark();
    ASSERT_TRUE(device_->Key("enter"));
    // The line must carry the pid of the window behind, so a key that arrived in any other process
    // does not count.
    EXPECT_TRUE(device_->LogHasAfter(" " + back + " probe: key 13", mark));
    // Both are closed at the end of the round, so that the next round starts without a probe
    // window and its wait for exactly one means the same.
    device_->Close(runs[0], "ProbeWindow");
    device_->Close(runs[1], "ProbeWindow");
  }
}

TEST_F(DeviceTest, StopEndsTheDeviceAndItsPrograms) {
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "0", "52", "480", "400", "ff0000"}).code, 0);
  ASSERT_EQ(Cectl({"wait-window", "ProbeWindow", "20000"}).code, 0);
  // Shows that ps does list the probe while it runs, which gives its absence after the stop a
  // meaning.
  ASSERT_NE(Cectl({"ps"}).output.find("probe.exe"), std::string::npos);
  ASSERT_TRUE(device_->Stop());
  // Cleared only after the stop succeeded, so after a failed one TearDown still tries to stop the
  // device.
  running_ = false;
  const CectlResult after = Cectl({"windows"});
  EXPECT_EQ(after.code, 3);
  EXPECT_NE(after.output.find("no running device"), std::string::npos);
  EXPECT_FALSE(fs::exists(ce::testing::TestDevicePath() / "run" / "gwes.sock"));
  // Without a device the wait must end with 3, not with the 5 of a wait that timed out.
  EXPECT_EQ(Cectl({"wait-window", "HHTaskbar", "100"}).code, 3);
  const CectlResult programs = Cectl({"ps"});
  EXPECT_EQ(programs.output.find("probe.exe"), std::string::npos) << programs.output;
}

// Three failures with codes of their own: 5 for a wait that ran out, 4 for a window that is not
// there to post to, and 1 for a start that is refused.
TEST_F(DeviceTest, WaitingForAWindowThatNeverComesTimesOut) {
  const CectlResult waited = Cectl({"wait-window", "NoSuchClass", "200"});
  EXPECT_EQ(waited.code, 5);
  EXPECT_EQ(Cectl({"post", "NoSuchClass", "WM_CLOSE"}).code, 4);
  EXPECT_EQ(Cectl({"start", "--headless"}).code, 1) << "the device runs already";
}

// Empty both when the command fails and when its output does not begin with a number, so callers
// assert on it before reading the value.
std::optional<std::uint64_t> FrameCount() {
  const CectlResult counted = Cectl({"frames"});
  if (counted.code != 0) return std::nullopt;
  std::uint64_t frames = 0;
  if (std::sscanf(counted.output.c_str(), "%" SCNu64, &frames) != 1) return std::nullopt;
  return frames;
}

// The device log outlives a test's device: a line counts only when it is new.
std::size_t LogCount(const std::string& line) {
  const std::string log = DeviceLog();
  std::size_t count = 0;
  // The line end is part of the search, so "probe: presented 1" does not count "probe: presented
  // 10". The start is left open because other text stands before it on the log's lines.
  for (auto at = log.find(line + '\n'); at != std::string::npos; at = log.find(line + '\n', at + 1)) ++count;
  return count;
}

// `before` has to be counted before the action that writes the line. Counted afterwards, it could
// already include that line, and the wait would run out.
bool LogGains(const std::string& line, std::size_t before) {
  return WaitFor([&] { return LogCount(line) > before; });
}

// The upright screen (the device keeps its rotation from test to test); whatever the outcome, the
// probes are closed and gone before the next test installs the probe again.
class FullScreenTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before a device that may not have started is used.
    if (HasFatalFailure()) return;
    ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
    ASSERT_TRUE(WaitFor([] {
      const std::string listed = Cectl({"windows"}).output;
      return listed.find("yes\t0,0,480,52\n") != std::string::npos &&
             listed.find("yes\t0,0,480,640\n") != std::string::npos;
    }));
  }
  void TearDown() override {
    // The results are ignored because a test may have opened only one of these windows, or
    // neither, and posting to a window that is not there fails.
    for (const char* name : {"ProbeWindow", "ProbePresenter"}) Cectl({"post", name, "WM_CLOSE"});
    EXPECT_TRUE(WaitFor([] { return Cectl({"ps"}).output.find("probe.exe") == std::string::npos; }));
    // Comes last, since the posts and the wait above need the device still running.
    DeviceTest::TearDown();
  }
};

TEST_F(FullScreenTest, PresentedFramesRaiseTheFrameCountAndAWindowShownLaterCompositesOverThem) {
  const auto before = FrameCount();
  ASSERT_TRUE(before);
  constexpr int kFrames = 5;
  const std::string presented_line = "probe: presented " + std::to_string(kFrames);
  const std::size_t presented_before = LogCount(presented_line);
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "present", "00ff00", std::to_string(kFrames)}).code, 0);
  ASSERT_TRUE(LogGains(presented_line, presented_before));
  const auto after = FrameCount();
  ASSERT_TRUE(after);
  // At least, not exactly: other windows may draw in the meantime. From a count of 40, five
  // presents must give 45 or more.
  EXPECT_GE(*after, *before + kFrames) << "each present is a frame of the device's one count";

  // The last frame covers the whole screen (the task bar band may have been redrawn since).
  const Image presented = device_->Screenshot();
  ASSERT_EQ(presented.width, 480);
  // The first column just under the bar, the middle, the last pixel of the screen, and a point
  // that the window opened next will cover.
  for (const POINT p : {POINT{0, kBand}, POINT{240, 320}, POINT{479, 639}, POINT{150, 250}})
    EXPECT_TRUE(Near(presented.At(p.x, p.y), RGB(0, 255, 0))) << p.x << "," << p.y;

  const std::size_t painted_before = LogCount("probe: painted");
  // The window spans columns 100 to 299 and rows 200 to 299, so (150,250) must turn from green to
  // blue.
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "100", "200", "300", "300", "0000ff"}).code, 0);
  ASSERT_TRUE(LogGains("probe: painted", painted_before));
  const Image covered = device_->Screenshot();
  EXPECT_TRUE(Near(covered.At(150, 250), RGB(0, 0, 255)));
  EXPECT_TRUE(Near(covered.At(299, 299), RGB(0, 0, 255)));
  // Columns 99 and 300 lie just outside the window on either side, and the other two points lie
  // below it. All must still show the presented frame.
  for (const POINT p : {POINT{99, 250}, POINT{300, 250}, POINT{240, 320}, POINT{479, 639}})
    EXPECT_TRUE(Near(covered.At(p.x, p.y), RGB(0, 255, 0))) << p.x << "," << p.y;
}

TEST_F(FullScreenTest, FullScreenDisplayIsRefusedWhileAnotherWindowIsInFront) {
  const std::size_t presented_before = LogCount("probe: presented 1");
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "present", "00ff00", "1"}).code, 0);
  ASSERT_TRUE(LogGains("probe: presented 1", presented_before));
  const std::size_t painted_before = LogCount("probe: painted");
  // This window comes in front of the presenter, which is the condition for the refusal. Its paint
  // line is awaited so that it is up before the next frame is asked for.
  ASSERT_EQ(Cectl({"run", "\\Windows\\probe.exe", "window", "100", "200", "300", "300", "0000ff"}).code, 0);
  ASSERT_TRUE(LogGains("probe: painted", painted_before));

  // WM_USER + 1 asks the presenter for one more frame, in red.
  const std::size_t refused_before = LogCount("probe: refused 5");
  const std::size_t second_before = LogCount("probe: presented 2");
  // 0x401 is WM_USER, 0x400, plus 1. The colour is a COLORREF number here, so 0x0000ff is red and
  // not the blue that the same digits gave on the probe's command line.
  ASSERT_EQ(Cectl({"post", "ProbePresenter", "0x401", "0x0000ff", "0"}).code, 0);
  ASSERT_TRUE(LogGains("probe: refused 5", refused_before));  // ERROR_ACCESS_DENIED
  // Checked after the refusal was logged, when the request has been answered, so an unchanged
  // count means that no second frame was presented.
  EXPECT_EQ(LogCount("probe: presented 2"), second_before);
  const Image screen = device_->Screenshot();
  EXPECT_TRUE(Near(screen.At(150, 250), RGB(0, 0, 255)));
  // This point lies outside the blue window, so a red frame that got through would show here. It
  // keeps the green of the first present.
  EXPECT_TRUE(Near(screen.At(240, 320), RGB(0, 255, 0)));
}

}  // namespace
