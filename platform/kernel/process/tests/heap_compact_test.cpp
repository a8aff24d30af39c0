// Heap compaction: the caller's own heap gives memory back; the block handles of another
// process's heap snapshot, or any other value, are refused without being touched.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "test_device_files.h"
#include "tlhelp32.h"
#include "windows.h"

namespace {

constexpr DWORD kWaitMs = 20000;

TEST(HeapCompactTest, OwnHeapAnswersASize) {
  {
    std::vector<std::vector<char>> blocks(256, std::vector<char>(4096, 'x'));
  }
  SetLastError(0);
  EXPECT_GT(HeapCompact(GetProcessHeap(), 0), 0u);
  EXPECT_EQ(GetLastError(), 0u);
}

TEST(HeapCompactTest, AnotherProcesssBlocksAreRefusedAndLeftAlone) {
  ce::testing::InstallProcessTestFiles();
  std::u16string line = u"wait";
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(CreateProcess(u"\\Windows\\child.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            nullptr, &child));
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPHEAPLIST, child.dwProcessId);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  HEAPLIST32 list{};
  list.dwSize = sizeof(list);
  ASSERT_TRUE(Heap32ListFirst(snapshot, &list));
  HEAPENTRY32 block{};
  block.dwSize = sizeof(block);
  int blocks = 0;
  for (BOOL more = Heap32First(snapshot, &block, list.th32ProcessID, list.th32HeapID); more;
       more = Heap32Next(snapshot, &block)) {
    SetLastError(0);
    EXPECT_EQ(HeapCompact(block.hHandle, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    ++blocks;
  }
  EXPECT_GT(blocks, 0);
  EXPECT_TRUE(CloseToolhelp32Snapshot(snapshot));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(child.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);

  // A value that does point at this process's memory is not taken for a heap either.
  std::vector<unsigned char> memory(256, 0xA5);
  const std::vector<unsigned char> before = memory;
  EXPECT_EQ(HeapCompact(reinterpret_cast<HANDLE>(memory.data()), 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(memory, before);
  EXPECT_EQ(HeapCompact(nullptr, 0), 0u);

  TerminateProcess(child.hProcess, 0);
  WaitForSingleObject(child.hProcess, kWaitMs);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
}

}  // namespace
