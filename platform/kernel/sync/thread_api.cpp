/*
 * Provides the Win32 thread calls on top of pthreads. CreateThread puts a Thread into the handle
 * table, hands it to a detached pthread in a start block and waits until RunThread has reported
 * the host's thread id. A return and ExitThread both leave the code in a thread-local, which a
 * guard object passes to Finished as the stack unwinds. The calls that take a handle also accept
 * the calling thread's pseudo-handle; a thread that CreateThread did not make reads as
 * STILL_ACTIVE and keeps its priority in a thread-local.
 */
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>

#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/sync.h"
#include "kernel/sync/platform_thread.h"
#include "kernel/sync/thread.h"

namespace {

// GetCurrentThread's pseudo-handle: it means the calling thread wherever it is passed.
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

struct StartBlock {
  // Shared with the handle table, so the object outlives a handle closed while the thread still
  // runs.
  std::shared_ptr<ce::Thread> thread;
  LPTHREAD_START_ROUTINE start;
  LPVOID parameter;
};

// The exit code ExitThread gave, so the unwinding it starts finishes the thread with it.
thread_local DWORD t_exit_code = 0;

// Finishes the thread however it ends: by returning, or by ExitThread's unwinding.
class FinishOnExit {
 public:
  explicit FinishOnExit(std::shared_ptr<ce::Thread> thread) : thread_(std::move(thread)) {}
  FinishOnExit(const FinishOnExit&) = delete;
  FinishOnExit& operator=(const FinishOnExit&) = delete;
  ~FinishOnExit() { thread_->Finished(t_exit_code); }

 private:
  std::shared_ptr<ce::Thread> thread_;
};

void* RunThread(void* argument) {
  std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(argument));
  // Declared after block, so it is destroyed first; it has its own reference to the thread either
  // way.
  FinishOnExit finish(block->thread);
  ce::LeavePlatformThreadName();  // before CreateThread returns, so its caller sees the name
  block->thread->Started(static_cast<DWORD>(::gettid()));
  // The result must be stored before the return, because the guard's destructor reads it.
  t_exit_code = block->start(block->parameter);
  return nullptr;
}

// The thread a handle names: null for the pseudo-handle of a thread CreateThread did not make.
std::shared_ptr<ce::Thread> ThreadOf(HANDLE handle, bool& is_current) {
  is_current = handle == kCurrentThread;
  if (is_current) {
    ce::Thread* current = ce::Thread::Current();
    return current ? current->shared_from_this() : nullptr;
  }
  return ce::LookupHandleAs<ce::Thread>(handle);
}

thread_local int t_untracked_priority = THREAD_PRIORITY_NORMAL;

}  // namespace

extern "C" HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD stack_size,
                               LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD,
                               LPDWORD thread_id) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<ce::Thread>();
  HANDLE handle = ce::InsertHandle(thread);
  if (!handle) return nullptr;
  auto block = std::make_unique<StartBlock>(StartBlock{thread, start, parameter});
  pthread_attr_t attributes;
  ::pthread_attr_init(&attributes);
  ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // pthreads refuses a stack below this minimum, so smaller requests, 0 included, get the default
  // size.
  if (stack_size >= PTHREAD_STACK_MIN) ::pthread_attr_setstacksize(&attributes, stack_size);
  pthread_t native;
  // The block is passed without giving it up, so that it is still freed here if no thread starts.
  const int failed = ::pthread_create(&native, &attributes, RunThread, block.get());
  ::pthread_attr_destroy(&attributes);
  if (failed) {
    CloseHandle(handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // RunThread owns the block now and may already have freed it; this just drops the pointer
  // without touching what it points to.
  block.release();
  // The id is the host's thread id, which only the new thread can read.
  thread->WaitForId();
  if (thread_id) *thread_id = thread->id();
  return handle;
}

extern "C" void ExitThread(DWORD exit_code) {
  // Set first, because pthread_exit does not return and its unwinding runs the guard that reads
  // this.
  t_exit_code = exit_code;
  ::pthread_exit(nullptr);
}

extern "C" BOOL GetExitCodeThread(HANDLE handle, LPDWORD exit_code) {
  bool is_current = false;
  const auto thread = ThreadOf(handle, is_current);
  if ((!thread && !is_current) || !exit_code) {
    // A bad handle is reported as such even when exit_code is null too; a null pointer is the
    // error only if the handle is good.
    SetLastError(thread || is_current ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exit_code = thread ? thread->exit_code() : STILL_ACTIVE;
  return TRUE;
}

// The same number that RunThread reports to Started, so it equals the id CreateThread gave out.
extern "C" DWORD GetCurrentThreadId() { return static_cast<DWORD>(::gettid()); }

extern "C" HANDLE GetCurrentThread() { return kCurrentThread; }

extern "C" BOOL SetThreadPriority(HANDLE handle, int priority) {
  bool is_current = false;
  const auto thread = ThreadOf(handle, is_current);
  if (!thread && !is_current) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Smaller numbers mean higher priority, so TIME_CRITICAL is the lower bound and IDLE the upper
  // one.
  if (priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (thread) {
    thread->set_priority(priority);
  } else {
    // Reached only through the pseudo-handle, so the calling thread's own variable is the right
    // one.
    t_untracked_priority = priority;
  }
  return TRUE;
}

extern "C" int GetThreadPriority(HANDLE handle) {
  bool is_current = false;
  const auto thread = ThreadOf(handle, is_current);
  if (!thread && !is_current) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return thread ? thread->priority() : t_untracked_priority;
}
