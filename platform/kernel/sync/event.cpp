/*
 * Keeps an event's signal in one atomic word that waits test and, for auto-reset, consume; `cell_`
 * points at the object's own cell or the shared one, so the methods need not tell them apart.
 */
#include "kernel/sync/event.h"

#include "ce/errors.h"
#include "ce/sync.h"

namespace ce {

Event::Event(bool manual_reset, bool initial_state) : cell_(&local_) {
  local_.signalled.store(initial_state ? 1 : 0);
  local_.manual_reset = manual_reset ? 1 : 0;
}

Event::Event(NamedObjectRef reference)
    : Waitable(reference.wake_key()),
      reference_(std::move(reference)),
      cell_(&reference_.cell<EventCell>()) {}

bool Event::IsSignalled() { return cell_->signalled.load(std::memory_order_acquire) != 0; }

Waitable::Acquire Event::TryAcquire() {
  if (cell_->manual_reset) return IsSignalled() ? Acquire::kAcquired : Acquire::kNotSignalled;
  // Of several waiters racing for one signal, the exchange from 1 to 0 succeeds for one.
  std::uint32_t expected = 1;
  return cell_->signalled.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)
             ? Acquire::kAcquired
             : Acquire::kNotSignalled;
}

// Gives back a signal that TryAcquire consumed; a manual-reset event lost nothing.
void Event::Undo() {
  if (!cell_->manual_reset) Set();
}

void Event::Set() {
  cell_->signalled.store(1, std::memory_order_release);
  WakeWaiters();
}

void Event::Reset() { cell_->signalled.store(0, std::memory_order_release); }

}  // namespace ce
