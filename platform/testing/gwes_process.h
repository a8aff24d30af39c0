// A running gwes for tests: started on a device folder, waited for through its ready pipe,
// stopped (SIGTERM, then waited for) when the object goes. The program is "gwes" beside the test
// program (build/<preset>/bin/), so a test folder adds `add_dependencies(<tests> gwes)`.
//
//   auto gwes = ce::testing::GwesProcess::Start(ce::testing::TestDevicePath());
//   ASSERT_TRUE(gwes);
//
// Start it before the test program's first window call: a process picks its window server once,
// at that call (with gwes running, the test program's own windows are device-wide too).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ce::testing {

class GwesProcess {
 public:
  struct Options {
    bool headless = true;
    // One full-screen frame per refresh as on a device; off, a test's presents run at full speed.
    bool paced = false;
    // Run through this command (e.g. {"xvfb-run", "-a"}); empty: directly.
    std::vector<std::string> wrapper;
    int ready_timeout_ms = 20000;
  };
  // Null when it did not get ready in time (its output then went to the test's stderr).
  static std::unique_ptr<GwesProcess> Start(const std::filesystem::path& device);
  static std::unique_ptr<GwesProcess> Start(const std::filesystem::path& device, const Options& options);
  ~GwesProcess();
  GwesProcess(const GwesProcess&) = delete;
  GwesProcess& operator=(const GwesProcess&) = delete;

  // The process started (with a wrapper, the wrapper's).
  pid_t pid() const { return pid_; }
  // The gwes process itself, from <device>/run/gwes.pid.
  pid_t ServerPid() const;
  // SIGTERM and wait; the exit status (-1 when it died by a signal).
  int Stop();
  // Waits for it to end by itself (after a control Stop); the exit status as Stop gives it.
  int Wait();

 private:
  GwesProcess(pid_t pid, std::filesystem::path device, bool wrapped)
      : pid_(pid), device_(std::move(device)), wrapped_(wrapped) {}
  pid_t pid_;
  std::filesystem::path device_;
  bool wrapped_;
};

// The folder of the running test program (where build/<preset>/bin/ programs are).
std::filesystem::path TestProgramFolder();

}  // namespace ce::testing
