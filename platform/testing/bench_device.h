// A throwaway device folder for a benchmark program: the platform reads its device folder on first
// use, so a global BenchDevice names one in CE_DEVICE before anything else runs, and removes it at
// the end. Header-only: benchmarks link libce without the tests' main.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace ce::testing {

class BenchDevice {
 public:
  // The folder is made in the temporary folder, named `prefix` and a unique suffix.
  explicit BenchDevice(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) {
      path_ = pattern;
      ::setenv("CE_DEVICE", pattern.c_str(), 1);
    }
  }
  ~BenchDevice() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace ce::testing
