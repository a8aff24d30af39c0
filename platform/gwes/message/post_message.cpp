/*
 * Puts messages into queues without waiting for them to be handled. PostMessage sorts out the null
 * and broadcast handles, and PostTo finds the queue of a local window or hands the message to the
 * server.
 */
#include "ce/errors.h"
#include "gwes/message/dispatch.h"
#include "gwes/server/window_server.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {

bool PostTo(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD wake_bit) {
  std::shared_ptr<ThreadQueue> target;
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd, false);
    // The shared pointer keeps the queue alive once the tree lock is gone.
    if (window) target = window->queue;
  }
  if (!target) return Server().PostToRemote(ToId(hwnd), msg, wp, lp);
  MSG message{hwnd, msg, wp, lp, MessageTime(), {}};
  if (!target->Post(message, wake_bit)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (!hwnd) return PostThreadMessage(CurrentThreadId(), msg, wp, lp);
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> targets;  // every process's top-level windows
    for (const DWORD id : Server().TopLevelZOrder()) targets.push_back(ToHwnd(id));
    for (HWND target : targets) PostTo(target, msg, wp, lp, QS_POSTMESSAGE);
    // TRUE even if some windows could not be posted to.
    return TRUE;
  }
  return PostTo(hwnd, msg, wp, lp, QS_POSTMESSAGE) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD thread_id, UINT msg, WPARAM wp, LPARAM lp) {
  const auto queue = QueueOfThread(thread_id);
  // The message has no window, so the receiving loop must handle it itself: DispatchMessage drops
  // it.
  if (!queue || !queue->Post(MSG{nullptr, msg, wp, lp, MessageTime(), {}}, QS_POSTMESSAGE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

// Message loops see WM_QUIT after the posted messages their filter accepts have been taken.
void PostQuitMessage(int exit_code) { CurrentQueue()->Quit(exit_code); }

UINT RegisterWindowMessage(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Server().RegisterMessageName(name);
}

}  // extern "C"
