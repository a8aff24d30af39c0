/*
 * Turns key and pointer input into messages posted to the queue of the target window's thread.
 * keybd_event and mouse_event only hand input to the server; DeliverKey and DeliverPointer pick
 * the window and build the message, and PostInput queues it. Windows are looked up under the tree
 * lock, which is released before hooks, activation or posting.
 */
#include "gwes/input/input_delivery.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "gwes/input/focus_state.h"
#include "gwes/input/key_chars.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// Shared by all threads of the process. The last_down fields describe the press that a following
// one may turn into a double click.
struct PenState {
  bool down = false;
  HWND last_down_window = nullptr;
  POINT last_down_point{};
  DWORD last_down_time = 0;
};
PenState g_pen;  // under the tree lock

bool PostInput(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, POINT screen_point, DWORD wake_bit) {
  std::shared_ptr<ThreadQueue> queue;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    if (!window) return false;
    // The shared pointer keeps the queue alive once the lock is gone, even if the window is
    // destroyed before the post.
    queue = window->queue;
  }
  return queue->Post(MSG{hwnd, msg, wp, lp, MessageTime(), screen_point}, wake_bit);
}

LPARAM ClientPointLocked(const Window* window, POINT screen_point) {
  const POINT origin = ScreenOriginLocked(window);
  // The casts keep the low 16 bits, so a point left of or above the window, possible under
  // capture, stays a signed value: -3 becomes 0xFFFD.
  return MAKELPARAM(static_cast<WORD>(screen_point.x - origin.x), static_cast<WORD>(screen_point.y - origin.y));
}

}  // namespace

void PlaceStylusMessage(MSG& msg) {
  std::lock_guard lock(TreeMutex());
  if (const Window* window = FindLocked(msg.hwnd, false)) msg.lParam = ClientPointLocked(window, msg.pt);
}

void DeliverKey(BYTE vk, BYTE scan, DWORD flags, bool hooked) {
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  // The Alt keys are tested by code too, because the key state is updated only further down:
  // pressing Alt itself is already WM_SYSKEYDOWN.
  const bool alt = IsKeyDown(VK_MENU) || vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
  const UINT msg = alt ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  KBDLLHOOKSTRUCT info{vk, scan,
                       LLKHF_INJECTED | (up ? LLKHF_UP : 0) | (alt ? LLKHF_ALTDOWN : 0) |
                           ((flags & KEYEVENTF_EXTENDEDKEY) ? LLKHF_EXTENDED : 0),
                       MessageTime(), 0};
  // An eaten key returns before SetKeyDown, so it leaves the key state untouched as well as
  // sending no message.
  if (!hooked && RunKeyHooks(msg, info)) return;
  // Must be read before the state changes; it tells a repeat from a first press in bit 30.
  const bool was_down = IsKeyDown(vk);
  SetKeyDown(vk, !up);

  HWND target = nullptr;
  {
    std::lock_guard lock(TreeMutex());
    Window* front = FindLocked(ToHwnd(Server().Foreground()), false);
    if (!front) return;
    target = front->queue->focus ? front->queue->focus : front->hwnd();
  }
  // Repeat count 1 in the low word, the scan code from bit 16, then the flag bits. Releasing scan
  // code 0x1E without Alt gives 0xC01E0001.
  LPARAM lp = 1 | (static_cast<LPARAM>(scan) << 16);
  if (flags & KEYEVENTF_EXTENDEDKEY) lp |= LPARAM{1} << 24;
  if (alt) lp |= LPARAM{1} << 29;
  if (up || was_down) lp |= LPARAM{1} << 30;
  if (up) lp |= LPARAM{1} << 31;
  PostInput(target, msg, vk, static_cast<LPARAM>(static_cast<DWORD>(lp)), POINT{}, QS_KEY);
}

