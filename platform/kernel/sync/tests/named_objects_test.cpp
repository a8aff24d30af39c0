/*
 * Checks that events, mutexes, mappings and message queues created under one name are one object
 * across processes, and what happens to them when a holder closes its handle or is killed. A child
 * process is started with a command and prints a line as it reaches a step. Reading that line
 * orders the two sides, so the test acts only once the child has opened, taken or written its
 * object. GetLastError after a creation tells a new object from one that already existed.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "child_process.h"
#include "owned_handle.h"

namespace {

using ce::testing::ChildProcess;
using ce::testing::OwnedHandle;

TEST(NamedObjects, SecondCreateByNameFromAnotherProcessOpensTheSameEvent) {
  OwnedHandle event(CreateEvent(nullptr, TRUE, FALSE, u"ProcessEvent"));
  ASSERT_NE(event.get(), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  ChildProcess child({"create-event", "ProcessEvent"});
  EXPECT_EQ(child.ReadLine(), "exists");
  EXPECT_EQ(child.Wait(), 0);
  // Nothing in this process sets the event, so the signal has to come from the child.
  EXPECT_EQ(WaitForSingleObject(event.get(), 10000), WAIT_OBJECT_0);
}

TEST(NamedObjects, CreateByNameInTheSameProcessReportsAlreadyExists) {
  OwnedHandle first(CreateEvent(nullptr, FALSE, FALSE, u"LocalName"));
  OwnedHandle second(CreateEvent(nullptr, TRUE, TRUE, u"LocalName"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // The first creation's parameters stay: auto-reset, not signalled.
  EXPECT_EQ(WaitForSingleObject(second.get(), 0), WAIT_TIMEOUT);
  // Set through one handle and consumed through the other: the auto-reset event lets one wait
  // through, so the wait on first times out.
  SetEvent(first.get());
  EXPECT_EQ(WaitForSingleObject(second.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_TIMEOUT);

  SetLastError(0);
  // Names are shared between object types, so a mutex cannot be created under the name of a living
  // event.
  EXPECT_EQ(CreateMutex(nullptr, FALSE, u"LocalName"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(NamedObjects, NameIsFreeAgainAfterTheLastHandleCloses) {
  OwnedHandle event(CreateEvent(nullptr, TRUE, TRUE, u"ShortLived"));
  event.reset();
  // The earlier event was created signalled, so the timeout below shows that none of its state was
  // carried over.
  OwnedHandle again(CreateEvent(nullptr, TRUE, FALSE, u"ShortLived"));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(again.get(), 0), WAIT_TIMEOUT);
}

TEST(NamedMutexes, KilledOwnerAbandonsTheMutexToAnEarlierWaiter) {
  OwnedHandle mutex(CreateMutex(nullptr, FALSE, u"AbandonedWhileWaiting"));
  ChildProcess child({"hold-mutex", "AbandonedWhileWaiting"});
  ASSERT_EQ(child.ReadLine(), "owned");
  EXPECT_EQ(WaitForSingleObject(mutex.get(), 20), WAIT_TIMEOUT);
  // Nothing sets this event, so waiting on it is a plain 50 ms delay.
  OwnedHandle waiting(CreateEvent(nullptr, TRUE, FALSE, nullptr));
  std::thread killer([&] {
    // A short probe so that the main thread is (most likely) inside its wait.
    WaitForSingleObject(waiting.get(), 50);
    child.Kill();
  });
  // The owner dies while this wait is under way, so the wait has to notice that and end before its
  // 10 seconds are up.
  EXPECT_EQ(WaitForSingleObject(mutex.get(), 10000), WAIT_ABANDONED);
  killer.join();
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
}

TEST(NamedMutexes, KilledOwnerAbandonsTheMutexToALaterWaiter) {
  OwnedHandle mutex(CreateMutex(nullptr, FALSE, u"AbandonedBeforeWaiting"));
  ChildProcess child({"hold-mutex", "AbandonedBeforeWaiting"});
  ASSERT_EQ(child.ReadLine(), "owned");
  child.Kill();
  // With a zero timeout the dead owner must be noticed at once, without any time spent waiting.
  EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
  // The release above cleared the abandoned state, so this is an ordinary acquisition.
  EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex.get()));
}

TEST(NamedMappings, AreSharedBetweenProcessesAndGoneWithTheirLastHolder) {
  {
    OwnedHandle mapping(
        CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"RunBlock"));
    ASSERT_NE(mapping.get(), nullptr);
    auto* view = static_cast<DWORD*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    *view = 11;
    // The child reports the value it found, 11, then writes 22, which the view here must show
    // without being mapped again.
    ChildProcess child({"write-mapping", "RunBlock", "22", "exit"});
    EXPECT_EQ(child.ReadLine(), "exists 11");
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(*view, 22u);
    EXPECT_TRUE(UnmapViewOfFile(view));
  }
  // Now held only by a child, which is then killed: the next creation starts a zeroed block.
  ChildProcess holder({"write-mapping", "RunBlock", "33", "stay"});
  // The handle and view above are gone and the first child has ended, so the name starts afresh
  // with a zeroed block.
  EXPECT_EQ(holder.ReadLine(), "new 0");
  // Waits for the write itself; mapping the block any earlier could still show 0.
  ASSERT_EQ(holder.ReadLine(), "written");
  {
    OwnedHandle mapping(
        CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"RunBlock"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    auto* view = static_cast<DWORD*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(*view, 33u);
    // View and handle both have to go here, so that the child is the sole holder when it is
    // killed.
    UnmapViewOfFile(view);
  }
  holder.Kill();
  OwnedHandle fresh(
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"RunBlock"));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  auto* view = static_cast<DWORD*>(MapViewOfFile(fresh.get(), FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(*view, 0u);
  UnmapViewOfFile(view);
}

// Both directions use the same limits, 20 messages of at most 10000 bytes.
MSGQUEUEOPTIONS QueueOptions(bool reader) {
  return MSGQUEUEOPTIONS{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 20, 10000,
                         reader ? TRUE : FALSE};
}

TEST(NamedMsgQueues, CarryMessagesFromAnotherProcess) {
  auto options = QueueOptions(true);
  OwnedHandle reader(CreateMsgQueue(u"PowerLike", &options));
  ASSERT_NE(reader.get(), nullptr);
  // Waited on together with a process-local stop event, as a notification thread does.
  OwnedHandle stop(CreateEvent(nullptr, FALSE, FALSE, nullptr));
  const HANDLE wanted[] = {reader.get(), stop.get()};
  EXPECT_EQ(WaitForMultipleObjects(2, wanted, FALSE, 0), WAIT_TIMEOUT);
  ChildProcess child({"write-queue", "PowerLike", "battery low"});
  ASSERT_EQ(WaitForMultipleObjects(2, wanted, FALSE, 10000), WAIT_OBJECT_0);
  // Far smaller than the queue's 10000-byte limit; the buffer has to hold just the waiting
  // message, here 11 bytes.
  char buffer[44];
  DWORD read = 0;
  // Starts at 1 so that the 0 checked below must have been written by the read.
  DWORD flags = 1;
  ASSERT_TRUE(ReadMsgQueue(reader.get(), buffer, sizeof buffer, &read, 0, &flags));
  EXPECT_EQ(std::string(buffer, read), "battery low");
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(child.Wait(), 0);
}

TEST(NamedMsgQueues, DeliverToAReaderInAnotherProcess) {
  ChildProcess child({"read-queue", "ToChild"});
  // The child has its read end open by now, so the creation below finds an existing queue.
  ASSERT_EQ(child.ReadLine(), "reading");
  auto options = QueueOptions(false);
  OwnedHandle writer(CreateMsgQueue(u"ToChild", &options));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  char message[] = "resume";
  ASSERT_TRUE(WriteMsgQueue(writer.get(), message, 6, 1000, 0));
  EXPECT_EQ(child.ReadLine(), "resume");
  EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
