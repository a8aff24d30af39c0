// The fixture of the dialog end-to-end tests: a headless device started with cectl, the dialog
// probe installed in it as "\Windows\dialogprobe.exe", the device's screen and pen reached
// through the control protocol, and the probe's log ("\Temp\e2e.log") read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gwes/remote/control_protocol.h"
#include "windows.h"

namespace e2e {

// A screenshot, RGB rows as gwes writes them.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  COLORREF At(POINT p) const;
  bool Contains(POINT p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
};

bool IsDark(COLORREF c);
bool IsLight(COLORREF c);
// Whether any pixel of the rectangle is dark (text, a frame).
bool AnyDark(const Image& image, const RECT& r);
POINT Centre(const RECT& r);

// Looks again every few milliseconds until `done` holds or the deadline passes.
bool WaitFor(const std::function<bool()>& done);

class ProbeDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the probe in `mode` and waits for it to say "ready MODE" and for its dialog titled
  // `title` to be in front.
  void RunProbe(const std::string& mode, const std::u16string& title);
  // Waits for the probe's dialog titled `title` to be the foreground window.
  bool DialogInFront(const std::u16string& title);

  std::vector<std::string> LogLines() const;
  // Waits for the line to be logged (after the first `from` lines).
  bool LogHas(const std::string& line, std::size_t from = 0) const;
  // The numbers after "PREFIX " of the lines that start with it, in order (from line `from`).
  std::vector<int> Numbers(const std::string& prefix, std::size_t from = 0) const;
  // The last "KIND ID L T R B" line's rectangle; empty when none was logged.
  RECT Reported(const std::string& kind, int id) const;

  ce::gwes::control::ControlClient& pen() { return *client_; }
  Image Screenshot();
  // Waits until a fresh screenshot satisfies `ok` (the screen is composed a moment after paint).
  bool ScreenShows(const std::function<bool(const Image&)>& ok);

 private:
  std::unique_ptr<ce::gwes::control::ControlClient> client_;
  bool running_ = false;
  pid_t probe_ = 0;
  int shots_ = 0;
};

}  // namespace e2e
