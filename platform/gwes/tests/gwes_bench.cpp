// Message round trips and screen composition.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "gwes/server/window_server.h"
#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

HWND BenchWindow() {
  RegisterRecordingClass();
  static HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  return hwnd;
}

void BM_SendMessageSameThread(benchmark::State& state) {
  HWND hwnd = BenchWindow();
  Recorder::Get().Handle(WM_USER + 1, [](HWND, WPARAM wp, LPARAM) { return static_cast<LRESULT>(wp); });
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER + 1, 1, 0));
  Recorder::Get().Clear();
}
BENCHMARK(BM_SendMessageSameThread);

void BM_SendMessageOtherThread(benchmark::State& state) {
  std::atomic<HWND> hwnd{nullptr};
  std::atomic<DWORD> tid{0};
  std::thread ui([&] {
    RegisterRecordingClass();
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      return m == WM_USER + 2 ? static_cast<LRESULT>(w) : DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = u"BenchEcho";
    RegisterClass(&wc);
    HWND h = MakeTopLevel({0, 0, 10, 10}, WS_POPUP, 0, u"BenchEcho");
    tid = GetWindowThreadProcessId(h, nullptr);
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
BENCHMARK(BM_SendMessageOtherThread)->UseRealTime();

void BM_PostAndGetMessage(benchmark::State& state) {
  HWND hwnd = BenchWindow();
  MSG msg;
  for (auto _ : state) {
    PostMessage(hwnd, WM_USER + 3, 0, 0);
    GetMessage(&msg, nullptr, 0, 0);
    benchmark::DoNotOptimize(msg);
  }
}
BENCHMARK(BM_PostAndGetMessage);

void BM_ComposeFullScreen(benchmark::State& state) {
  // A full-screen window under a smaller one: every pixel of the screen is composed each time.
  HWND back = MakeTopLevel({0, 0, 480, 640}, WS_POPUP | WS_VISIBLE);
  HWND front = MakeTopLevel({40, 40, 440, 600}, WS_POPUP | WS_VISIBLE);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  for (auto _ : state) {
    Server().Damage(RECT{0, 0, 480, 640});
    Server().Compose();
  }
  state.SetItemsProcessed(state.iterations() * 480 * 640);
  DestroyWindow(front);
  DestroyWindow(back);
}
BENCHMARK(BM_ComposeFullScreen);

}  // namespace
}  // namespace ce::gwes::testing
