// Calling window procedures: directly on the window's own thread, through the receiver's queue
// from another thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "ce/window.h"
#include "gwes/message/thread_queue.h"

namespace ce::gwes {

// Calls the window's procedure on this thread (the caller owns the window); 0 when it is gone.
LRESULT CallWindowProcOf(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Runs the messages other threads have sent to this thread.
void ProcessSentMessages(ThreadQueue& queue);

// SendMessage with a time limit (INFINITE: none); nullopt when it failed or timed out, with the
// error set.
std::optional<LRESULT> SendWithin(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT flags,
                                  DWORD timeout_ms);

// Runs `call` on the thread of `target` as a sent message would, answering this thread's own
// sent messages while it waits; nullopt when the thread has ended or the time ran out.
std::optional<LRESULT> CallOnThread(const std::shared_ptr<ThreadQueue>& target,
                                    std::function<LRESULT()> call, DWORD timeout_ms);

// Posts to a window of this process or, through the server, of another; wake_bit is the QS_ kind.
bool PostTo(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD wake_bit);

// A message's time stamp: milliseconds of the monotonic clock, as GetTickCount counts.
DWORD MessageTime();

// The last stylus press (WM_LBUTTONDOWN or WM_LBUTTONDBLCLK) the calling thread took from its
// queue, its point on the screen, handed out once: message 0 before the first and after it was
// taken, so that a later recognition at the same point is never timed from an old press.
MSG TakeLastPress();

}  // namespace ce::gwes
