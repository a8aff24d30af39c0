// Path mapping cost: a four-level path given in its stored case (one lstat per level), in another
// case (the cached folder listings), and in another case with the cache emptied each time (every
// level read from the host again). The last folder holds many names, as a busy folder would.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/device/device_root.h"
#include "kernel/files/folder_names.h"
#include "kernel/files/path_map.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBusyFolderEntries = 500;

// A device of its own, made before the first platform call and removed at exit.
class BenchDevice {
 public:
  BenchDevice() {
    std::string pattern = (fs::temp_directory_path() / "ce-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    ::setenv("CE_DEVICE", folder_.c_str(), 1);
    const fs::path deep = ce::DeviceFsRoot() / "Program Files" / "Vendor" / "Skins";
    fs::create_directories(deep);
    for (int i = 0; i < kBusyFolderEntries; ++i) {
      std::ofstream(deep / ("Picture " + std::to_string(i) + ".png")) << "x";
    }
    std::ofstream(deep / "Background.png") << "x";
    // Settled folders: their listings may be cached (see folder_names.h).
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (fs::path p = deep; p != ce::DeviceFsRoot(); p = p.parent_path()) fs::last_write_time(p, past);
  }
  ~BenchDevice() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

 private:
  fs::path folder_;
};

void EnsureDevice() { static BenchDevice device; }

void BM_MapStoredCase(benchmark::State& state) {
  EnsureDevice();
  for (auto _ : state) {
    auto mapped = ce::MapDevicePath(u"\\Program Files\\Vendor\\Skins\\Background.png",
                                    ce::PathMapMode::kMustExist);
    benchmark::DoNotOptimize(mapped);
  }
}
BENCHMARK(BM_MapStoredCase);

void BM_MapOtherCaseRepeated(benchmark::State& state) {
  EnsureDevice();
  for (auto _ : state) {
    auto mapped = ce::MapDevicePath(u"\\PROGRAM FILES\\vendor\\SKINS\\background.PNG",
                                    ce::PathMapMode::kMustExist);
    benchmark::DoNotOptimize(mapped);
  }
}
BENCHMARK(BM_MapOtherCaseRepeated);

void BM_MapOtherCaseCold(benchmark::State& state) {
  EnsureDevice();
  for (auto _ : state) {
    ce::ClearFolderNameCache();
    auto mapped = ce::MapDevicePath(u"\\PROGRAM FILES\\vendor\\SKINS\\background.PNG",
                                    ce::PathMapMode::kMustExist);
    benchmark::DoNotOptimize(mapped);
  }
}
BENCHMARK(BM_MapOtherCaseCold);

void BM_MapNewName(benchmark::State& state) {
  EnsureDevice();
  for (auto _ : state) {
    auto mapped = ce::MapDevicePath(u"\\Program Files\\Vendor\\Skins\\New Picture.png",
                                    ce::PathMapMode::kParentMustExist);
    benchmark::DoNotOptimize(mapped);
  }
}
BENCHMARK(BM_MapNewName);

}  // namespace
