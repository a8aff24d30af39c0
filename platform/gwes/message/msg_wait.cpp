/*
 * Waits for kernel objects and the thread's message queue together. MsgWait turns the handles into
 * waitable objects and adds the queue's wake event as the last one, then checks handles, queue and
 * time in a loop. Messages are not taken here: the caller learns that input is there and must
 * fetch it itself.
 */
#include <algorithm>
#include <span>
#include <vector>

#include "ce/errors.h"
#include "ce/sync.h"
#include "gwes/message/dispatch.h"
#include "gwes/window/window_tree.h"
#include "kernel/sync/waitable.h"

namespace ce::gwes {
namespace {

// Whether the queue has input of the wanted kinds: new since the thread last looked, or any
// waiting when `available` (MWMO_INPUTAVAILABLE).
bool QueueReady(ThreadQueue& queue, DWORD mask, bool available) {
  DWORD bits = queue.PeekWakeBits();
  if (available) bits |= queue.Status();
  if (mask & QS_PAINT) {
    std::lock_guard lock(TreeMutex());
    if (queue.paint_count > 0) bits |= QS_PAINT;
  }
  if ((mask & QS_TIMER) && queue.timers().AnyDue(Clock::now())) bits |= QS_TIMER;
  return (bits & mask) != 0;
}

DWORD MsgWait(DWORD count, const HANDLE* handles, bool wait_all, DWORD timeout, DWORD mask,
              DWORD flags) {
  // One place is kept for the queue's wake event.
  if (count > MAXIMUM_WAIT_OBJECTS - 1 || (count && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<Waitable>> keep;
  std::vector<Waitable*> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = LookupHandleAs<Waitable>(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(object.get());
    // The shared pointers keep the objects alive during the wait, even if another thread closes a
    // handle; `objects` has raw pointers only.
    keep.push_back(std::move(object));
  }
  if (wait_all && count) return WaitForWaitables(objects, true, timeout);

  ThreadQueue& queue = *CurrentQueue();
  objects.push_back(&queue.wake_event());
  const bool available = (flags & MWMO_INPUTAVAILABLE) != 0;
  std::optional<Clock::time_point> deadline;
  if (timeout != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(timeout);
  const std::span<Waitable* const> handle_objects(objects.data(), count);
  for (;;) {
    // The handles come before the queue: the lowest satisfied index wins.
    if (count) {
      const DWORD now = WaitForWaitables(handle_objects, false, 0);
      if (now != WAIT_TIMEOUT) return now;
    }
    // The queue's index follows the handles: with two handles it is WAIT_OBJECT_0 + 2.
    if (QueueReady(queue, mask, available)) return WAIT_OBJECT_0 + count;
    auto until = deadline;
    if (mask & QS_TIMER) {
      // The sleep is cut short at the next timer: with 100 ms left and a timer due in 30, it lasts
      // 30 and QueueReady then finds the timer.
      if (const auto next = queue.timers().NextDue(); next && (!until || *next < *until)) until = next;
    }
    DWORD wait_ms = INFINITE;
    if (until) {
      // Rounded up, so 0.4 ms left sleeps 1 ms instead of spinning on 0. The clamp turns a past
      // time into 0 and keeps a long wait from reading as INFINITE.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
      wait_ms = static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
    }
    const DWORD result = WaitForWaitables(objects, false, wait_ms);
    if (result == WAIT_FAILED) return WAIT_FAILED;
    if (result < WAIT_OBJECT_0 + count ||
        (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count))
      return result;
    // A timeout may come from the timer's earlier limit, so the deadline is checked too. Input
    // that came at the last moment still wins. A plain wake goes round again, as its kind may be
    // outside the mask.
    if (result == WAIT_TIMEOUT && deadline && Clock::now() >= *deadline) {
      return QueueReady(queue, mask, available) ? WAIT_OBJECT_0 + count : WAIT_TIMEOUT;
    }
  }
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout,
                                DWORD wake_mask) {
  return MsgWait(count, handles, wait_all != FALSE, timeout, wake_mask, 0);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD timeout,
                                  DWORD wake_mask, DWORD flags) {
  return MsgWait(count, handles, (flags & MWMO_WAITALL) != 0, timeout, wake_mask, flags);
}

}  // extern "C"
