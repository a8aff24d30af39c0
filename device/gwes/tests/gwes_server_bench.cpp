// The device server's costs: a SendMessage round trip to another process's window, and a
// full-screen window's paint composited into the screen (headless: composing is the showing).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "client_process.h"
#include "testing/gwes_process.h"
#include "windows.h"

namespace {

// A headless gwes on a device of the benchmark's own, made before the first window call.
struct Device {
  Device() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ce-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder = pattern;
    ::setenv("CE_DEVICE", folder.c_str(), 1);
    gwes = ce::testing::GwesProcess::Start(folder);
  }
  ~Device() {
    gwes.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<ce::testing::GwesProcess> gwes;
};

Device& TheDevice() {
  static Device device;
  return device;
}

void BM_CrossProcessSendMessage(benchmark::State& state) {
  if (!TheDevice().gwes) {
    state.SkipWithError("gwes did not start");
    return;
  }
  ce::gwes::testing::ClientProcess peer("BenchPeer", 0, 0, 10, 10, "000000");
  const HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(peer.hwnd()));
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER + 2, 5, 0));
}
BENCHMARK(BM_CrossProcessSendMessage);

LRESULT CALLBACK FillProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  static int shade = 0;
  HBRUSH brush = CreateSolidBrush(RGB(shade++ & 0xFF, 0x40, 0x80));
  FillRect(dc, &ps.rcPaint, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
  return 0;
}

void BM_FullScreenComposite(benchmark::State& state) {
  if (!TheDevice().gwes) {
    state.SkipWithError("gwes did not start");
    return;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = FillProc;
  wc.lpszClassName = u"BenchFull";
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, u"BenchFull", u"", WS_POPUP | WS_VISIBLE, 0, 0, 480, 640, nullptr, nullptr,
                             nullptr, nullptr);
  HDC screen = GetDC(nullptr);
  for (auto _ : state) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    // GetPixel of the screen waits until gwes has composed everything before it.
    benchmark::DoNotOptimize(GetPixel(screen, 240, 320));
    ReleaseDC(nullptr, screen);
    screen = GetDC(nullptr);
  }
  ReleaseDC(nullptr, screen);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_FullScreenComposite);

}  // namespace
