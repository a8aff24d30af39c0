// The device server's core: one thread runs an epoll loop over the listening socket and every
// connection. It keeps the device-wide directory of top-level windows (z-order, foreground,
// owners), the registered message names, the screen image (a shared memory file every client maps)
// composited from the clients' surfaces where damage was reported, and routes posts, sent messages
// (with their time limits) and input to the owning process. Nothing a client sends can stop it:
// every frame is size-checked, a client that breaks the protocol or stops reading is dropped,
// and a client that goes loses its windows.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "gwes/paint/region.h"
#include "kernel/core/unique_fd.h"
#include "gwes/remote/wire.h"
#include "gwes/screen/surface.h"

namespace ce::gwes::device {

class DeviceServer {
 public:
  // Listens at `socket_path` (a stale socket file is replaced); null on failure.
  static std::unique_ptr<DeviceServer> Listen(const std::filesystem::path& socket_path, int width, int height);
  ~DeviceServer();

  // Runs the loop until Stop; call on one thread.
  void Run();
  // Thread-safe: ends Run soon.
  void Stop();
  // Thread-safe input from the host display (window mode).
  void InjectPointer(DWORD flags, POINT point);
  void InjectKey(BYTE vk, DWORD flags);

  // Called on the loop's thread after the screen image changed (window mode presents it).
  void OnFrame(std::function<void()> callback) { on_frame_ = std::move(callback); }
  // Called on the loop's thread when the foreground window, or its title, changes (the task bar
  // shows that title). It must not call back into the server.
  void OnForegroundChanged(std::function<void()> callback) { on_foreground_changed_ = std::move(callback); }
  // Runs `read` with the screen image while the loop cannot change it.
  void WithScreen(const std::function<void(const Surface&)>& read);
  std::uint64_t Frames() const { return frames_; }
  // Window mode: a window presenting full frames gets its answer at most 60 times a second.
  void PacePresents(bool pace) { pace_presents_ = pace; }
  // Thread-safe: how the composed screen is shown (server_effects.cpp): black while the device
  // is suspended, or moved by `offset` while the vibrator shakes it. Screenshots show it too.
  void SetScreenEffect(bool blank, POINT offset);
  // Called on the loop's thread with each key before it is routed; true keeps the key from the
  // windows (the power key). It must not call back into the server.
  void OnKey(std::function<bool(BYTE vk, DWORD flags)> callback) { on_key_ = std::move(callback); }
  // Called on the loop's thread when the task bar's tray icons changed (the bar draws them again).
  // It must not call back into the server.
  void OnTrayChanged(std::function<void()> callback) { on_tray_changed_ = std::move(callback); }

 private:
  struct Connection;
  struct TopWindow;
  struct PendingSend;
  struct KeyHook;
  struct HookedKey;
  struct HookOffer;
  struct TrayEntry;
  using ConnectionId = std::uint64_t;

