// Driving a running device from outside: the control connection that cectl and the tests open to
// the device's gwes.
//
// Starting and finding a device's gwes
//   gwes [--headless] [--unpaced] [--ready-fd N]  (program build/<preset>/bin/gwes; CE_DEVICE names the device)
//   - One gwes per device. It listens on <device>/run/gwes.sock (run/ is mode 0700; only the
//     device's user may connect, checked with SO_PEERCRED) and registers as "\Windows\gwes.exe" in
//     the device process table. A second gwes on the same device exits with status 3.
//   - Ready: once the socket accepts connections and the server's own windows exist (see
//     device/gwes/device_windows.h), gwes writes its pid to <device>/run/gwes.pid and, with
//     --ready-fd N, writes "ready\n" to descriptor N and closes it. Wait for the pipe (or for a
//     control connection to succeed); never for a fixed time.
//   - Screen: the device settings "screen.width", "screen.height" (unrotated panel, default 480 x
//     640) and "screen.dpi" (default 192), turned by "screen.rotation" (Rotate below writes it).
//   - Window mode (the default when SDL2 finds a display; SDL_VIDEODRIVER is honoured) shows the
//     screen in an SDL2 window scaled to fit; --headless (or no display) shows nothing. Input from
//     this connection works in both modes.
//   - Full-screen frames (the display kit's presents) are answered at most once per 60 Hz refresh, in both
//     modes, which paces their presenter as a device's screen does; --unpaced answers at once.
//   - Stops on Stop() below, SIGTERM or SIGINT (and when its window is closed); removes the socket
//     and the pid file.
//   - Tests: platform/testing/gwes_process.h (ce::testing::GwesProcess::Start(device)) starts one
//     headless (or under a wrapper such as xvfb-run) and waits for ready; link ce_testing and add
//     `add_dependencies(<tests> gwes)`.
//   - Every process of the device that makes a window connects to the same socket at its first
//     window call and from then on its windows are device-wide. Without a live gwes a process keeps
//     a private screen (unit tests).
//
// Each call is one request and one reply on the connection; calls on one ControlClient are not
// thread-safe (use one per thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ce/types.h"

namespace ce::gwes::control {

// <device>/run/gwes.sock and <device>/run/gwes.pid of the device folder `device`.
std::filesystem::path SocketPathOf(const std::filesystem::path& device);
std::filesystem::path PidPathOf(const std::filesystem::path& device);

// One top-level window of the device, as the directory lists it (topmost first).
struct WindowEntry {
  DWORD hwnd = 0;
  std::u16string class_name;
  std::u16string title;
  DWORD pid = 0;  // host pid of the owning process
  DWORD thread_id = 0;
  bool visible = false;
  bool topmost = false;
  RECT rect{};
};

class ControlClient {
 public:
  // Connects to the gwes of `device` (the folder; empty: CE_DEVICE's). Null when none answers.
  static std::unique_ptr<ControlClient> Connect(const std::filesystem::path& device = {});
  ~ControlClient();
  ControlClient(const ControlClient&) = delete;
  ControlClient& operator=(const ControlClient&) = delete;

  // The stylus, at screen points. Tap is down then up; Hold keeps the pen down for `hold_ms`
  // (timed here); Drag moves in `steps` even steps over `duration_ms`. The server routes each
  // event as the device does (the capture, or the window under the pen).
  bool PenDown(POINT point);
  bool PenMove(POINT point);
  bool PenUp(POINT point);
  bool Tap(POINT point);
  bool Hold(POINT point, DWORD hold_ms);
  bool Drag(POINT from, POINT to, DWORD duration_ms, int steps);

  // A key by virtual key code (VK_LEFT, VK_RETURN, VK_F1, ...) to the focus window.
  bool KeyDown(BYTE vk);
  bool KeyUp(BYTE vk);
  bool Key(BYTE vk);  // down, then up

  // The composed screen as a 24-bit PNG written by gwes to `png` (a host path).
  bool Screenshot(const std::filesystem::path& png);
  // Top-level windows, topmost first; nullopt when the connection failed.
  std::optional<std::vector<WindowEntry>> ListWindows();
  DWORD ForegroundWindow();  // 0 when none

  // Messages to a window of any process by its HWND value (HWND_BROADCAST: 0xFFFF). Send answers
  // nullopt when the window is gone or did not answer within `timeout_ms`.
  bool PostMessage(DWORD hwnd, UINT msg, WPARAM wp, LPARAM lp);
  std::optional<LRESULT> SendMessage(DWORD hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout_ms);
  // The device-wide id of a registered message name (0xC000-0xFFFF; 0 on failure).
  UINT RegisterMessage(std::u16string_view name);

  // DMDO_0, DMDO_90, DMDO_180 or DMDO_270: the screen turns, windows get WM_SIZE.
  bool Rotate(DWORD orientation);
  // Frames shown since gwes started (composites that changed the screen, and presents).
  std::optional<std::uint64_t> FrameCount();
  // Stops gwes; true once it has acknowledged.
  bool Stop();

 private:
  explicit ControlClient(int fd);
  struct Call;
  int fd_;
  std::uint32_t next_seq_ = 1;
};

}  // namespace ce::gwes::control
