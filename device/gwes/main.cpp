// gwes, the device server: gwes [--headless] [--unpaced] [--ready-fd N]. See
// platform/gwes/remote/control_protocol.h for how it is started and found.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>

#include "ce/handle.h"
#include "ce/process.h"
#include "ce/window.h"
#include "device_boot.h"
#include "device_hardware.h"
#include "deferred_post.h"
#include "device_server.h"
#include "device_windows.h"
#include "gwes/remote/socket_path.h"
#include "kernel/core/unique_fd.h"
#include "gwes/screen/display_config.h"
#include "kernel/device/device_log.h"
#include "kernel/device/device_root.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"
#include "sdl_display.h"
#include "shell/taskbar/task_bar.h"

namespace {

using ce::UniqueFd;
using ce::gwes::device::DeviceServer;

constexpr int kExitUsage = 2;
constexpr int kExitAlreadyRunning = 3;
constexpr int kExitFailed = 1;

DeviceServer* g_server = nullptr;
bool g_window_mode = false;

void OnSignal(int) {
  if (g_server) g_server->Stop();
}

// The device windows' UI thread: the shell's windows, then their message loop.
void RunDeviceWindows(std::promise<void>& created) {
  ce::shell::CreateDeviceWindows();
  ce::gwes::device::StartDeviceHardware(*g_server);
  // Their first paint happens before the device is ready, so nothing drawn after "ready" is
  // painted over by the desktop coming up.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  created.set_value();
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  bool paced = true;
  int ready_fd = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--unpaced") {
      paced = false;
    } else if (arg == "--ready-fd" && i + 1 < argc) {
      ready_fd = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: gwes [--headless] [--unpaced] [--ready-fd N]\n");
      return kExitUsage;
    }
  }

  const std::filesystem::path run = ce::DeviceRunDir();
  UniqueFd lock(::open((run / "gwes.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    std::fprintf(stderr, "gwes: the device %s already has a gwes\n", ce::DeviceRoot().c_str());
    return kExitAlreadyRunning;
  }

  const ce::gwes::DisplayConfig config = ce::gwes::ReadDisplayConfig();
  const std::filesystem::path socket_path = run / ce::gwes::kSocketName;
  auto server = DeviceServer::Listen(socket_path, config.Width(), config.Height());
  if (!server) {
    std::fprintf(stderr, "gwes: cannot listen at %s\n", socket_path.c_str());
    return kExitFailed;
  }
  g_server = server.get();
  struct sigaction action{};
  action.sa_handler = OnSignal;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  if (const auto start = ce::ProcessStartTime(::getpid()))
    ce::RegisterDeviceProcess({::getpid(), *start, 0, u"\\Windows\\gwes.exe"});

  g_window_mode = !headless && ce::gwes::device::CanOpenDisplay();
  if (g_window_mode) server->OnFrame([] { ce::gwes::device::PostFrameEvent(); });
  // As a device's screen, in a window or not: one full-screen frame per refresh.
  server->PacePresents(paced);

  server->OnKey(ce::gwes::device::HandleHardwareKey);
  std::thread loop([&] {
    server->Run();
    if (g_window_mode) ce::gwes::device::PostQuitEvent();
  });
  std::promise<void> created;
  std::thread windows(RunDeviceWindows, std::ref(created));
  windows.detach();
  created.get_future().wait();

  // The task bar shows the foreground window's title: tell it when that changes, from a thread
  // of its own (see DeferredPost).
  std::unique_ptr<DeferredPost> title_changed;
  std::unique_ptr<DeferredPost> tray_changed;
  if (const HWND task_bar = FindWindow(ce::shell::kTaskBarClass, nullptr)) {
    title_changed = std::make_unique<DeferredPost>(
        task_bar, RegisterWindowMessage(ce::shell::kTaskBarTitleChangedMessage));
    server->OnForegroundChanged([post = title_changed.get()] { post->Request(); });
    tray_changed =
        std::make_unique<DeferredPost>(task_bar, RegisterWindowMessage(ce::shell::kTaskBarTrayChangedMessage));
    server->OnTrayChanged([post = tray_changed.get()] { post->Request(); });
  }

  // Ready once the server's own windows are up: a control call made after this sees them.
  {
    std::ofstream pid_file(run / ce::gwes::kPidFileName, std::ios::trunc);
    pid_file << ::getpid() << "\n";
  }
  ce::AppendDeviceLog("gwes", g_window_mode ? "started in window mode" : "started headless");
  if (ready_fd >= 0) {
    constexpr char kReady[] = "ready\n";
    [[maybe_unused]] const auto written = ::write(ready_fd, kReady, sizeof kReady - 1);
    ::close(ready_fd);
  }
  ce::gwes::device::StartBootServices();

  if (g_window_mode) {
    ce::gwes::device::RunDisplay(*server);
    server->Stop();
  }
  loop.join();
  // The device is off: its programs end with it rather than wait on a window system that is gone.
  const int ended = ce::gwes::device::EndDeviceProcesses();
  std::error_code ignored;
  std::filesystem::remove(socket_path, ignored);
  std::filesystem::remove(run / ce::gwes::kPidFileName, ignored);
  ce::AppendDeviceLog("gwes", "stopped; ended " + std::to_string(ended) + " device processes");
  // The device windows' thread still runs its loop; the process ends under it.
  std::fflush(nullptr);
  ::_exit(0);
}
