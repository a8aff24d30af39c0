/*
 * Takes messages from the calling thread's queue and passes them to translation and dispatch.
 * GetMessage and PeekMessage share TakeMessage, one sleeping until something fits and the other
 * returning at once. Both record what they hand out in thread-local copies, which GetMessagePos,
 * GetMessageTime and TakeLastPress read later. TranslateMessage puts its character message back
 * into the same queue, so a loop must call it before it takes the next message.
 */
#include <vector>

#include "ce/errors.h"
#include "gwes/input/input_delivery.h"
#include "gwes/input/key_chars.h"
#include "gwes/message/dispatch.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

thread_local MSG t_last_message{};
thread_local MSG t_last_press{};

void Took(const MSG& msg, bool removed) {
  t_last_message = msg;
  // A press that is merely peeked at is not recorded; it would count once at the peek and again at
  // its removal.
  if (removed && (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK)) t_last_press = msg;
}

// hwnd filters take the window and its descendants.
std::vector<HWND> FilterWindows(HWND hwnd) {
  std::vector<HWND> result;
  // Held for the whole walk, because the pending list holds raw pointers into the tree.
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd, false);
  if (!window) return result;
  std::vector<Window*> pending{window};
  while (!pending.empty()) {
    Window* next = pending.back();
    pending.pop_back();
    result.push_back(next->hwnd());
    pending.insert(pending.end(), next->children.begin(), next->children.end());
  }
  return result;
}

// One look at the queue in the platform's order: sent messages are run, then posted messages in
// order, then the quit request once nothing is posted, then WM_PAINT while something is invalid,
// then due timers. `wait`: sleep until one of them is there.
bool TakeMessage(MSG* out, HWND hwnd, UINT min, UINT max, UINT remove, bool wait) {
  ThreadQueue& queue = *CurrentQueue();
  std::vector<HWND> windows;
  MessageFilter filter;
  filter.min = min;
  filter.max = max;
  if (hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
    filter.thread_only = true;
  } else if (hwnd) {
    windows = FilterWindows(hwnd);
    // A window that is found is in its own list, so an empty list means that the handle is
    // unknown.
    if (windows.empty()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    filter.windows = windows;
  }
  const bool take = (remove & PM_REMOVE) != 0;
  for (;;) {
    // Window procedures may run here, before the filter is looked at and again after each wake, so
    // even a PeekMessage that returns FALSE can re-enter the program's code.
    ProcessSentMessages(queue);
    // Cleared before the checks below: bits set by a message that arrives during them remain for
    // the next look.
    queue.TakeWakeBits();
    if (const auto posted = queue.TakePosted(filter, take)) {
      *out = posted->msg;
      if (posted->stylus) PlaceStylusMessage(*out);
      return true;
    }
    // A quit request is held back from a call that filters by window, so such a loop does not end
    // on WM_QUIT.
    if (filter.Accepts(WM_QUIT) && !filter.thread_only && filter.windows.empty()) {
      if (const auto code = queue.TakeQuit(take)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*code), 0, MessageTime(), {}};
        return true;
      }
    }
    // WM_PAINT is built on the spot and `take` plays no part: it comes back as long as a matching
    // window is still paintable.
    if (filter.Accepts(WM_PAINT) && !filter.thread_only) {
      std::lock_guard lock(TreeMutex());
      if (queue.paint_count > 0) {
        if (Window* window = FindPaintableLocked(&queue, [&](Window* w) {
              return filter.AcceptsWindow(w->hwnd());
            })) {
          *out = MSG{window->hwnd(), WM_PAINT, 0, 0, MessageTime(), {}};
          return true;
        }
      }
    }
    if (filter.Accepts(WM_TIMER)) {
      if (auto timer = queue.timers().TakeDue(Clock::now(), take,
                                              [&](HWND w) { return filter.AcceptsWindow(w); })) {
        timer->time = MessageTime();
        *out = *timer;
        return true;
      }
    }
    if (!wait) return false;
    // The next due time counts only if WM_TIMER is accepted. Otherwise a due timer that the filter
    // refuses would end each wait at once and the loop would spin.
    queue.WaitUntil(filter.Accepts(WM_TIMER) ? queue.timers().NextDue() : std::nullopt);
  }
}

}  // namespace

MSG TakeLastPress() {
  const MSG press = t_last_press;
  t_last_press = MSG{};
  return press;
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // As this call waits, failure means an unknown window. The -1 is non-zero, so a loop that tests
  // just for zero goes on after an error.
  if (!TakeMessage(msg, hwnd, filter_min, filter_max, PM_REMOVE, true)) return -1;
  Took(*msg, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!TakeMessage(msg, hwnd, filter_min, filter_max, remove, false)) return FALSE;
  Took(*msg, (remove & PM_REMOVE) != 0);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const WCHAR ch = CharForKey(static_cast<BYTE>(msg->wParam));
  if (!ch) return FALSE;
  // Goes to the front so that the character comes before keys already waiting. Key 'A' without
  // shift becomes WM_CHAR 'a', with the key's own time and point.
  CurrentQueue()->PostFront(MSG{msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch,
                                msg->lParam, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    // lParam is a callback address that came with the message, so it is called only when this
    // thread's timers know it for that window and id; otherwise the message is dropped.
    if (!CurrentQueue()->timers().IsTimerProc(msg->hwnd, msg->wParam, proc)) return 0;
    proc(msg->hwnd, WM_TIMER, msg->wParam, MessageTime());
    return 0;
  }
  if (!msg->hwnd) return 0;
  {
    // Released before the procedure is called, since CallWindowProcOf takes the lock itself and
    // the procedure may run for long.
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(msg->hwnd);
    if (!window) return 0;
    if (window->queue != CurrentQueue()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  return CallWindowProcOf(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
  return MAKELONG(static_cast<WORD>(t_last_message.pt.x), static_cast<WORD>(t_last_message.pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(t_last_message.time); }

DWORD GetQueueStatus(UINT flags) {
  ThreadQueue& queue = *CurrentQueue();
  DWORD now = queue.Status();
  {
    std::lock_guard lock(TreeMutex());
    if (queue.paint_count > 0) now |= QS_PAINT;
  }
  const DWORD fresh = queue.TakeWakeBits();
  // The low word has the kinds that are new since the last look, the high word those waiting now.
  // An older message still in the queue shows in the high word alone.
  return MAKELONG(static_cast<WORD>(fresh & flags), static_cast<WORD>(now & flags));
}

}  // extern "C"
