/*
 * Exercises file mappings and message queues from within one process, mostly through the C calls
 * and once through the queue-end object behind a handle. The queue fixture opens a read end and a
 * write end of one named queue; its helpers do not wait unless a test passes a timeout, so a full
 * or empty queue shows up at once as a failed call. Error codes are read straight after the call
 * under test, since a later platform call may overwrite them. Each queue test picks names of its
 * own, so leftover messages do not reach another test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/sync/msg_queue.h"
#include "testing/temp_device.h"
#include "owned_handle.h"

namespace {

using ce::testing::OwnedHandle;

TEST(Mappings, ViewsOfOneMappingShareMemoryAndOutliveItsHandle) {
  OwnedHandle mapping(
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr));
  ASSERT_NE(mapping.get(), nullptr);
  // A length of 0 maps from the offset to the end of the mapping, so this view covers all 16
  // bytes.
  auto* first = static_cast<char*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
  auto* second = static_cast<char*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 16));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second[15], 0);
  // Closes the only handle while both views are mapped. The write and read below work only if the
  // views keep the memory alive by themselves.
  mapping.reset();
  std::strcpy(first, "shared");
  EXPECT_STREQ(second, "shared");
  EXPECT_TRUE(UnmapViewOfFile(first));
  EXPECT_TRUE(UnmapViewOfFile(second));
  // The address stopped being a view with the call before, so a second unmap has to fail.
  EXPECT_FALSE(UnmapViewOfFile(second));
}

TEST(Mappings, RefuseWhatThePlatformRefuses) {
  SetLastError(0);
  // With no file behind the mapping there is nothing to take a size from, so a size of 0 is
  // refused.
  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  OwnedHandle mapping(
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr));
  EXPECT_EQ(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 8192), nullptr);
  // A view's offset must be a multiple of the allocation granularity, which 100 is not.
  EXPECT_EQ(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 100, 0), nullptr);
  OwnedHandle read_only(
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 4096, nullptr));
  EXPECT_EQ(MapViewOfFile(read_only.get(), FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

class MsgQueues : public ::testing::Test {
 protected:
  void Open(const char16_t* name, DWORD max_messages, DWORD flags = 0) {
    // The limits are max_messages messages of at most 16 bytes; TRUE asks for the read end first.
    MSGQUEUEOPTIONS options{sizeof options, flags, max_messages, 16, TRUE};
    reader_.reset(CreateMsgQueue(name, &options));
    options.bReadAccess = FALSE;
    writer_.reset(CreateMsgQueue(name, &options));
    ASSERT_NE(reader_.get(), nullptr);
    ASSERT_NE(writer_.get(), nullptr);
  }
  // Takes the text by value because the queue call wants a pointer to non-const bytes.
  bool Write(std::string text, DWORD flags = 0, DWORD timeout = 0) {
    return WriteMsgQueue(writer_.get(), text.data(), static_cast<DWORD>(text.size()), timeout,
                         flags) != FALSE;
  }
  std::string Read(DWORD* flags = nullptr) {
    // As large as the queue's longest message, so a failed read here does not come from the buffer
    // size.
    char buffer[16];
    DWORD read = 0;
    DWORD ignored = 0;
    if (!ReadMsgQueue(reader_.get(), buffer, sizeof buffer, &read, 0, flags ? flags : &ignored))
      return "<none>";
    return std::string(buffer, read);
  }

  OwnedHandle reader_;
  OwnedHandle writer_;
};

TEST_F(MsgQueues, KeepOrderAndPutAlertsFirst) {
  Open(u"Ordered", 4);
  ASSERT_TRUE(Write("one"));
  ASSERT_TRUE(Write("two"));
  ASSERT_TRUE(Write("alert", MSGQUEUE_MSGALERT));
  DWORD flags = 0;
  EXPECT_EQ(Read(&flags), "alert");
  EXPECT_EQ(flags, MSGQUEUE_MSGALERT);
  EXPECT_EQ(Read(&flags), "one");
  // The read overwrites flags, so the alert bit from the previous message does not linger.
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(Read(), "two");
  EXPECT_EQ(Read(), "<none>");
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
}

TEST_F(MsgQueues, ReadEndIsSignalledWhileAMessageWaitsAndWriteEndWhileThereIsRoom) {
  // Room for one message: a single write turns the queue from empty to full and flips both ends'
  // signals.
  Open(u"Signals", 1);
  EXPECT_EQ(WaitForSingleObject(reader_.get(), 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(writer_.get(), 0), WAIT_OBJECT_0);
  ASSERT_TRUE(Write("x"));
  EXPECT_EQ(WaitForSingleObject(reader_.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(writer_.get(), 0), WAIT_TIMEOUT);
  EXPECT_FALSE(Write("y", 0, 20));
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(Read(), "x");
}

TEST_F(MsgQueues, RefuseOversizedMessagesAndSmallBuffers) {
  Open(u"Sizes", 2);
  // One byte more than the 16 that Open allows.
  EXPECT_FALSE(Write(std::string(17, 'a')));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_TRUE(Write("twelve bytes"));
  char small[4];
  DWORD read = 0;
  DWORD flags = 0;
  EXPECT_FALSE(ReadMsgQueue(reader_.get(), small, sizeof small, &read, 0, &flags));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The failed read left the message queued, so a large enough buffer still gets it whole.
  EXPECT_EQ(Read(), "twelve bytes");
  EXPECT_FALSE(ReadMsgQueue(writer_.get(), small, sizeof small, &read, 0, &flags));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(MsgQueues, WritingWithoutAReaderFailsUnlessBrokenQueuesAreAllowed) {
  Open(u"Broken", 2);
  reader_.reset();
  EXPECT_FALSE(Write("lost"));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_NOT_CONNECTED);
  Open(u"AllowedBroken", 2, MSGQUEUE_ALLOW_BROKEN);
  reader_.reset();
  EXPECT_TRUE(Write("kept"));
}

TEST(MsgQueueEnds, AnotherEndOfAnUnnamedQueueReachesIt) {
  MSGQUEUEOPTIONS options{sizeof options, 0, 2, 16, TRUE};
  OwnedHandle reader(CreateMsgQueue(nullptr, &options));
  const auto end = ce::LookupHandleAs<ce::MsgQueueEnd>(reader.get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Name(), u"");
  // A queue without a name cannot be opened again by name, so the write end (false) is made from
  // the existing end.
  const auto writer = end->OpenEnd(false);
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->Write("note", 4, 0, 0));
  char buffer[16];
  DWORD read = 0;
  DWORD flags = 0;
  ASSERT_TRUE(ReadMsgQueue(reader.get(), buffer, sizeof buffer, &read, 0, &flags));
  EXPECT_EQ(std::string(buffer, read), "note");
}

TEST(MsgQueueEnds, ARingFileCutShortIsRefusedCleanly) {
  MSGQUEUEOPTIONS options{sizeof options, MSGQUEUE_ALLOW_BROKEN, 4, 16, TRUE};
  OwnedHandle reader(CreateMsgQueue(u"CutShort", &options));
  ASSERT_NE(reader.get(), nullptr);
  const auto run = ce::testing::TestDevicePath() / "run";
  for (const auto& entry : std::filesystem::directory_iterator(run)) {
    // Leaves 8 bytes of each queue file in the run directory while the reader still has its queue
    // open.
    if (entry.path().filename().string().starts_with("msgqueue-"))
      std::filesystem::resize_file(entry.path(), 8);
  }
  options.bReadAccess = FALSE;
  OwnedHandle writer(CreateMsgQueue(u"CutShort", &options));
  // Opening still yields a handle; the damage shows in the refused write and in an end that is not
  // signalled.
  ASSERT_NE(writer.get(), nullptr);
  char message[] = "data";
  EXPECT_FALSE(WriteMsgQueue(writer.get(), message, 4, 0, 0));
  EXPECT_EQ(WaitForSingleObject(writer.get(), 0), WAIT_TIMEOUT);
}

TEST(MsgQueueOptions, AreChecked) {
  // The structure has five 4-byte fields, 20 bytes, so a stated size of 12 is too small.
  MSGQUEUEOPTIONS options{12, 0, 4, 16, TRUE};
  EXPECT_EQ(CreateMsgQueue(u"Short", &options), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The two limits multiply to just under 2^64 bytes, which no storage can provide.
  options = {sizeof options, 0, 0xFFFFFFFF, 0xFFFFFFFF, TRUE};
  EXPECT_EQ(CreateMsgQueue(u"Huge", &options), nullptr);
  EXPECT_EQ(CreateMsgQueue(u"NoOptions", nullptr), nullptr);
}

}  // namespace