void DeliverPointer(DWORD flags, POINT screen_point) {
  struct Event {
    UINT msg;
    DWORD bit;
  };
  std::vector<Event> events;
  if (flags & MOUSEEVENTF_MOVE) events.push_back({WM_MOUSEMOVE, QS_MOUSEMOVE});
  if (flags & MOUSEEVENTF_LEFTDOWN) events.push_back({WM_LBUTTONDOWN, QS_MOUSEBUTTON});
  if (flags & MOUSEEVENTF_LEFTUP) events.push_back({WM_LBUTTONUP, QS_MOUSEBUTTON});
  // The target is looked up afresh for each event, since activation by a press can change which
  // window lies under the pen.
  for (const Event& event : events) {
    HWND target = nullptr;
    HWND activate = nullptr;
    UINT msg = event.msg;
    LPARAM client = 0;
    {
      std::lock_guard lock(TreeMutex());
      Window* window = FindLocked(CaptureWindowLocked(), false);
      if (!window) window = WindowAtPointLocked(screen_point);
      // Updated before the window check, so a lift over no window still ends the press.
      if (msg == WM_LBUTTONDOWN) g_pen.down = true;
      if (msg == WM_LBUTTONUP) g_pen.down = false;
      if (!window) continue;
      target = window->hwnd();
      client = ClientPointLocked(window, screen_point);
      if (msg == WM_LBUTTONDOWN) {
        const DWORD now = MessageTime();
        // The unsigned difference stays right when the tick count wraps. A second press 500 ms
        // later and 4 pixels away on each axis still counts; 501 ms does not.
        if ((window->cls->info.style & CS_DBLCLKS) && g_pen.last_down_window == target &&
            now - g_pen.last_down_time <= kDoubleClickMs &&
            std::abs(screen_point.x - g_pen.last_down_point.x) <= kDoubleClickSlop &&
            std::abs(screen_point.y - g_pen.last_down_point.y) <= kDoubleClickSlop) {
          msg = WM_LBUTTONDBLCLK;
          // Forgetting the window makes a quick third press start a new pair instead of a second
          // double click.
          g_pen.last_down_window = nullptr;
        } else {
          g_pen.last_down_window = target;
          g_pen.last_down_point = screen_point;
          g_pen.last_down_time = now;
        }
        Window* top = TopLevelOfLocked(window);
        if (Server().Foreground() != top->id && !(top->ex_style & WS_EX_NOACTIVATE)) activate = top->hwnd();
      }
    }
    // SetForegroundWindow takes the tree lock itself and may send messages, so it runs after the
    // block above; the press is posted after it.
    if (activate) SetForegroundWindow(activate);
    const WPARAM keys = g_pen.down || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK ? MK_LBUTTON : 0;
    PostInput(target, msg, keys, client, screen_point, event.bit);
  }
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR) { Server().InjectKey(vk, scan, flags); }

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD, ULONG_PTR) {
  static std::mutex mutex;
  // Kept between calls, so a button event without movement lands where the pointer last was.
  static POINT position{0, 0};
  std::unique_lock lock(mutex);
  const SIZE screen = Server().ScreenSize();
  // Dividing by 65536 keeps the result on the screen: on a width of 240, 32768 gives 120 and 65535
  // gives 239.
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // 0-65535 spans the screen.
    position.x = static_cast<LONG>((static_cast<long long>(std::min<DWORD>(dx, 65535)) * screen.cx) / 65536);
    position.y = static_cast<LONG>((static_cast<long long>(std::min<DWORD>(dy, 65535)) * screen.cy) / 65536);
  } else if (flags & MOUSEEVENTF_MOVE) {
    // Relative steps arrive unsigned and are read back as signed: 0xFFFFFFFF moves one pixel left,
    // stopping at the edge.
    position.x = std::clamp<LONG>(position.x + static_cast<LONG>(static_cast<std::int32_t>(dx)), 0, screen.cx - 1);
    position.y = std::clamp<LONG>(position.y + static_cast<LONG>(static_cast<std::int32_t>(dy)), 0, screen.cy - 1);
  }
  const POINT point = position;
  lock.unlock();
  Server().InjectPointer(flags, point);
}

}  // extern "C"