  DeviceServer(UniqueFd listener, UniqueFd epoll, UniqueFd wake, int width, int height);
  void Accept();
  void ReadFrom(Connection& connection);
  void Flush(Connection& connection);
  void Drop(ConnectionId id);
  void Handle(Connection& connection, wire::Frame& frame);
  bool HandleDirectory(Connection& connection, wire::Frame& frame);
  bool HandleMessages(Connection& connection, wire::Frame& frame);
  bool HandleScreen(Connection& connection, wire::Frame& frame);
  bool HandleHooks(Connection& connection, wire::Frame& frame);  // server_hooks.cpp
  bool HandleTray(Connection& connection, wire::Frame& frame);   // server_tray.cpp
  void Queue(Connection& connection, wire::Kind kind, std::uint32_t seq, const wire::Writer& payload, int fd = -1);
  void Reply(Connection& connection, std::uint32_t seq, const wire::Writer& payload, int fd = -1);
  Connection* Find(ConnectionId id);
  Connection* OwnerOf(DWORD window);
  std::vector<TopWindow>::iterator FindTop(DWORD id);
  void InsertTop(TopWindow window);
  void DamageTop(const TopWindow& window);
  void ComposeIfDamaged();
  // Every process maps the new screen; all but `requester` fit their windows to it.
  void ResizeScreen(int width, int height, ConnectionId requester);
  // The foreground window went: the first window in z-order that takes activation (the shell's
  // desktop last) comes to the front and is told so.
  void ActivateNext();
  void RouteKey(BYTE vk, BYTE scan, DWORD flags);
  void DeliverKeyToForeground(BYTE vk, BYTE scan, DWORD flags);
  // The low-level key hooks of every process, newest first, see each key before the foreground
  // window; one key at a time, in the order the keys came (server_hooks.cpp).
  void OfferKey(BYTE vk, BYTE scan, DWORD flags);
  void OfferNextKey();
  void OfferTo(std::size_t hook, ConnectionId caller, std::uint32_t caller_seq, const wire::KeyEvent& key);
  void FinishOffer(std::uint64_t result);
  // The innermost offer's hook did not answer or went: the key goes on to the hook after it.
  void PassOver();
  void ExpireHookOffer();
  void DropHooks(ConnectionId id);
  void DropTray(ConnectionId id);
  void RoutePointer(DWORD flags, POINT point);
  void ExpireSends();
  void AnswerPacedPresents();
  int NextTimeoutMs() const;
  void TakeHostInput();
  void TakeScreenEffect();
  void ApplyScreenEffect();  // screen_mutex_ held

  UniqueFd listener_;
  UniqueFd epoll_;
  UniqueFd wake_;  // eventfd: Stop and host input
  UniqueFd spare_fd_;  // given up to refuse a connection when descriptors run out
  bool stopping_ = false;

  std::unordered_map<ConnectionId, std::unique_ptr<Connection>> connections_;
  std::vector<std::unique_ptr<Connection>> dropped_;
  ConnectionId next_connection_ = 1;
  std::vector<TopWindow> z_order_;  // topmost first
  DWORD next_window_id_ = 0x10000;
  DWORD foreground_ = 0;
  std::map<std::u16string, UINT> message_names_;
  UINT next_message_ = 0xC000;
  std::unordered_map<std::uint64_t, PendingSend> sends_;
  std::uint64_t next_token_ = 1;
  ConnectionId pen_owner_ = 0;      // from pen down to pen up
  ConnectionId capture_owner_ = 0;  // a process whose window holds the capture

  std::mutex screen_mutex_;
  std::unique_ptr<Surface> screen_;
  Region damage_;
  std::uint64_t frames_ = 0;
  std::function<void()> on_frame_;
  std::function<void()> on_foreground_changed_;
  std::function<bool(BYTE, DWORD)> on_key_;
  std::function<void()> on_tray_changed_;
  std::vector<KeyHook> key_hooks_;      // newest first
  std::deque<HookedKey> hooked_keys_;   // the first is with the hooks
  std::vector<HookOffer> hook_offers_;  // the first key's offers, outermost first
  std::uint64_t next_hook_token_ = 1;
  bool alt_down_ = false;
  std::vector<TrayEntry> tray_;  // newest first
  struct ScreenEffect {
    bool blank = false;
    POINT offset{};
    bool operator==(const ScreenEffect& other) const {
      return blank == other.blank && offset.x == other.offset.x && offset.y == other.offset.y;
    }
    bool Active() const { return blank || offset.x != 0 || offset.y != 0; }
  };
  ScreenEffect effect_;          // the loop's
  ScreenEffect pending_effect_;  // under input_mutex_
  bool pace_presents_ = false;
  std::chrono::steady_clock::time_point next_present_slot_{};
  struct PacedAnswer {
    ConnectionId connection;
    std::uint32_t seq;
    std::chrono::steady_clock::time_point due;
  };
  std::vector<PacedAnswer> paced_answers_;

  std::mutex input_mutex_;
  struct HostInput {
    bool key;
    DWORD flags;
    POINT point;
    BYTE vk;
  };
  std::deque<HostInput> host_input_;
  std::atomic<bool> stop_requested_{false};
};

}  // namespace ce::gwes::device
