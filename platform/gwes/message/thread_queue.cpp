/*
 * Gives a thread its message queue and guards what other threads may touch in it. A process-wide
 * table maps thread ids to shared queues, and a thread_local holder ties the calling thread's
 * entry to that thread's life. Senders add work under mutex_, record a wake bit and then signal
 * wake_; the owner takes work out and blocks in WaitUntil when it finds none. Posted messages,
 * sent messages and the quit request are stored apart, so the caller picks the order in which they
 * are served.
 */
#include "gwes/message/thread_queue.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>

#include "ce/sync.h"
#include "kernel/sync/waitable.h"

namespace ce::gwes {
namespace {

struct QueueTable {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

QueueTable& Table() {
  static auto* table = new QueueTable;  // outlives every thread's exit
  return *table;
}

std::atomic<ThreadExitHook> g_exit_hook{nullptr};

// Owns the thread's queue: when the thread ends, its windows go and its waiting senders are freed.
class QueueHolder {
 public:
  QueueHolder() {
    const DWORD tid = CurrentThreadId();
    QueueTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto& slot = table.queues[tid];
    // QueueOfThread may already have made this thread's queue; adopting it keeps the messages
    // posted before the thread first asked for one.
    if (!slot) slot = std::make_shared<ThreadQueue>(tid);
    queue_ = slot;
  }
  ~QueueHolder() {
    // The hook runs first, while the queue still accepts messages and is still in the table;
    // Shutdown then refuses new work, and only after that does the entry go.
    if (const ThreadExitHook hook = g_exit_hook.load()) hook(*queue_);
    queue_->Shutdown();
    QueueTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.queues.find(queue_->thread_id());
    // The system can reuse the id of an ended thread, so the entry is erased only if it still
    // holds this very queue.
    if (it != table.queues.end() && it->second == queue_) table.queues.erase(it);
  }
  const std::shared_ptr<ThreadQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<ThreadQueue> queue_;
};

bool IsThreadOfThisProcess(DWORD thread_id) {
  std::error_code ignored;
  // Linux lists the live threads of a process under /proc/self/task. With the error_code overload
  // a failed lookup counts as "no such thread" and does not throw.
  return std::filesystem::exists("/proc/self/task/" + std::to_string(thread_id), ignored);
}

}  // namespace

bool MessageFilter::AcceptsWindow(HWND hwnd) const {
  if (thread_only) return hwnd == nullptr;
  if (windows.empty()) return true;
  return std::find(windows.begin(), windows.end(), hwnd) != windows.end();
}

DWORD CurrentThreadId() {
  thread_local const DWORD id = ::GetCurrentThreadId();
  return id;
}

const std::shared_ptr<ThreadQueue>& CurrentQueue() {
  thread_local QueueHolder holder;
  return holder.queue();
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread_id) {
  // Must come before the table lock: CurrentQueue may construct the QueueHolder, which locks the
  // same non-recursive mutex.
  if (thread_id == CurrentThreadId()) return CurrentQueue();
  QueueTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto it = table.queues.find(thread_id);
  if (it != table.queues.end()) return it->second;
  // A thread that has not touched its queue yet gets one now, so a message posted to it right
  // after it started is not lost.
  if (!IsThreadOfThisProcess(thread_id)) return nullptr;
  auto queue = std::make_shared<ThreadQueue>(thread_id);
  table.queues.emplace(thread_id, queue);
  return queue;
}

void SetThreadExitHook(ThreadExitHook hook) { g_exit_hook.store(hook); }

bool ThreadQueue::Post(const MSG& msg, DWORD wake_bit) {
  {
    std::lock_guard lock(mutex_);
    if (ended_) return false;
    // The wake bit also decides the stylus flag, so mouse input must be posted with a mouse bit to
    // have its point worked out again later.
    posted_.push_back({msg, (wake_bit & (QS_MOUSEMOVE | QS_MOUSEBUTTON)) != 0});
    wake_bits_ |= wake_bit;
  }
  wake_.Set();
  return true;
}

// Leaves wake_ alone, since the caller is the owning thread and so is not blocked in WaitUntil.
void ThreadQueue::PostFront(const MSG& msg) {
  std::lock_guard lock(mutex_);
  posted_.push_front({msg});
  wake_bits_ |= QS_POSTMESSAGE;
}

bool ThreadQueue::PushSent(std::shared_ptr<SentMessage> sent) {
  {
    std::lock_guard lock(mutex_);
    if (ended_) return false;
    sent_.push_back(std::move(sent));
    wake_bits_ |= QS_SENDMESSAGE;
  }
  wake_.Set();
  return true;
}

void ThreadQueue::Quit(int exit_code) {
  {
    std::lock_guard lock(mutex_);
    quit_ = exit_code;
    wake_bits_ |= QS_POSTMESSAGE;
  }
  wake_.Set();
}

void ThreadQueue::Wake(DWORD wake_bit) {
  {
    std::lock_guard lock(mutex_);
    wake_bits_ |= wake_bit;
  }
  wake_.Set();
}

std::shared_ptr<SentMessage> ThreadQueue::PopSent() {
  std::lock_guard lock(mutex_);
  if (sent_.empty()) return nullptr;
  auto sent = std::move(sent_.front());
  sent_.pop_front();
  return sent;
}

bool ThreadQueue::HasSent() {
  std::lock_guard lock(mutex_);
  return !sent_.empty();
}

std::optional<PostedMessage> ThreadQueue::TakePosted(const MessageFilter& filter, bool remove) {
  std::lock_guard lock(mutex_);
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (!filter.Accepts(it->msg.message) || !filter.AcceptsWindow(it->msg.hwnd)) continue;
    // Copied before the erase, which destroys the element that `it` refers to.
    const PostedMessage taken = *it;
    if (remove) posted_.erase(it);
    return taken;
  }
  return std::nullopt;
}

std::optional<int> ThreadQueue::TakeQuit(bool remove) {
  std::lock_guard lock(mutex_);
  // Quit waits until no posted message is left, even one that the caller's filter would have
  // skipped.
  if (!quit_ || !posted_.empty()) return std::nullopt;
  const auto code = quit_;
  if (remove) quit_.reset();
  return code;
}

DWORD ThreadQueue::TakeWakeBits() {
  std::lock_guard lock(mutex_);
  // Read and cleared under one lock, so a bit set by another thread in between cannot be lost.
  return std::exchange(wake_bits_, 0);
}

DWORD ThreadQueue::PeekWakeBits() {
  std::lock_guard lock(mutex_);
  return wake_bits_;
}

DWORD ThreadQueue::Status() {
  DWORD bits = 0;
  {
    std::lock_guard lock(mutex_);
    for (const PostedMessage& posted : posted_) {
      const MSG& m = posted.msg;
      // WM_MOUSEMOVE has the same value as WM_MOUSEFIRST, so it must be tested before the mouse
      // range or moves would be reported as buttons.
      if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) bits |= QS_KEY;
      else if (m.message == WM_MOUSEMOVE) bits |= QS_MOUSEMOVE;
      else if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) bits |= QS_MOUSEBUTTON;
      else bits |= QS_POSTMESSAGE;
    }
    if (quit_) bits |= QS_POSTMESSAGE;
    if (!sent_.empty()) bits |= QS_SENDMESSAGE;
  }
  if (timers_.AnyDue(Clock::now())) bits |= QS_TIMER;
  return bits;
}

bool ThreadQueue::WaitUntil(std::optional<Clock::time_point> deadline) {
  DWORD timeout = INFINITE;
  if (deadline) {
    const auto now = Clock::now();
    if (*deadline <= now) return false;
    // Rounded up: with 0.4 ms left the wait is 1 ms, where rounding down to 0 would make the
    // caller spin until the deadline.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
    // Capped one below INFINITE, so a very distant deadline does not turn into a wait without end.
    timeout = static_cast<DWORD>(std::min<long long>(ms, INFINITE - 1));
  }
  Waitable* objects[] = {&wake_};
  return WaitForWaitables(objects, false, timeout) == WAIT_OBJECT_0;
}

void ThreadQueue::Shutdown() {
  std::deque<std::shared_ptr<SentMessage>> pending;
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    pending.swap(sent_);
    posted_.clear();
  }
  // Senders are answered after the lock is released, from a list no other thread can reach; ended_
  // was set under the same lock as the swap, so no later send can slip in unanswered.
  for (auto& sent : pending) Reply(*sent, 0);
}

}  // namespace ce::gwes
