/*
 * Checks mutex ownership: re-entry by the owner, refusal of a release by another thread, and
 * hand-over when the owner ends without releasing. The second thread reports through a probe on
 * the test's stack, so the test waits for that thread's handle before it reads the results.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "owned_handle.h"

namespace {

using ce::testing::OwnedHandle;

struct MutexProbe {
  HANDLE mutex;
  DWORD wait_result = 0;
  BOOL released = TRUE;
  DWORD release_error = 0;
};

DWORD WINAPI TryFromOtherThread(LPVOID parameter) {
  auto* probe = static_cast<MutexProbe*>(parameter);
  // Releasing comes before waiting, while this thread cannot own the mutex yet. The error is saved
  // before the wait can overwrite it.
  probe->released = ReleaseMutex(probe->mutex);
  probe->release_error = GetLastError();
  probe->wait_result = WaitForSingleObject(probe->mutex, 0);
  return 0;
}

DWORD WINAPI TakeAndExit(LPVOID parameter) {
  WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
  return 0;
}

TEST(Mutexes, OwnerReentersAndOthersWaitUntilTheLastRelease) {
  OwnedHandle mutex(CreateMutex(nullptr, TRUE, nullptr));
  // Creation already took the mutex once, so this wait makes two levels and two releases are
  // needed below.
  ASSERT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
  MutexProbe probe{mutex.get()};
  OwnedHandle other(CreateThread(nullptr, 0, TryFromOtherThread, &probe, 0, nullptr));
  WaitForSingleObject(other.get(), INFINITE);
  EXPECT_FALSE(probe.released);
  EXPECT_EQ(probe.release_error, ERROR_NOT_OWNER);
  EXPECT_EQ(probe.wait_result, WAIT_TIMEOUT);

  ASSERT_TRUE(ReleaseMutex(mutex.get()));
  ASSERT_TRUE(ReleaseMutex(mutex.get()));
  EXPECT_FALSE(ReleaseMutex(mutex.get()));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  OwnedHandle again(CreateThread(nullptr, 0, TryFromOtherThread, &probe, 0, nullptr));
  WaitForSingleObject(again.get(), INFINITE);
  EXPECT_EQ(probe.wait_result, WAIT_OBJECT_0);
}

TEST(Mutexes, MutexOfAnEndedThreadIsAbandoned) {
  OwnedHandle mutex(CreateMutex(nullptr, FALSE, nullptr));
  OwnedHandle thread(CreateThread(nullptr, 0, TakeAndExit, mutex.get(), 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  // WAIT_ABANDONED still grants ownership. The next wait therefore re-enters, and two releases
  // follow.
  EXPECT_EQ(WaitForSingleObject(mutex.get(), 10000), WAIT_ABANDONED);
  EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
  ReleaseMutex(mutex.get());
  ReleaseMutex(mutex.get());
}

TEST(Mutexes, WaitAllReportsTheAbandonedIndex) {
  OwnedHandle event(CreateEvent(nullptr, TRUE, TRUE, nullptr));
  OwnedHandle mutex(CreateMutex(nullptr, FALSE, nullptr));
  OwnedHandle thread(CreateThread(nullptr, 0, TakeAndExit, mutex.get(), 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0);
  const HANDLE set[] = {event.get(), mutex.get()};
  // The event is at index 0 and the abandoned mutex at index 1, hence the + 1.
  EXPECT_EQ(WaitForMultipleObjects(2, set, TRUE, 10000), WAIT_ABANDONED_0 + 1);
  ReleaseMutex(mutex.get());
}

}  // namespace
