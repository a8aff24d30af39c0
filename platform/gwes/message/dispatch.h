// Calling window procedures: directly on the window's own thread, through the receiver's queue
// from another thread.
#pragma once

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

// Posts to a window of this process or, through the server, of another; wake_bit is the QS_ kind.
bool PostTo(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD wake_bit);

// A message's time stamp: milliseconds of the monotonic clock, as GetTickCount counts.
DWORD MessageTime();

}  // namespace ce::gwes
