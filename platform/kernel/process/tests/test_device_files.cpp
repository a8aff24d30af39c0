/*
 * Copies the core library and the test programs from the build folder into the device's Windows
 * folder, under the names the tests use.
 */
#include "test_device_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/device/device_root.h"

namespace ce::testing {
namespace {

std::filesystem::path BuildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void Install(const char* built, const char* device_name) {
  const auto target = DeviceFsRoot() / "Windows" / device_name;
  std::filesystem::copy_file(BuildFolder() / built, target, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

void InstallProcessTestFiles() {
  // The static initialiser runs once per test program, so later calls from each SetUp copy
  // nothing. A failed copy throws instead of returning false.
  static const bool installed = [] {
    std::filesystem::create_directories(DeviceFsRoot() / "Windows");
    Install("coredll.dll", "coredll.dll");
    Install("ce_test_child", "child.exe");
    Install("ce_test_library.so", "testlib.dll");
    Install("ce_test_refusing_library.so", "refuse.dll");
    return true;
  }();
  ASSERT_TRUE(installed);
}

}  // namespace ce::testing
