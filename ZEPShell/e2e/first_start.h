// For end-to-end tests that begin with the desktop's first start on a fresh device: the two
// densities they run at, the test name each screen gives, and the themes removed so that the next
// start installs the default ones.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace first_start {

struct Screen {
  int width;
  int height;
  int dpi;
  int TaskBar() const { return (26 * dpi + 48) / 96; }
};

inline const auto kBothDensities = ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192});

inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Each device of a test program starts from the same folder: without themes, the next start of
// the desktop is a first one.
inline void ForgetThemes() {
  std::error_code ignored;
  std::filesystem::remove_all(ce::testing::e2e::HostPath(theme_files::kProgramFolder + "Themes"), ignored);
}

}  // namespace first_start
