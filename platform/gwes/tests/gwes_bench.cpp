// Message round trips and screen composition.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "gwes/server/window_server.h"
#include "windows.h"

namespace ce::gwes {
namespace {

// The benchmarks run on a throw-away device of their own, removed at exit.
struct BenchDevice {
  BenchDevice() {
    // mkdtemp overwrites the X's in place, hence a writable array. If it fails, `path` stays
    // empty, CE_DEVICE is left as it was, and the destructor removes nothing.
    char pattern[] = "/tmp/ce-bench-XXXXXX";
    if (::mkdtemp(pattern)) {
      path = pattern;
      ::setenv("CE_DEVICE", pattern, 1);
    }
  }
  ~BenchDevice() {
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing it out of a destructor at
    // exit.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
} g_bench_device;

LRESULT CALLBACK EchoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return msg >= WM_USER ? static_cast<LRESULT>(wp) : DefWindowProc(hwnd, msg, wp, lp);
}

HWND MakeWindow(RECT r, DWORD style) {
  // Registered once, by whichever thread comes first; a failure leaves 0 here, and later calls
  // then return null as well.
  static const ATOM atom = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &EchoProc;
    wc.lpszClassName = u"BenchEcho";
    return RegisterClass(&wc);
  }();
  return atom ? CreateWindowEx(0, u"BenchEcho", u"", style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, nullptr, nullptr)
              : nullptr;
}

HWND BenchWindow() {
  // The window belongs to the thread that makes the first call, so its messages land in that
  // thread's queue.
  static HWND hwnd = MakeWindow({0, 0, 10, 10}, WS_POPUP);
  return hwnd;
}

void BM_SendMessageSameThread(benchmark::State& state) {
  HWND hwnd = BenchWindow();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER + 1, 1, 0));
}
BENCHMARK(BM_SendMessageSameThread);

void BM_SendMessageOtherThread(benchmark::State& state) {
  std::atomic<HWND> hwnd{nullptr};
  std::atomic<DWORD> tid{0};
  std::thread ui([&] {
    HWND h = MakeWindow({0, 0, 10, 10}, WS_POPUP);
    tid = GetWindowThreadProcessId(h, nullptr);
    // Stored after `tid`, because the benchmark thread goes on as soon as it sees a handle.
    hwnd = h;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    DestroyWindow(h);
  });
  while (!hwnd) std::this_thread::yield();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER + 2, 1, 0));
  PostThreadMessage(tid, WM_QUIT, 0, 0);
  ui.join();
}
// The receiving thread does part of the work, which the CPU time of the benchmark thread would
// miss.
BENCHMARK(BM_SendMessageOtherThread)->UseRealTime();

void BM_PostAndGetMessage(benchmark::State& state) {
  HWND hwnd = BenchWindow();
  MSG msg;
  for (auto _ : state) {
    // One post and one get per round, so GetMessage has something to take and the queue does not
    // grow.
    PostMessage(hwnd, WM_USER + 3, 0, 0);
    GetMessage(&msg, nullptr, 0, 0);
    benchmark::DoNotOptimize(msg);
  }
}
BENCHMARK(BM_PostAndGetMessage);

void BM_ComposeFullScreen(benchmark::State& state) {
  // A full-screen window under a smaller one: every pixel of the screen is composed each time.
  HWND back = MakeWindow({0, 0, 480, 640}, WS_POPUP | WS_VISIBLE);
  HWND front = MakeWindow({40, 40, 440, 600}, WS_POPUP | WS_VISIBLE);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  for (auto _ : state) {
    Server().Damage(RECT{0, 0, 480, 640});
    Server().Compose();
  }
  // Counts pixels: 480 * 640 = 307200 for each composition.
  state.SetItemsProcessed(state.iterations() * 480 * 640);
  DestroyWindow(front);
  DestroyWindow(back);
}
BENCHMARK(BM_ComposeFullScreen);

}  // namespace
}  // namespace ce::gwes
