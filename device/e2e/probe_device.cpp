/*
 * Gives each test a headless device with the probe installed, starts the probe in one mode and
 * reads its log back as lines, numbers or rectangles. The readers all go through LogLines, which
 * reads the whole file again on each call, so a test can take the line count before an action and
 * pass it as `from` to look only at what came after. RunProbe stores the pid that DialogInFront
 * compares and TearDown kills.
 */
#include "probe_device.h"

#include <signal.h>

#include <fstream>
#include <sstream>

#include "testing/temp_device.h"

namespace e2e {
namespace {

fs::path LogPath() { return HostPath("\\Temp\\e2e.log"); }

}  // namespace

void ProbeDeviceTest::SetUp() {
  fs::create_directories(HostPath("\\Temp"));
  // A log left by an earlier run would satisfy LogHas before the new probe had written a line.
  fs::remove(LogPath());
  InstallFile(BuildFolder() / "coredll.dll", HostPath("\\Windows\\coredll.dll"));
  InstallFile(BuildFolder() / "dialog_probe", HostPath("\\Windows\\dialogprobe.exe"));
  device_ = std::make_unique<HeadlessDevice>(DeviceOptions{.width = 480, .height = 640, .dpi = 192,
                                                           .install_package = false});
  ASSERT_TRUE(device_->started()) << device_->failure();
}

// Runs even when SetUp failed, so the device may be missing or not started.
void ProbeDeviceTest::TearDown() {
  // A probe left in a dialog (a test failed half-way) does not outlive its test.
  if (probe_ > 0 && Numbers("end").empty()) ::kill(probe_, SIGKILL);
  if (device_ && device_->started()) {
    EXPECT_TRUE(device_->Stop());
  }
  device_.reset();
}

void ProbeDeviceTest::RunProbe(const std::string& mode, const std::string& title) {
  const CectlResult run = device_->Run("\\Windows\\dialogprobe.exe", {mode});
  ASSERT_EQ(run.code, 0) << run.output;
  // Output that does not start with a number gives 0, a pid that TearDown does not signal.
  probe_ = static_cast<pid_t>(std::atoi(run.output.c_str()));
  // A probe's first start on a busy machine (a new device, the sanitizers) can take long.
  ASSERT_TRUE(LogHas("ready " + mode, 0, std::chrono::seconds(90)));
  // The procedure logs its rectangles before the dialog shows; a tap counts once it is in front.
  ASSERT_TRUE(DialogInFront(title));
}

bool ProbeDeviceTest::DialogInFront(const std::string& title) {
  return WaitFor([&] {
    const DWORD front = device_->ForegroundWindow();
    for (const WindowInfo& w : device_->WindowList())
      if (w.hwnd == front && w.visible && w.class_name == "Dialog" && w.title == title &&
          static_cast<pid_t>(w.pid) == probe_)
        return true;
    return false;
  });
}

std::vector<std::string> ProbeDeviceTest::LogLines() const {
  std::ifstream in(LogPath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so a wait for "state 1201 4 1" is not met by "state 1201 4 12".
bool ProbeDeviceTest::LogHas(const std::string& line, std::size_t from, std::chrono::milliseconds wait) const {
  return WaitFor(
      [&] {
        const auto lines = LogLines();
        for (std::size_t i = from; i < lines.size(); ++i)
          if (lines[i] == line) return true;
        return false;
      },
      wait);
}

std::vector<int> ProbeDeviceTest::Numbers(const std::string& prefix, std::size_t from) const {
  const auto lines = LogLines();
  std::vector<int> numbers;
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix + " ", 0) == 0) numbers.push_back(std::atoi(lines[i].c_str() + prefix.size() + 1));
  return numbers;
}

std::vector<std::vector<long>> ProbeDeviceTest::NumberLines(const std::string& prefix, std::size_t from) const {
  const auto lines = LogLines();
  std::vector<std::vector<long>> found;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix + " ", 0) != 0) continue;
    std::istringstream numbers(lines[i].substr(prefix.size() + 1));
    std::vector<long> values;
    // Stops at the first word that is no number: "filled Documents 3" gives {3} for the prefix
    // "filled Documents", but for "filled" an empty list that still counts as a line.
    for (long value = 0; numbers >> value;) values.push_back(value);
    found.push_back(std::move(values));
  }
  return found;
}

// The space after the id keeps 120 from matching 1201. A later line replaces an earlier one,
// unless it lacks four readable numbers.
RECT ProbeDeviceTest::Reported(const std::string& kind, int id) const {
  RECT rect{};
  const std::string head = kind + " " + std::to_string(id) + " ";
  for (const std::string& line : LogLines()) {
    if (line.rfind(head, 0) != 0) continue;
    std::istringstream numbers(line.substr(head.size()));
    LONG l = 0, t = 0, r = 0, b = 0;
    if (numbers >> l >> t >> r >> b) rect = RECT{l, t, r, b};
  }
  return rect;
}

}  // namespace e2e
