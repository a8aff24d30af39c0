/*
 * Checks events and the wait calls through the public API, within one process. The event tests
 * cover the two reset modes, timeouts and wakes from other threads; the wait tests cover waiting
 * for any or all of several objects and the errors for bad arguments. Most checks use a timeout of
 * 0, which reads the state without blocking.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <thread>

#include "owned_handle.h"

namespace {

using ce::testing::OwnedHandle;

TEST(Events, AutoResetEventReleasesOneWaitThenResets) {
  // The second argument selects manual reset and the third the initial state: this one is
  // auto-reset and starts signalled.
  OwnedHandle event(CreateEvent(nullptr, FALSE, TRUE, nullptr));
  ASSERT_NE(event.get(), nullptr);
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT);
}

TEST(Events, ManualResetEventStaysSignalledUntilReset) {
  OwnedHandle event(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT);
  ASSERT_TRUE(SetEvent(event.get()));
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0);
  ASSERT_TRUE(ResetEvent(event.get()));
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT);
}

TEST(Events, WaitTimesOutAfterItsTimeout) {
  OwnedHandle event(CreateEvent(nullptr, FALSE, FALSE, nullptr));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(event.get(), 50), WAIT_TIMEOUT);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(50));
  // The upper bound is loose so that a busy machine does not fail the test.
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST(Events, SetFromAnotherThreadWakesAnInfiniteWait) {
  OwnedHandle event(CreateEvent(nullptr, FALSE, FALSE, nullptr));
  // The set may come before or after the wait begins; the event stays signalled until a wait takes
  // it, so both orders pass.
  std::thread setter([&] { SetEvent(event.get()); });
  EXPECT_EQ(WaitForSingleObject(event.get(), INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(Events, ManualResetEventReleasesEveryWaiter) {
  OwnedHandle event(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  std::atomic<int> released = 0;
  std::thread waiters[3];
  for (auto& waiter : waiters) {
    waiter = std::thread([&] {
      if (WaitForSingleObject(event.get(), 10000) == WAIT_OBJECT_0) ++released;
    });
  }
  // Waiters that have not started waiting yet still get through, because nothing resets the event.
  SetEvent(event.get());
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(released, 3);
}

TEST(Waits, WaitAnyReturnsTheLowestSignalledIndex) {
  OwnedHandle first(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  OwnedHandle second(CreateEvent(nullptr, TRUE, TRUE, nullptr));
  OwnedHandle third(CreateEvent(nullptr, TRUE, TRUE, nullptr));
  const HANDLE set[] = {first.get(), second.get(), third.get()};
  // Indexes 1 and 2 are both signalled and the lower wins. Being manual-reset, second stays
  // signalled until the reset below, after which index 2 is returned.
  EXPECT_EQ(WaitForMultipleObjects(3, set, FALSE, 0), WAIT_OBJECT_0 + 1);
  ResetEvent(second.get());
  EXPECT_EQ(WaitForMultipleObjects(3, set, FALSE, 0), WAIT_OBJECT_0 + 2);
}

TEST(Waits, WaitAllTakesNothingUntilEveryObjectIsSignalled) {
  OwnedHandle automatic(CreateEvent(nullptr, FALSE, TRUE, nullptr));
  OwnedHandle manual(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  const HANDLE set[] = {automatic.get(), manual.get()};
  EXPECT_EQ(WaitForMultipleObjects(2, set, TRUE, 20), WAIT_TIMEOUT);
  // The auto-reset event was not consumed by the incomplete wait.
  EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_OBJECT_0);
  // The check above consumed the event, so it is set again for the wait that succeeds.
  SetEvent(automatic.get());
  std::thread setter([&] { SetEvent(manual.get()); });
  EXPECT_EQ(WaitForMultipleObjects(2, set, TRUE, 10000), WAIT_OBJECT_0);
  setter.join();
  // The completed wait took the auto-reset event along with the manual one.
  EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_TIMEOUT);
}

TEST(Waits, BadArgumentsFail) {
  OwnedHandle event(CreateEvent(nullptr, TRUE, TRUE, nullptr));
  HANDLE set[MAXIMUM_WAIT_OBJECTS + 1];
  // The handles are all valid, so the first call below can fail only for its count, one above the
  // maximum.
  for (auto& handle : set) handle = event.get();
  SetLastError(0);
  EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, set, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WaitForMultipleObjects(0, set, FALSE, 0), WAIT_FAILED);
  // The count is fine here, but the same handle appears twice in a wait for all.
  EXPECT_EQ(WaitForMultipleObjects(2, set, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A value that no open handle is expected to have.
  const HANDLE closed = reinterpret_cast<HANDLE>(0x7FFF0000);
  EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(closed));
}

}  // namespace
