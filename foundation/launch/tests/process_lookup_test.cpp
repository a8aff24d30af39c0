/*
 * Runs a real child process and looks it up by name while it lives and after it ends. The child
 * publishes a file once it is up, and the test polls for that file before its first lookup. Ending
 * the child is then confirmed through its handle and through the lookup.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <windows.h>

#include "foundation/launch/process_lookup.h"
#include "testing/device_programs.h"

namespace {

// Copies libce and the test program into the device.
void InstallTestProgram() {
  ce::testing::InstallBuiltProgram("foundation_test_program", "Program Files/Demo/cprog.exe");
}

std::u16string ReadWholeFile(const WCHAR* path) {
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  // The zeroed buffer caps the text at MAX_PATH - 1 characters, and the byte count is halved to
  // get the length.
  WCHAR text[MAX_PATH] = {};
  DWORD read = 0;
  ReadFile(file, text, sizeof(text) - sizeof(WCHAR), &read, nullptr);
  CloseHandle(file);
  return std::u16string(text, read / sizeof(WCHAR));
}

// Tests the condition before the deadline, so one that already holds returns without sleeping.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(ProcessLookupTest, FindsARunningProgramByNameInAnyCase) {
  InstallTestProgram();
  // An array rather than a literal, because CreateProcess takes a writable command line.
  WCHAR command_line[] = u"";
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcess(u"\\Program Files\\Demo\\cprog.exe", command_line, nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, nullptr, &info));
  ASSERT_TRUE(WaitFor([] { return GetFileAttributes(u"\\appfolder.txt") != INVALID_FILE_ATTRIBUTES; }));

  EXPECT_EQ(ReadWholeFile(u"\\appfolder.txt"), u"\\Program Files\\Demo\\");
  EXPECT_EQ(FindProcessId(u"CPROG.EXE"), info.dwProcessId);
  EXPECT_EQ(FindProcessId(u"cprog.exe"), info.dwProcessId);
  // The extension is part of the name, and 0 means that nothing matched.
  EXPECT_EQ(FindProcessId(u"cprog"), 0u);
  EXPECT_EQ(FindProcessId(u"other.exe"), 0u);
  EXPECT_EQ(FindProcessId(u""), 0u);

  ASSERT_TRUE(TerminateProcess(info.hProcess, 0));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  EXPECT_TRUE(WaitFor([] { return FindProcessId(u"cprog.exe") == 0; }));
}

}  // namespace
