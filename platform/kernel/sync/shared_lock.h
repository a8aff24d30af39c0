// A lock in memory shared between the device's processes: a process-shared robust mutex, so a
// process killed while holding it does not block the others (the next locker takes it over).
#pragma once

#include <pthread.h>

namespace ce {

void InitSharedLock(pthread_mutex_t& mutex);

class SharedLockGuard {
 public:
  explicit SharedLockGuard(pthread_mutex_t& mutex);
  SharedLockGuard(const SharedLockGuard&) = delete;
  SharedLockGuard& operator=(const SharedLockGuard&) = delete;
  ~SharedLockGuard() { ::pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t& mutex_;
};

}  // namespace ce
