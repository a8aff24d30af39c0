// Device programs built beside a test program, made startable on the test program's device.
#pragma once

#include <filesystem>
#include <string_view>

namespace ce::testing {

// The folder of the running test program, where the other built programs and libce lie.
std::filesystem::path BuildFolder();

// Copies libce to the device's "\Windows\coredll.dll" and the built program `built` (a file of the
// build folder) to `installed`, a path below the device's root ("Program Files/Test/ZEPSky.exe"),
// over any earlier copy.
void InstallBuiltProgram(std::string_view built, const std::filesystem::path& installed);

}  // namespace ce::testing
