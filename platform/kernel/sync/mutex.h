// Mutexes: owned by a thread, recursively; only the owner releases. A mutex whose owner ended
// without releasing it (its thread or its whole process is gone) is abandoned: the next wait
// takes it and reports WAIT_ABANDONED. Nobody is told of such a death, so a wait on a mutex
// owned by another thread looks again every kOwnerRecheckMs.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "kernel/sync/named_object.h"
#include "kernel/sync/thread_identity.h"
#include "kernel/sync/waitable.h"

namespace ce {

inline constexpr DWORD kOwnerRecheckMs = 100;

struct MutexCell {
  pthread_mutex_t guard;
  ThreadIdentity owner;
  std::uint32_t recursion;
};

void InitMutexCell(MutexCell& cell, bool owned_by_caller);

class Mutex : public Waitable {
 public:
  explicit Mutex(bool initial_owner);
  // A named mutex: its cell lives in the device's object table.
  explicit Mutex(NamedObjectRef reference);
  ~Mutex() override;

  bool IsSignalled() override;
  Acquire TryAcquire() override;
  void Undo() override;
  DWORD RecheckAfter() const override;

  // False when the calling thread does not own the mutex.
  bool Release();

 private:
  MutexCell local_{};
  NamedObjectRef reference_;
  MutexCell* cell_;
};

}  // namespace ce
