/*
 * Keeps one thread's timers in an unsorted vector and finds them by linear search on the pair
 * (hwnd, id). Set stores an absolute due time, NextDue tells the thread how long it may sleep, and
 * TakeDue in the header hands out an expired timer and reschedules it. There is no lock here, so
 * calls on one list must not overlap.
 */
#include "gwes/message/timer_list.h"

#include <algorithm>

namespace ce::gwes {
namespace {

// The platform's shortest timer period.
constexpr UINT kMinimumElapseMs = 10;

}  // namespace

UINT_PTR TimerList::Set(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc,
                        Clock::time_point now) {
  // Requests of 0 or 3 ms both become 10 ms.
  const auto interval = std::chrono::milliseconds(std::max(elapse_ms, kMinimumElapseMs));
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // A window timer with an unknown id skips this and keeps the id the caller gave.
  if (it == timers_.end() && !hwnd) {
    // A thread timer gets an id of its own unless it names one it already has.
    do {
      // Incremented before use, so the first generated id is 0x7FF1; ids still held by a thread
      // timer are passed over.
      id = ++next_thread_id_;
      if (next_thread_id_ == 0) next_thread_id_ = 0x7FF0;
    } while (std::any_of(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return !t.hwnd && t.id == id; }));
  }
  if (it != timers_.end()) {
    it->interval = interval;
    // Setting an existing timer again restarts its period from now.
    it->due = now + interval;
    it->proc = proc;
    return id;
  }
  timers_.push_back(Timer{hwnd, id, interval, now + interval, proc});
  return id;
}

bool TimerList::Kill(HWND hwnd, UINT_PTR id) {
  const auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerList::KillWindow(HWND hwnd) {
  std::erase_if(timers_, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

// Empty when there are no timers. The result may already lie in the past, if a timer expired and
// was not yet taken.
std::optional<TimerList::Clock::time_point> TimerList::NextDue() const {
  std::optional<Clock::time_point> next;
  for (const Timer& t : timers_)
    if (!next || t.due < *next) next = t.due;
  return next;
}

bool TimerList::AnyDue(Clock::time_point now) const {
  return std::any_of(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due <= now; });
}

// All three must match, so a procedure replaced by a later Set is no longer accepted.
bool TimerList::IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.proc == proc; });
}

}  // namespace ce::gwes
