// The fixture of the dialog end-to-end tests: a headless device with the dialog probe installed
// as "\Windows\dialogprobe.exe", driven through the shared harness, and the probe's log
// ("\Temp\e2e.log") read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"
#include "windows.h"

namespace e2e {

using namespace ce::testing::e2e;

class ProbeDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the probe in `mode` and waits for it to say "ready MODE" and for its dialog titled
  // `title` to be in front.
  void RunProbe(const std::string& mode, const std::string& title);
  // Waits for the probe's dialog titled `title` to be the foreground window.
  bool DialogInFront(const std::string& title);

  std::vector<std::string> LogLines() const;
  // Waits for the line to be logged (after the first `from` lines).
  bool LogHas(const std::string& line, std::size_t from = 0,
              std::chrono::milliseconds wait = std::chrono::seconds(20)) const;
  // The numbers after "PREFIX " of the lines that start with it, in order (from line `from`).
  std::vector<int> Numbers(const std::string& prefix, std::size_t from = 0) const;
  // The numbers after "PREFIX " of each line that starts with it, in order (from line `from`).
  std::vector<std::vector<long>> NumberLines(const std::string& prefix, std::size_t from = 0) const;
  // The last "KIND ID L T R B" line's rectangle; empty when none was logged.
  RECT Reported(const std::string& kind, int id) const;

  HeadlessDevice& device() { return *device_; }
  Image Screenshot() { return device_->Screenshot(); }
  // Waits until a fresh screenshot satisfies `ok` (the screen is composed a moment after paint).
  bool ScreenShows(const std::function<bool(const Image&)>& ok) { return device_->ScreenShows(ok); }

 private:
  std::unique_ptr<HeadlessDevice> device_;
  pid_t probe_ = 0;
};

}  // namespace e2e
