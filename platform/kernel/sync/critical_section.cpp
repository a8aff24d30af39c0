// Critical sections: a recursive host mutex kept inside the caller's CRITICAL_SECTION.
#include <pthread.h>

#include <new>

#include "ce/sync.h"

namespace {

// The mutex is built in the caller's own bytes, so one too large for them must stop the build
// instead of overwriting what follows.
static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(pthread_mutex_t) <= alignof(CRITICAL_SECTION));

pthread_mutex_t* MutexOf(LPCRITICAL_SECTION section) {
  return std::launder(reinterpret_cast<pthread_mutex_t*>(section->opaque));
}

}  // namespace

// Must come before the other calls on the section. Placement new starts the mutex's lifetime in
// `opaque`; being recursive, it lets its owner enter again and needs one leave per enter.
extern "C" void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  ::pthread_mutexattr_init(&attributes);
  ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  ::pthread_mutex_init(new (section->opaque) pthread_mutex_t, &attributes);
  ::pthread_mutexattr_destroy(&attributes);
}

extern "C" void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  ::pthread_mutex_destroy(MutexOf(section));
}

extern "C" void EnterCriticalSection(LPCRITICAL_SECTION section) {
  ::pthread_mutex_lock(MutexOf(section));
}

extern "C" BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  // Does not wait: FALSE while another thread holds the section, TRUE for its owner, which then
  // owes one more leave.
  return ::pthread_mutex_trylock(MutexOf(section)) == 0 ? TRUE : FALSE;
}

extern "C" void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  ::pthread_mutex_unlock(MutexOf(section));
}
