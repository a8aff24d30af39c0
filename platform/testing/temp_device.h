// A fresh, empty device in a temporary folder for a test program: CE_DEVICE names it before the
// first platform call, and it is removed when the program ends (unless CE_KEEP_TEST_DEVICE is set).
#pragma once

#include <filesystem>

namespace ce::testing {

// The test program's device folder.
const std::filesystem::path& TestDevicePath();

// A device folder of its own for a test that needs one (a child process started with it, ...).
std::filesystem::path MakeTempDeviceFolder();

}  // namespace ce::testing
