// A thread's message queue: posted messages in order, messages sent from other threads, the quit
// request, the thread's timers, and the wake event its waits block on.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "ce/window.h"
#include "gwes/message/sent_message.h"
#include "gwes/message/timer_list.h"
#include "kernel/sync/event.h"

namespace ce::gwes {

using Clock = std::chrono::steady_clock;

struct MessageFilter {
  std::span<const HWND> windows;  // empty: any window; otherwise the window and its descendants
  bool thread_only = false;       // hwnd -1: messages posted to the thread
  UINT min = 0;
  UINT max = 0;

  bool Accepts(UINT msg) const { return (min == 0 && max == 0) || (msg >= min && msg <= max); }
  bool AcceptsWindow(HWND hwnd) const;
};

// A posted message as the queue holds it. `stylus`: pen input, whose point in its window's client
// coordinates is worked out again when it is taken, from its screen point (`msg.pt`): the window
// may have moved while the message waited.
struct PostedMessage {
  MSG msg;
  bool stylus = false;
};

class ThreadQueue {
 public:
  explicit ThreadQueue(DWORD thread_id) : thread_id_(thread_id) {}

  DWORD thread_id() const { return thread_id_; }

  // From any thread. False once the thread has ended.
  bool Post(const MSG& msg, DWORD wake_bit);
  bool PushSent(std::shared_ptr<SentMessage> sent);
  void Quit(int exit_code);
  void Wake(DWORD wake_bit);

  // From the owning thread.
  void PostFront(const MSG& msg);
  std::shared_ptr<SentMessage> PopSent();
  std::optional<PostedMessage> TakePosted(const MessageFilter& filter, bool remove);
  std::optional<int> TakeQuit(bool remove);
  DWORD TakeWakeBits();              // the kinds of input that arrived since the last call
  DWORD PeekWakeBits();
  DWORD Status();                    // kinds of input waiting now
  bool HasSent();
  TimerList& timers() { return timers_; }
  Event& wake_event() { return wake_; }
  // Blocks until something arrives or the deadline passes; false on the deadline.
  bool WaitUntil(std::optional<Clock::time_point> deadline);

  // The thread has ended: later posts and sends fail, and waiting senders get 0.
  void Shutdown();

  // Windows of this thread that have something to paint (kept by the window tree).
  int paint_count = 0;
  // The thread's active top-level window and focus window (under the tree lock).
  HWND active = nullptr;
  HWND focus = nullptr;

 private:
  const DWORD thread_id_;
  std::mutex mutex_;
  std::deque<PostedMessage> posted_;
  std::deque<std::shared_ptr<SentMessage>> sent_;
  std::optional<int> quit_;
  DWORD wake_bits_ = 0;
  bool ended_ = false;
  TimerList timers_;
  Event wake_{false, false};
};

// The calling thread's queue, made on first use.
const std::shared_ptr<ThreadQueue>& CurrentQueue();
// The queue of a thread of this process; made for a live thread that has none yet. Null when the
// thread is not one of this process's live threads.
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread_id);
DWORD CurrentThreadId();

// Called when a thread's queue is going away, before its windows are gone; set by the window
// tree to destroy the thread's windows.
using ThreadExitHook = void (*)(ThreadQueue&);
void SetThreadExitHook(ThreadExitHook hook);

}  // namespace ce::gwes
