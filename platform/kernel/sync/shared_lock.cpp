#include "kernel/sync/shared_lock.h"

#include <cerrno>

namespace ce {

void InitSharedLock(pthread_mutex_t& mutex) {
  pthread_mutexattr_t attributes;
  ::pthread_mutexattr_init(&attributes);
  ::pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  ::pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  ::pthread_mutex_init(&mutex, &attributes);
  ::pthread_mutexattr_destroy(&attributes);
}

// The guarded data is kept consistent by each update being small and ordered; a holder that died
// mid-update leaves at worst a stale count, which the holder sweep repairs.
SharedLockGuard::SharedLockGuard(pthread_mutex_t& mutex) : mutex_(mutex) {
  if (::pthread_mutex_lock(&mutex_) == EOWNERDEAD) ::pthread_mutex_consistent(&mutex_);
}

}  // namespace ce
