/*
 * Locates the programs built beside the running one and copies them into the device's file tree,
 * which lies in the fs folder of the test device.
 */
#include "testing/device_programs.h"

#include "testing/temp_device.h"

namespace ce::testing {

std::filesystem::path BuildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void InstallBuiltProgram(std::string_view built, const std::filesystem::path& installed) {
  const auto root = TestDevicePath() / "fs";
  const auto target = root / installed;
  // copy_file does not create folders, so both must exist first.
  std::filesystem::create_directories(root / "Windows");
  std::filesystem::create_directories(target.parent_path());
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy_file(BuildFolder() / "coredll.dll", root / "Windows" / "coredll.dll", overwrite);
  std::filesystem::copy_file(BuildFolder() / built, target, overwrite);
}

}  // namespace ce::testing
