// Costs of the registry's hot calls on a fresh device of its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ce/registry.h"

namespace {

// The device folder is made before main() and removed after the benchmarks.
class BenchDevice {
 public:
  BenchDevice() {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "ce-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    ::setenv("CE_DEVICE", path_.c_str(), 1);
  }
  ~BenchDevice() {
    // The overload with an error code does not report failures by throwing, which a destructor
    // must not let out.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

// Being a global, it sets CE_DEVICE before main() runs and so before the benchmarks make their
// first registry call.
const BenchDevice g_device;

HKEY BenchKey() {
  // A static local is initialised once even when several threads arrive together, as in the
  // four-thread run of QueryDword. The handle stays open for all later benchmarks.
  static HKEY key = [] {
    HKEY created = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Bench\\Settings", 0, nullptr, 0, 0, nullptr,
                   &created, nullptr);
    const DWORD number = 42;
    RegSetValueEx(created, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                  sizeof(number));
    const std::u16string text = u"\\Windows\\Start Menu\\Programs\\Games";
    // The text has 34 units, so with its terminator 35 * 2 = 70 bytes are stored.
    RegSetValueEx(created, u"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    return created;
  }();
  return key;
}

void QueryDword(benchmark::State& state) {
  HKEY key = BenchKey();
  for (auto _ : state) {
    DWORD value = 0;
    // The call overwrites the size, so it is set again in each round.
    DWORD size = sizeof(value);
    benchmark::DoNotOptimize(RegQueryValueEx(key, u"Number", nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(&value), &size));
    benchmark::DoNotOptimize(value);
  }
}
// Real time is measured so that the one-thread and four-thread runs compare by elapsed time, not
// by the CPU time of the threads.
BENCHMARK(QueryDword)->Threads(1)->Threads(4)->UseRealTime();

void QueryString(benchmark::State& state) {
  HKEY key = BenchKey();
  for (auto _ : state) {
    char16_t text[1024];
    DWORD size = sizeof(text);
    // The name differs in case from the stored "Text", so this lookup also depends on name
    // folding.
    benchmark::DoNotOptimize(RegQueryValueEx(key, u"text", nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(text), &size));
  }
}
BENCHMARK(QueryString);

// The settings reader's pattern: open a key by its path, read one value, close.
void OpenQueryClose(benchmark::State& state) {
  // Called only to make sure that the key and its values exist before the loop opens them by path.
  BenchKey();
  for (auto _ : state) {
    HKEY key = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Bench\\Settings", 0, 0, &key);
    DWORD value = 0;
    DWORD size = sizeof(value);
    RegQueryValueEx(key, u"Number", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(OpenQueryClose);

// Every write changes the value, so every write is a commit.
void SetDwordChanged(benchmark::State& state) {
  HKEY key = BenchKey();
  DWORD value = 0;
  for (auto _ : state) {
    ++value;
    // A value of its own is used, so "Number" keeps the 42 that the unchanged-write benchmark
    // relies on.
    benchmark::DoNotOptimize(RegSetValueEx(key, u"Counter", 0, REG_DWORD,
                                           reinterpret_cast<const BYTE*>(&value), sizeof(value)));
  }
}
BENCHMARK(SetDwordChanged);

void SetDwordUnchanged(benchmark::State& state) {
  HKEY key = BenchKey();
  // The same number that BenchKey stored, so each write leaves the value as it was. Compare the
  // result with SetDwordChanged.
  const DWORD value = 42;
  for (auto _ : state)
    benchmark::DoNotOptimize(RegSetValueEx(key, u"Number", 0, REG_DWORD,
                                           reinterpret_cast<const BYTE*>(&value), sizeof(value)));
}
BENCHMARK(SetDwordUnchanged);

}  // namespace
