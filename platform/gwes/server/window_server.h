// Everything about windows that crosses processes: window ids, the directory of top-level
// windows with their z-order, the foreground window, registered message names, posting to a
// window of another process, surfaces and the screen they are composited into, and input that
// arrives for the whole device. This process's windows talk to it only through this interface;
// without the device server it is the in-process implementation (a private screen).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ce/types.h"
#include "gwes/paint/region.h"
#include "gwes/screen/surface.h"

namespace ce::gwes {

inline constexpr DWORD kNoWindow = 0;
inline constexpr DWORD kDesktopWindowId = 0x10;

inline HWND ToHwnd(DWORD id) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(id)); }
inline DWORD ToId(HWND hwnd) {
  const auto value = reinterpret_cast<UINT_PTR>(hwnd);
  return value > 0xFFFFFFFFu ? kNoWindow : static_cast<DWORD>(value);
}

// What the directory knows of a top-level window.
struct TopLevelState {
  RECT rect{};
  bool visible = false;
  bool topmost = false;
  std::shared_ptr<Surface> surface;
  // For other processes' look-ups (FindWindow, GetClassName, ...).
  DWORD thread_id = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  DWORD owner = kNoWindow;  // the owner window's id
  std::u16string class_name;
  std::u16string title;
};

// A top-level window of any process, as the device-wide directory describes it.
struct WindowInfo {
  DWORD id = 0;
  DWORD pid = 0;
  DWORD thread_id = 0;
  RECT rect{};
  bool visible = false;
  DWORD style = 0;
  DWORD ex_style = 0;
  DWORD owner = kNoWindow;  // the owner window's id (a window of the same process)
  std::u16string class_name;
  std::u16string title;
};

// Where to put a top-level window in the z-order.
enum class ZPlace { kTop, kBottom, kAfter };

class WindowServer {
 public:
  virtual ~WindowServer() = default;

  virtual DWORD AllocateWindowId() = 0;
  virtual void ReleaseWindowId(DWORD id) = 0;

  // The top-level directory. A new window goes to the top of its band (topmost or not).
  virtual void AddTopLevel(DWORD id, const TopLevelState& state) = 0;
  virtual void RemoveTopLevel(DWORD id) = 0;
  virtual void UpdateTopLevel(DWORD id, const TopLevelState& state) = 0;
  // Moves the window within its band; kAfter puts it just below `after`.
  virtual void PlaceTopLevel(DWORD id, ZPlace place, DWORD after) = 0;
  virtual std::vector<DWORD> TopLevelZOrder() = 0;  // topmost first
  virtual DWORD Foreground() = 0;
  // Another process's top-level window; nullopt for this process's own and without the server.
  virtual std::optional<WindowInfo> DescribeRemote(DWORD id) = 0;
  // Every top-level window of other processes, topmost first (empty without the server).
  virtual std::vector<WindowInfo> ListRemote() = 0;
  virtual void SetForeground(DWORD id) = 0;

  // A window that no thread of this process owns.
  virtual bool PostToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp) = 0;
  virtual std::optional<LRESULT> SendToRemote(DWORD id, UINT msg, WPARAM wp, LPARAM lp,
                                              DWORD timeout_ms) = 0;
  // Sends to all these windows at once and waits for their answers together, until the one
  // timeout at most (a broadcast: one window that does not answer holds up none of the others).
  virtual void SendToRemoteAll(const std::vector<DWORD>& ids, UINT msg, WPARAM wp, LPARAM lp,
                               DWORD timeout_ms) = 0;

  // Same name (case-insensitive), same id in 0xC000-0xFFFF; 0 when the table is full.
  virtual UINT RegisterMessageName(std::u16string_view name) = 0;

  // A surface for a top-level window (shared with the server when there is one).
  virtual std::shared_ptr<Surface> CreateSurface(DWORD id, int width, int height) = 0;

  // The screen image. Damage is in screen coordinates; Compose brings the image up to date.
  virtual void Damage(const RECT& rect) = 0;
  virtual void Damage(const Region& region) = 0;
  virtual void Compose() = 0;
  virtual SIZE ScreenSize() = 0;
  virtual void ResizeScreen(int width, int height) = 0;
  // Copies the composed screen under `rect` into `target` at (0, 0).
  virtual void ReadScreen(const RECT& rect, Surface& target) = 0;
  // The screen image itself, for drawing on the screen and for screenshots. Compose first.
  virtual Surface& ScreenImage() = 0;
  // Something drew on the screen image itself (a DC of GetDC(NULL) was released): show it.
  virtual void ScreenDrawn() = 0;

  // Input for the device: keys go to the focus window of the foreground thread, pen events to
  // the capture or the window under the point (screen coordinates).
  virtual void InjectKey(BYTE vk, BYTE scan, DWORD flags) = 0;
  virtual void InjectPointer(DWORD flags, POINT screen_point) = 0;
  // The pen goes to this window's process whatever it is over (SetCapture); kNoWindow releases.
  virtual void SetPenCapture(DWORD id) = 0;
};

WindowServer& Server();

}  // namespace ce::gwes
