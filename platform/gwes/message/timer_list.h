// A thread's timers: window timers (hwnd, id) and thread timers (NULL hwnd, generated id). A timer
// fires at most once per expiry, however late its thread collects it.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "ce/window.h"

namespace ce::gwes {

class TimerList {
 public:
  using Clock = std::chrono::steady_clock;

  // Adds or replaces; returns the timer's id (a new one for a thread timer with an unknown id).
  UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc, Clock::time_point now);
  bool Kill(HWND hwnd, UINT_PTR id);
  void KillWindow(HWND hwnd);

  // The earliest due timer accepted by `accept`; when `consume`, it is rescheduled.
  template <class Accept>
  std::optional<MSG> TakeDue(Clock::time_point now, bool consume, Accept accept);
  std::optional<Clock::time_point> NextDue() const;
  bool AnyDue(Clock::time_point now) const;
  bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) const;

 private:
  struct Timer {
    HWND hwnd;
    UINT_PTR id;
    Clock::duration interval;
    Clock::time_point due;
    TIMERPROC proc;
  };
  std::vector<Timer> timers_;
  UINT_PTR next_thread_id_ = 0x7FF0;
};

template <class Accept>
std::optional<MSG> TimerList::TakeDue(Clock::time_point now, bool consume, Accept accept) {
  Timer* best = nullptr;
  for (Timer& t : timers_)
    if (t.due <= now && accept(t.hwnd) && (!best || t.due < best->due)) best = &t;
  if (!best) return std::nullopt;
  MSG msg{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), 0, {}};
  if (consume) best->due = now + best->interval;
  return msg;
}

}  // namespace ce::gwes
