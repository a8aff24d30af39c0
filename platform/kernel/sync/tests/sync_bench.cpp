#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// The benchmarks run on a throwaway device of their own, named before the first platform call
// and removed at exit.
std::string g_device;

const bool kDeviceChosen = [] {
  g_device = (std::filesystem::temp_directory_path() / "ce-bench-XXXXXX").string();
  if (!::mkdtemp(g_device.data()) || ::setenv("CE_DEVICE", g_device.c_str(), 1) != 0) return false;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_device, ignored);
  });
  return true;
}();

void SetAndWaitUncontended(benchmark::State& state) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  for (auto _ : state) {
    SetEvent(event);
    benchmark::DoNotOptimize(WaitForSingleObject(event, INFINITE));
  }
  CloseHandle(event);
}
BENCHMARK(SetAndWaitUncontended);

void NamedMutexAcquireRelease(benchmark::State& state) {
  HANDLE mutex = CreateMutex(nullptr, FALSE, u"BenchMutex");
  for (auto _ : state) {
    benchmark::DoNotOptimize(WaitForSingleObject(mutex, INFINITE));
    ReleaseMutex(mutex);
  }
  CloseHandle(mutex);
}
BENCHMARK(NamedMutexAcquireRelease);

// One round trip: this thread wakes a waiting thread, which wakes this one back.
void PingPongBetweenThreads(benchmark::State& state) {
  HANDLE ping = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE pong = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::thread partner([&] {
    const HANDLE wanted[] = {stop, ping};
    while (WaitForMultipleObjects(2, wanted, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) SetEvent(pong);
  });
  for (auto _ : state) {
    SetEvent(ping);
    WaitForSingleObject(pong, INFINITE);
  }
  SetEvent(stop);
  partner.join();
  CloseHandle(ping);
  CloseHandle(pong);
  CloseHandle(stop);
}
BENCHMARK(PingPongBetweenThreads);

}  // namespace
