// One headless device for the shell's end-to-end tests, 480 x 640 at 192 DPI with the package
// installed, and what they read off it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "screen_reading.h"

namespace shell_e2e {

inline constexpr int kWidth = 480;
inline constexpr int kHeight = 640;
inline constexpr int kDpi = 192;
inline constexpr int kBand = 26 * kDpi / 96;  // the task bar and the menu bar
inline constexpr char kProbe[] = "\\Windows\\shellprobe.exe";

// The tests share the device: the first to run starts it, and it stops when the program ends.
class ShellDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;

  e2e::HeadlessDevice& device();

  // The text of the first line logged after `mark` that holds `prefix` ("shellprobe: text "), from
  // after it to the line's end.
  static std::optional<std::string> LoggedAfter(const std::string& prefix, std::size_t mark);
  // Asks every window of the outside programs' stand-in to close, as when the device ends them.
  void CloseStandIns();
  // Waits for a window of the class (and title) to be gone from the screen.
  bool WaitGone(const std::string& window_class, const std::optional<std::string>& title = std::nullopt);
};

}  // namespace shell_e2e
