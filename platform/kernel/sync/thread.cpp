/*
 * Records a thread's start and end, publishing its id and exit code to other threads and waking
 * those that wait.
 */
#include "kernel/sync/thread.h"

#include "ce/sync.h"

namespace ce {
namespace {
thread_local Thread* t_current = nullptr;
}

DWORD Thread::exit_code() const { return IsSignalledConst() ? exit_code_ : STILL_ACTIVE; }

void Thread::Started(DWORD id) {
  t_current = this;
  id_.store(id, std::memory_order_release);
  id_.notify_all();
}

void Thread::Finished(DWORD exit_code) {
  // Written before the release store below, so a thread that sees finished_ set also sees this
  // code.
  exit_code_ = exit_code;
  finished_.store(true, std::memory_order_release);
  t_current = nullptr;
  WakeWaiters();
}

Thread* Thread::Current() { return t_current; }

}  // namespace ce
