#include "testing/temp_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace ce::testing {
namespace {

std::filesystem::path g_device;

}  // namespace

std::filesystem::path MakeTempDeviceFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ce-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

const std::filesystem::path& TestDevicePath() { return g_device; }

}  // namespace ce::testing

// The platform's test programs share this main: it makes the device before any test runs.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ce::testing::g_device = ce::testing::MakeTempDeviceFolder();
  ::setenv("CE_DEVICE", ce::testing::g_device.c_str(), 1);
  const int result = RUN_ALL_TESTS();
  if (!std::getenv("CE_KEEP_TEST_DEVICE")) {
    std::error_code ignored;
    std::filesystem::remove_all(ce::testing::g_device, ignored);
  }
  return result;
}
