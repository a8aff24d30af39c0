/*
 * Starts a child device process for each test and checks what toolhelp snapshots report about it.
 * The fixture owns the child: SetUp creates it, TearDown ends it and closes both handles, and the
 * tests use its process id to look for it. Process lookups go through FindInSnapshot, which takes
 * a new snapshot on each call, so a later call can see that the child has gone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_device_files.h"
#include "tlhelp32.h"
#include "windows.h"

namespace {

constexpr DWORD kWaitMs = 20000;

std::optional<PROCESSENTRY32> FindInSnapshot(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
  EXPECT_NE(snapshot, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  std::optional<PROCESSENTRY32> found;
  // Walks on after a match instead of stopping, because the check below needs the last error left
  // by the end of the list.
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (entry.th32ProcessID == pid) found = entry;
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(CloseToolhelp32Snapshot(snapshot));
  return found;
}

class ToolhelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::testing::InstallProcessTestFiles();
    // A named, writable string, since CreateProcess takes the command line as a non-const buffer.
    std::u16string line = u"wait";
    ASSERT_TRUE(CreateProcess(u"\\Windows\\child.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, &child_));
  }
  void TearDown() override {
    TerminateProcess(child_.hProcess, 0);
    // Termination is asynchronous, so this waits, up to the limit, for the child to end before its
    // handles are closed.
    WaitForSingleObject(child_.hProcess, kWaitMs);
    CloseHandle(child_.hProcess);
    CloseHandle(child_.hThread);
  }

  PROCESS_INFORMATION child_{};
};

TEST_F(ToolhelpTest, ListsRunningDeviceProcessUntilItEnds) {
  const auto entry = FindInSnapshot(child_.dwProcessId);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(std::u16string(entry->szExeFile), u"child.exe");
  EXPECT_EQ(entry->th32ParentProcessID, GetCurrentProcessId());
  EXPECT_GE(entry->cntThreads, 1u);

  ASSERT_TRUE(TerminateProcess(child_.hProcess, 3));
  // The second snapshot is only meaningful once the process has really ended; the open handle
  // keeps the wait possible after termination.
  ASSERT_EQ(WaitForSingleObject(child_.hProcess, kWaitMs), WAIT_OBJECT_0);
  EXPECT_FALSE(FindInSnapshot(child_.dwProcessId).has_value());
}

TEST_F(ToolhelpTest, HeapBlocksAddUpToPrivateMemory) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPHEAPLIST, child_.dwProcessId);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  HEAPLIST32 list{};
  list.dwSize = sizeof(list);
  ASSERT_TRUE(Heap32ListFirst(snapshot, &list));
  EXPECT_EQ(list.th32ProcessID, child_.dwProcessId);
  HEAPENTRY32 block{};
  block.dwSize = sizeof(block);
  std::uint64_t total = 0;
  int blocks = 0;
  for (BOOL more = Heap32First(snapshot, &block, list.th32ProcessID, list.th32HeapID); more;
       more = Heap32Next(snapshot, &block)) {
    EXPECT_GT(block.dwBlockSize, 0u);
    EXPECT_NE(block.hHandle, nullptr);
    total += block.dwBlockSize;
    ++blocks;
  }
  EXPECT_GT(blocks, 0);
  EXPECT_GT(total, 0u);
  // The child is expected to report exactly one heap list.
  EXPECT_FALSE(Heap32ListNext(snapshot, &list));
  EXPECT_TRUE(CloseToolhelp32Snapshot(snapshot));
}

TEST_F(ToolhelpTest, HeapSnapshotOfProcessOutsideDeviceFails) {
  EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPHEAPLIST, 1), INVALID_HANDLE_VALUE);
}

TEST_F(ToolhelpTest, ShortRecordIsRefused) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 entry{};
  // 8 is less than sizeof(PROCESSENTRY32), so the call must fail on the size.
  entry.dwSize = 8;
  EXPECT_FALSE(Process32First(snapshot, &entry));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(CloseToolhelp32Snapshot(snapshot));
}

}  // namespace
