/*
 * Implements a recursive mutex whose whole state is a cell, either the object's own or one in the
 * shared object table. Each look at the cell holds its guard only briefly; waiting happens
 * elsewhere, through TryAcquire, RecheckAfter and the wake that Release sends.
 */
#include "kernel/sync/mutex.h"

#include "kernel/sync/shared_lock.h"

namespace ce {

void InitMutexCell(MutexCell& cell, bool owned_by_caller) {
  InitSharedLock(cell.guard);
  cell.owner = owned_by_caller ? CurrentThreadIdentity() : ThreadIdentity{};
  cell.recursion = owned_by_caller ? 1 : 0;
}

Mutex::Mutex(bool initial_owner) : cell_(&local_) { InitMutexCell(local_, initial_owner); }

// The wake key is read before the move, and cell_ comes from reference_, which is declared ahead
// of it.
Mutex::Mutex(NamedObjectRef reference)
    : Waitable(reference.wake_key()),
      reference_(std::move(reference)),
      cell_(&reference_.cell<MutexCell>()) {}

Mutex::~Mutex() {
  // A named cell's guard is left alone, since other processes may still be using it.
  if (cell_ == &local_) ::pthread_mutex_destroy(&local_.guard);
}

bool Mutex::IsSignalled() {
  SharedLockGuard lock(cell_->guard);
  const auto& owner = cell_->owner;
  return owner.empty() || owner == CurrentThreadIdentity() || !IsAlive(owner);
}

Waitable::Acquire Mutex::TryAcquire() {
  SharedLockGuard lock(cell_->guard);
  const auto& me = CurrentThreadIdentity();
  if (cell_->owner == me) {
    ++cell_->recursion;
    return Acquire::kAcquired;
  }
  const bool free = cell_->owner.empty();
  // A dead owner falls through: the caller takes over with recursion 1 and gets kAbandoned.
  if (!free && IsAlive(cell_->owner)) return Acquire::kNotSignalled;
  cell_->owner = me;
  cell_->recursion = 1;
  return free ? Acquire::kAcquired : Acquire::kAbandoned;
}

void Mutex::Undo() { Release(); }

DWORD Mutex::RecheckAfter() const {
  SharedLockGuard lock(cell_->guard);
  const auto& owner = cell_->owner;
  return owner.empty() || owner == CurrentThreadIdentity() ? 0 : kOwnerRecheckMs;
}

bool Mutex::Release() {
  {
    SharedLockGuard lock(cell_->guard);
    if (cell_->owner != CurrentThreadIdentity()) return false;
    if (--cell_->recursion > 0) return true;
    cell_->owner = ThreadIdentity{};
  }
  WakeWaiters();
  return true;
}

}  // namespace ce
