// What the clocks pay for reading and formatting the time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace {

// DoNotOptimize keeps the compiler from discarding a result that nothing else reads.
void BM_GetLocalTime(benchmark::State& state) {
  SYSTEMTIME time;
  for (auto _ : state) {
    GetLocalTime(&time);
    benchmark::DoNotOptimize(time);
  }
}
BENCHMARK(BM_GetLocalTime);

void BM_GetTickCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GetTickCount());
}
BENCHMARK(BM_GetTickCount);

void BM_GetTimeFormat(benchmark::State& state) {
  // The third field is the weekday, so this is Thursday (4), 17 December 2026, 13:05.
  const SYSTEMTIME time = {2026, 12, 4, 17, 13, 5, 0, 0};
  WCHAR buffer[20];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        GetTimeFormat(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &time, nullptr, buffer, 20));
  }
}
BENCHMARK(BM_GetTimeFormat);

void BM_GetDateFormat(benchmark::State& state) {
  const SYSTEMTIME date = {2026, 12, 4, 17, 13, 5, 0, 0};
  WCHAR buffer[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &date, nullptr, buffer, 64));
  }
}
BENCHMARK(BM_GetDateFormat);

}  // namespace

// Its own main, so that the benchmarks run on a fresh device folder of their own.
int main(int argc, char** argv) {
  // mkdtemp replaces the six X characters in place, so the path must be a writable string. The
  // variable is set before the benchmarks start, so that they see the new folder.
  std::string device = (std::filesystem::temp_directory_path() / "ce-bench-XXXXXX").string();
  if (!::mkdtemp(device.data())) return 1;
  ::setenv("CE_DEVICE", device.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // With an error code passed in, a failed removal does not throw, and the exit code stays 0.
  std::filesystem::remove_all(device, ignored);
  return 0;
}
