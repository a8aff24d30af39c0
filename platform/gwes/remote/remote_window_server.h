// The window server of a process of a running device: the device-wide directory, the screen and
// input live in gwes, reached over <device>/run/gwes.sock. Surfaces are shared memory files that
// gwes maps; damage goes over as rectangles.
//
// Two threads of its own: a receiver that matches replies to waiting calls (it never waits for
// anything else, so a call made under the window tree's lock always gets its reply), and a
// deliverer that turns what gwes sends (posts, sent messages, keys, pen events) into messages in
// the right thread queues.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "gwes/message/thread_queue.h"
#include "kernel/core/unique_fd.h"
#include "gwes/remote/wire.h"
#include "gwes/server/window_server.h"

namespace ce::gwes {

class RemoteWindowServer final : public WindowServer {
 public:
  // Null when no gwes answers at `socket_path`.
  static std::unique_ptr<RemoteWindowServer> Connect(const std::filesystem::path& socket_path);
  ~RemoteWindowServer() override;

  DWORD AllocateWindowId() override;
  void ReleaseWindowId(DWORD id) override;

  void AddTopLevel(DWORD id, const TopLevelState& state) override;
  void RemoveTopLevel(DWORD id) override;
  void UpdateTopLevel(DWORD id, const TopLevelState& state) override;
  void PlaceTopLevel(DWORD id, ZPlace place, DWORD after) override;
  std::vector<DWORD> TopLevelZOrder() override;
  DWORD Foreground() override;
  void SetForeground(DWORD id) override;
  std::optional<WindowInfo> DescribeRemote(DWORD id) override;
  std::vector<WindowInfo> ListRemote() override;

  bool PostToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp) override;
  std::optional<LRESULT> SendToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp,
                                      DWORD timeout_ms) override;
  void SendToRemoteAll(const std::vector<DWORD>& ids, UINT msg, WPARAM wp, LPARAM lp,
                       DWORD timeout_ms) override;

  UINT RegisterMessageName(std::u16string_view name) override;

  std::shared_ptr<Surface> CreateSurface(DWORD id, int width, int height) override;
  void Damage(const RECT& rect) override;
  void Damage(const Region& region) override;
  void Compose() override;
  SIZE ScreenSize() override;
  void ResizeScreen(int width, int height) override;
  void ReadScreen(const RECT& rect, Surface& target) override;
  Surface& ScreenImage() override;
  void ScreenDrawn() override;

  void InjectKey(BYTE vk, BYTE scan, DWORD flags) override;
  void InjectPointer(DWORD flags, POINT screen_point) override;
  void SetPenCapture(DWORD id) override;

  // Writes `rect` of a frame (a shared surface) into the screen image at the same place for `id`
  // while it is the foreground window; false when gwes refused it. In window mode the answer waits
  // for the next 60 Hz slot, which paces the presenter.
  bool Present(DWORD id, const Surface& frame, const RECT& rect);
  bool Present(DWORD id, const Surface& frame) { return Present(id, frame, frame.Bounds()); }

  // This process's low-level key hooks, which gwes offers every key of the device to
  // (remote_hooks.cpp). CallNextKeyHook answers what the hooks after `hook` answered (0 at the
  // end, or when `hook` does not have the key now); the calling thread answers what is sent to it
  // meanwhile.
  bool AddKeyHook(std::uint64_t hook);
  void RemoveKeyHook(std::uint64_t hook);
  LRESULT CallNextKeyHook(std::uint64_t hook, WPARAM msg, const KBDLLHOOKSTRUCT& info);

  // The task bar's tray (remote_tray.cpp). Add fails when the class and id are already there,
  // Update and Remove when they are not.
  bool AddToTray(const wire::TrayRecord& record);
  bool UpdateInTray(std::uint32_t mask, const wire::TrayRecord& record);
  bool RemoveFromTray(const std::array<std::uint8_t, 16>& clsid, std::uint32_t id);
  std::vector<wire::TrayRecord> TrayIcons();  // newest first
  // A tap on a tray icon by the task bar `from`: the notification's sink hears of it.
  void TapTrayIcon(DWORD from, const std::array<std::uint8_t, 16>& clsid, std::uint32_t id);

 private:
  explicit RemoteWindowServer(UniqueFd socket);
  bool Send(wire::Kind kind, const wire::Writer& payload, int fd = -1);
  // A request and its reply; nullopt when gwes is gone or the time ran out.
  std::optional<wire::Frame> Call(wire::Kind kind, const wire::Writer& payload, DWORD timeout_ms = INFINITE,
                                  int fd = -1);
  // Call for a sent message: while it waits, the calling thread answers what is sent to it (the
  // receiver may send back to it before it answers).
  std::optional<wire::Frame> CallAnswering(wire::Kind kind, const wire::Writer& payload, DWORD timeout_ms);
  // Several such requests at once, waited for together within the one timeout; the replies in
  // the order of the requests.
  std::vector<std::optional<wire::Frame>> CallAnsweringAll(wire::Kind kind,
                                                           const std::vector<const wire::Writer*>& payloads,
                                                           DWORD timeout_ms);
  // The request that sends a message to another process's window; nullopt when its WM_COPYDATA
  // record cannot travel.
  static std::optional<wire::Writer> SendRequest(DWORD id, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout_ms);
  void SendTop(wire::Kind kind, DWORD id, const TopLevelState& state);
  void AdoptScreen(UniqueFd fd, int width, int height);
  void ReceiveLoop();
  void DeliveryLoop();
  void Deliver(wire::Frame& frame);
  void DeliverSent(wire::Reader& reader);
  void DeliverHook(wire::Reader& reader);
  void DeliverTrayTap(wire::Reader& reader);

  UniqueFd socket_;
  std::mutex send_mutex_;
  std::atomic<std::uint32_t> next_seq_{1};
  std::atomic<bool> connected_{true};

  std::mutex mutex_;
  std::condition_variable replies_changed_;
  std::unordered_map<std::uint32_t, std::optional<wire::Frame>> pending_;
  std::unordered_map<std::uint32_t, std::shared_ptr<ThreadQueue>> waiting_queues_;
  std::condition_variable deliveries_changed_;
  std::deque<wire::Frame> deliveries_;
  std::unordered_map<DWORD, const PixelStore*> sent_surfaces_;

  std::mutex screen_mutex_;
  std::unique_ptr<Surface> screen_;
  std::vector<std::unique_ptr<Surface>> old_screens_;  // a DC may still draw into them
};

}  // namespace ce::gwes
