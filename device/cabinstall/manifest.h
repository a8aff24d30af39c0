// A package folder's manifest.txt (written by the build, see cmake/Package.cmake): UTF-8 lines of
// tab-separated fields.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cabinstall {

struct PackageFile {
  std::filesystem::path source;  // in the package folder
  std::u16string device_path;    // absolute, with the installation folder filled in
  bool keep = false;             // the device's copy, once there, is the user's
};

struct Package {
  std::u16string name;
  std::u16string install_dir;  // "\Program Files\..." without a trailing "\"
  std::optional<std::filesystem::path> setup;
  std::vector<PackageFile> files;
};

// nullopt (with the reason in `error`) for a missing, oversized or malformed manifest.
std::optional<Package> ReadPackage(const std::filesystem::path& folder, std::string& error);

}  // namespace cabinstall
