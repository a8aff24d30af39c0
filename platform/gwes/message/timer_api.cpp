// SetTimer / KillTimer: timers live in the queue of the thread that owns the window (or, for a
// thread timer, of the calling thread); GetMessage sleeps until the next one is due.
#include "ce/errors.h"
#include "gwes/message/thread_queue.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// The window must be one of the calling thread's.
bool OwnWindow(HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return false;
  if (window->queue != CurrentQueue()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !OwnWindow(hwnd)) return 0;
  const UINT_PTR result = CurrentQueue()->timers().Set(hwnd, id, elapse, proc, Clock::now());
  return hwnd && result == id && id == 0 ? 1 : result;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (hwnd && !OwnWindow(hwnd)) return FALSE;
  if (!CurrentQueue()->timers().Kill(hwnd, id)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
