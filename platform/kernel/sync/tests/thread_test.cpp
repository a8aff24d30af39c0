/*
 * Checks threads made by CreateThread, from id and exit code to priority and name, and critical
 * sections contended by two threads. Thread functions receive a pointer to data on the test's
 * stack, so a test has to wait for its thread to end before that data goes away. Where a test
 * needs a thread that is surely still running, it holds it back with an event, looks at its state,
 * then sets the event. Waits for an expected signal are limited to 10 seconds, so that a failure
 * does not hang the run.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <pthread.h>

#include <atomic>
#include <string>
#include <thread>

#include "kernel/sync/platform_thread.h"
#include "owned_handle.h"

namespace {

using ce::testing::OwnedHandle;

struct Probe {
  HANDLE go = nullptr;
  // Atomic because the new thread writes it while the test thread is running.
  std::atomic<DWORD> seen_id = 0;
};

DWORD WINAPI WaitThenReturn(LPVOID parameter) {
  auto* probe = static_cast<Probe*>(parameter);
  probe->seen_id = GetCurrentThreadId();
  WaitForSingleObject(probe->go, INFINITE);
  return 42;
}

DWORD WINAPI ExitEarly(LPVOID) {
  // Ends the thread inside the call, so the exit code is 7 and the return below is not reached.
  ExitThread(7);
  return 1;
}

TEST(Threads, HandleIsSignalledAtExitWithTheReturnedCode) {
  Probe probe;
  OwnedHandle go(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  probe.go = go.get();
  DWORD id = 0;
  OwnedHandle thread(CreateThread(nullptr, 0, WaitThenReturn, &probe, 0, &id));
  ASSERT_NE(thread.get(), nullptr);
  // The id must be filled in by the time CreateThread returns, even though the new thread is still
  // held at its event.
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(thread.get(), 0), WAIT_TIMEOUT);
  SetEvent(go.get());
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  EXPECT_EQ(probe.seen_id, id);
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
  EXPECT_EQ(code, 42u);
}

TEST(Threads, ExitThreadEndsTheThreadWithItsCode) {
  OwnedHandle thread(CreateThread(nullptr, 0, ExitEarly, nullptr, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &code));
  EXPECT_EQ(code, 7u);
}

TEST(Threads, PriorityIsStoredPerThread) {
  Probe probe;
  OwnedHandle go(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  probe.go = go.get();
  OwnedHandle thread(CreateThread(nullptr, 0, WaitThenReturn, &probe, 0, nullptr));
  EXPECT_EQ(GetThreadPriority(thread.get()), THREAD_PRIORITY_NORMAL);
  ASSERT_TRUE(SetThreadPriority(thread.get(), THREAD_PRIORITY_ABOVE_NORMAL));
  EXPECT_EQ(GetThreadPriority(thread.get()), THREAD_PRIORITY_ABOVE_NORMAL);
  // The change went to the other thread alone; the calling thread keeps its own priority.
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  // One past THREAD_PRIORITY_IDLE, the largest number accepted.
  EXPECT_FALSE(SetThreadPriority(thread.get(), 8));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetEvent(go.get());
  WaitForSingleObject(thread.get(), 10000);
}

TEST(Threads, CurrentThreadPseudoHandleIsStillActive) {
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(GetCurrentThread(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);
}

std::string OwnThreadName() {
  // Linux limits a thread name to 16 bytes including the terminator.
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

DWORD WINAPI RecordOwnName(LPVOID parameter) {
  *static_cast<std::string*>(parameter) = OwnThreadName();
  return 0;
}

// A host that leaves the platform's threads out of a program's (the services host) tells them by
// name; a thread a platform thread starts for the program inherits that name unless it is dropped.
TEST(Threads, ThreadStartedFromAPlatformThreadIsNotAPlatformThread) {
  std::string platform_name;
  std::string program_name;
  // Runs on a thread of its own, because naming changes the calling thread and would otherwise
  // stick to the test's main thread.
  std::thread([&] {
    ce::NamePlatformThread("callbacks");
    platform_name = OwnThreadName();
    OwnedHandle thread(CreateThread(nullptr, 0, RecordOwnName, &program_name, 0, nullptr));
    // The new thread writes program_name, so it has to end before the string is read.
    WaitForSingleObject(thread.get(), 10000);
  }).join();
  EXPECT_TRUE(ce::IsPlatformThreadName(platform_name)) << platform_name;
  // An empty name would pass the last check without showing anything, so it is ruled out first.
  EXPECT_FALSE(program_name.empty());
  EXPECT_FALSE(ce::IsPlatformThreadName(program_name)) << program_name;
}

struct Shared {
  CRITICAL_SECTION section;
  HANDLE entered = nullptr;
  std::atomic<bool> other_got_in = false;
};

DWORD WINAPI TryTheSection(LPVOID parameter) {
  auto* shared = static_cast<Shared*>(parameter);
  // Runs while the test thread holds the section twice, so the attempt is expected to fail without
  // blocking.
  shared->other_got_in = TryEnterCriticalSection(&shared->section) != FALSE;
  if (shared->other_got_in) LeaveCriticalSection(&shared->section);
  SetEvent(shared->entered);
  // Blocks until the test thread has left both levels; the thread's end is therefore the sign that
  // the section became free.
  EnterCriticalSection(&shared->section);
  LeaveCriticalSection(&shared->section);
  return 0;
}

TEST(CriticalSections, AreRecursiveAndExcludeOtherThreadsUntilFullyLeft) {
  Shared shared;
  InitializeCriticalSection(&shared.section);
  OwnedHandle tried(CreateEvent(nullptr, FALSE, FALSE, nullptr));
  shared.entered = tried.get();
  EnterCriticalSection(&shared.section);
  // The second level of the same owner. One leave must not be enough to let the other thread in.
  ASSERT_TRUE(TryEnterCriticalSection(&shared.section));
  OwnedHandle thread(CreateThread(nullptr, 0, TryTheSection, &shared, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(tried.get(), 10000), WAIT_OBJECT_0);
  EXPECT_FALSE(shared.other_got_in);
  LeaveCriticalSection(&shared.section);
  // Still held once: the other thread cannot finish.
  EXPECT_EQ(WaitForSingleObject(thread.get(), 20), WAIT_TIMEOUT);
  LeaveCriticalSection(&shared.section);
  EXPECT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  DeleteCriticalSection(&shared.section);
}

}  // namespace
