// Objects a thread can wait on, and the one wait loop behind every wait call.
//
// A Waitable is a kernel object with a state that a wait can take: an event, a mutex, a thread,
// a message queue end; other areas derive their own (a process becomes
// signalled when it exits, a thread's window message queue when a message of the wanted kind
// arrives).
//
//  - IsSignalled() tells, without changing anything, whether TryAcquire would succeed now.
//  - TryAcquire() is the non-blocking check-and-acquire for the calling thread: it answers
//    kNotSignalled, or kAcquired / kAbandoned after it has taken what a satisfied wait takes
//    (an auto-reset event is reset, a mutex is owned). Objects whose
//    state a wait does not change (a manual-reset event, an exited process) just report it.
//    Undo() gives back one acquisition (and wakes waiters); wait-all uses it when an object of the
//    set was taken by another thread between its check and its acquisition.
//  - WakeWaiters() must be called after every change that may satisfy a wait. It bumps the
//    object's wake word, a futex in the device's shared file run/wake, so it works from any
//    thread and from any process: an object seen by several processes gives the same wake key in
//    each (WakeKey(key) then wakes it from a process that has no object at hand, e.g. one that
//    noticed another process's exit; a named object's key is its slot in the device's table, a
//    process object could take its pid). A per-process object keeps the default key, derived
//    from its address. A key only picks one of 64 channels: objects sharing a channel cost each
//    other a spurious re-check, never a missed wake.
//  - RecheckAfter() bounds a wait on an object whose state can change without anybody calling
//    WakeWaiters (a mutex whose owner may die): the wait loop calls TryAcquire again after that
//    many milliseconds. Zero (the default) means wake-ups only: an idle wait uses no CPU.
//  - WaitForWaitables() is the loop: wait-any (the lowest satisfied index wins) or wait-all
//    (all at once), a timeout in milliseconds or INFINITE, returning WAIT_OBJECT_0 + i,
//    WAIT_ABANDONED_0 + i, WAIT_TIMEOUT or WAIT_FAILED. MsgWaitForMultipleObjects appends the
//    thread queue's waitable to the list and maps its index to WAIT_OBJECT_0 + count.
#pragma once

#include <cstdint>
#include <span>

#include "ce/types.h"
#include "kernel/core/handle_table.h"

namespace ce {

class Waitable : public KernelObject {
 public:
  enum class Acquire { kNotSignalled, kAcquired, kAbandoned };

  Waitable();
  explicit Waitable(std::uint32_t wake_key) : wake_key_(wake_key) {}

  virtual bool IsSignalled() = 0;
  virtual Acquire TryAcquire() = 0;
  virtual void Undo() {}
  virtual DWORD RecheckAfter() const { return 0; }

  std::uint32_t wake_key() const { return wake_key_; }
  void WakeWaiters() const;

 protected:
  void set_wake_key(std::uint32_t key) { wake_key_ = key; }

 private:
  std::uint32_t wake_key_;
};

// Wakes every wait on objects with this key, in any process of the device.
void WakeKey(std::uint32_t key);

inline constexpr std::size_t kMaxWaitObjects = 64;  // MAXIMUM_WAIT_OBJECTS

// The objects must stay alive during the call. More than kMaxWaitObjects, none, or one object
// twice in a wait-all fails with ERROR_INVALID_PARAMETER.
DWORD WaitForWaitables(std::span<Waitable* const> objects, bool wait_all, DWORD timeout_ms);

}  // namespace ce
