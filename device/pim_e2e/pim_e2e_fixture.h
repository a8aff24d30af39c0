// One headless device for the PIM end-to-end tests, with the probe program installed, and what
// the tests do on it: items added with cectl, the probe run, its log lines read back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"

namespace pim_e2e {

namespace e2e = ce::testing::e2e;

inline constexpr char kProbe[] = "\\Windows\\pimprobe.exe";

// The headless screen at 96 DPI, and the middle of its two soft keys in the menu bar.
inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;
inline constexpr int kMenuBarHeight = 26;
inline constexpr POINT kLeftSoftKey{kScreenWidth / 4, kScreenHeight - kMenuBarHeight / 2};
inline constexpr POINT kRightSoftKey{kScreenWidth * 3 / 4, kScreenHeight - kMenuBarHeight / 2};

class PimDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  e2e::HeadlessDevice& device();

  // The OID `cectl pim add` printed.
  static std::string Add(const std::vector<std::string>& args);

  // Whether the menu bar shows these labels on its left and right soft keys, waiting for them.
  bool ShowsSoftKeys(std::u16string_view left, std::u16string_view right);

  // Runs the probe to its end; its exit code.
  int Probe(const std::vector<std::string>& args);

  // The rest of the first probe line logged after `mark` that starts with `prefix`.
  static std::optional<std::string> Logged(const std::string& prefix, std::size_t mark);
  // The same, waiting up to ten seconds for it.
  static std::optional<std::string> Arrived(const std::string& prefix, std::size_t mark);
};

}  // namespace pim_e2e
