/*
 * Tests starting, watching, opening and ending processes through the Windows calls, with real
 * child processes. Most tests start child.exe, whose first command-line word makes it exit with a
 * code, write down what it received, or wait to be ended. Start hands the child's handles to the
 * fixture, and ExitCodeAfterWait waits for the end before it reads the code, since an earlier read
 * would give STILL_ACTIVE. Tests with a waiting child must terminate it themselves, because
 * closing its handles does not end it.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "kernel/device/device_root.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"
#include "test_device_files.h"
#include "windows.h"

extern char** environ;

namespace {

// An upper bound of 20 seconds so that a hung child fails the test; a wait returns as soon as the
// process ends.
constexpr DWORD kWaitMs = 20000;

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ce::testing::InstallProcessTestFiles(); }

  void TearDown() override {
    for (HANDLE handle : handles_) CloseHandle(handle);
  }

  // Starts the child and keeps its handles for TearDown.
  PROCESS_INFORMATION Start(LPCWSTR application, std::u16string command_line) {
    PROCESS_INFORMATION info{};
    // The command line is taken by value because CreateProcess wants a writable buffer. EXPECT is
    // used since ASSERT cannot return from a function with a result.
    EXPECT_TRUE(CreateProcess(application, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, &info))
        << GetLastError();
    // A failed start leaves the handles null, and those must not reach CloseHandle in TearDown.
    if (info.hProcess) handles_.push_back(info.hProcess);
    if (info.hThread) handles_.push_back(info.hThread);
    return info;
  }

  static DWORD ExitCodeAfterWait(HANDLE process) {
    EXPECT_EQ(WaitForSingleObject(process, kWaitMs), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    return code;
  }

  // The child's record has three lines: the command line, its module path, and whether its
  // instance matches its own module handle.
  static std::vector<std::string> ReadRecord() {
    std::ifstream in(ce::DeviceFsRoot() / "record.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::vector<HANDLE> handles_;
};

TEST_F(ProcessTest, ExitCodeReachesParentThroughWait) {
  const auto info = Start(u"\\Windows\\child.exe", u"exit 37");
  EXPECT_NE(info.dwProcessId, 0u);
  EXPECT_EQ(ExitCodeAfterWait(info.hProcess), 37u);
  // The main thread's handle is signalled with the process.
  EXPECT_EQ(WaitForSingleObject(info.hThread, 0), WAIT_OBJECT_0);
}

// The copy is made by CopyFile and not by the host, so this covers the launcher adding the execute
// permission the copy may lack.
TEST_F(ProcessTest, ProgramCopiedThroughTheFileApiRuns) {
  ASSERT_TRUE(CopyFile(u"\\Windows\\child.exe", u"\\Temp\\copied.exe", FALSE)) << GetLastError();
  const auto info = Start(u"\\Temp\\copied.exe", u"exit 5");
  EXPECT_EQ(ExitCodeAfterWait(info.hProcess), 5u);
}

TEST_F(ProcessTest, ExitCodeIsStillActiveWhileRunning) {
  const auto info = Start(u"\\Windows\\child.exe", u"wait");
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // A zero timeout only polls: the child pauses for good, so the handle cannot be signalled yet.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(TerminateProcess(info.hProcess, 9));
  EXPECT_EQ(ExitCodeAfterWait(info.hProcess), 9u);
}

// A null application means that the program is the first word of the command line, and that word
// is then not part of what the child receives.
struct CommandLineCase {
  const char16_t* application;
  const char16_t* command_line;
  const char* received;
};

// Makes GoogleTest show the expected text in the name of a failing case instead of the struct's
// raw bytes.
void PrintTo(const CommandLineCase& param, std::ostream* out) { *out << '\'' << param.received << '\''; }

class CommandLineTest : public ProcessTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, ChildReceivesCommandLineAsOneString) {
  const auto& param = GetParam();
  const auto info = Start(param.application, param.command_line);
  // The child writes its record before it exits, so the file is complete once the wait returns.
  ASSERT_EQ(ExitCodeAfterWait(info.hProcess), 0u);
  const auto record = ReadRecord();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0], param.received);
  EXPECT_EQ(record[1], "\\Windows\\child.exe");
  EXPECT_EQ(record[2], "instance");
}

// The first case keeps its double blank, quotes and trailing blank unchanged. The next two find
// the program in other letter case and without ".exe". In the last three the program comes from
// the line: a quoted path followed by three blanks and record "q r" arrives as just record "q r".
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase{u"\\Windows\\child.exe", u"record  a \"b c\" ", "record  a \"b c\" "},
        CommandLineCase{u"\\windows\\CHILD.EXE", u"record", "record"},
        CommandLineCase{u"\\Windows\\child", u"record x", "record x"},
        CommandLineCase{nullptr, u"\\Windows\\child.exe record -a", "record -a"},
        CommandLineCase{nullptr, u"\"\\Windows\\child.exe\"   record \"q r\"", "record \"q r\""},
        CommandLineCase{nullptr, u"child.exe record bare", "record bare"}));

// The child runs against the libce installed in the device, not the one it was built beside.
TEST_F(ProcessTest, ChildLoadsCoreLibraryFromDeviceWindowsFolder) {
  const auto info = Start(u"\\Windows\\child.exe", u"wait");
  const std::string wanted = (ce::DeviceFsRoot() / "Windows" / "coredll.dll").string();
  const auto maps = "/proc/" + std::to_string(info.dwProcessId) + "/maps";
  bool found = false;
  // CreateProcess can return before the child's loader has mapped its libraries, so the maps file
  // is polled until the library appears or time runs out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!found && std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(maps);
    // The path stands at the end of a maps line, after the address range and other columns.
    for (std::string line; !found && std::getline(in, line);) found = line.ends_with(wanted);
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(found);
  ASSERT_TRUE(TerminateProcess(info.hProcess, 0));
  EXPECT_EQ(ExitCodeAfterWait(info.hProcess), 0u);
}

TEST_F(ProcessTest, MissingProgramFailsWithFileNotFound) {
  PROCESS_INFORMATION info{};
  std::u16string line = u"x";
  EXPECT_FALSE(CreateProcess(u"\\Windows\\nothere.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, nullptr, &info));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Ends the child through the opened handle and expects the creator's handle to report the same end
// and code.
TEST_F(ProcessTest, OpenProcessByIdSharesExitWithCreatorsHandle) {
  const auto info = Start(u"\\Windows\\child.exe", u"wait");
  HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, FALSE, info.dwProcessId);
  ASSERT_NE(opened, nullptr);
  handles_.push_back(opened);
  ASSERT_TRUE(TerminateProcess(opened, 0));
  EXPECT_EQ(ExitCodeAfterWait(info.hProcess), 0u);
  EXPECT_EQ(ExitCodeAfterWait(opened), 0u);
}

TEST_F(ProcessTest, TerminateTakesDeviceProcessIdForHandle) {
  const auto info = Start(u"\\Windows\\child.exe", u"wait");
  // The id is passed in place of a handle, without any OpenProcess before it.
  ASSERT_TRUE(TerminateProcess(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(info.dwProcessId)), 5));
  EXPECT_EQ(ExitCodeAfterWait(info.hProcess), 5u);
}

// A device process that this process did not start (here: entered in the table by hand) is
// watched through its pidfd; the exit code it shows is the one TerminateProcess gave.
TEST_F(ProcessTest, OpenedProcessOfAnotherParentSignalsItsEnd) {
  pid_t pid = 0;
  char program[] = "/bin/sleep";
  char seconds[] = "60";
  char* arguments[] = {program, seconds, nullptr};
  ASSERT_EQ(::posix_spawn(&pid, program, nullptr, nullptr, arguments, environ), 0);
  std::optional<std::uint64_t> start;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  // The assignment inside the condition keeps the last answer, so the loop ends with a start time
  // or at the deadline.
  while (!(start = ce::ProcessStartTime(pid)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(start.has_value());
  // OpenProcess accepts only processes in the table, and a plain posix_spawn makes no entry there.
  ASSERT_TRUE(ce::RegisterDeviceProcess({pid, *start, 0, u"\\Windows\\sleeper.exe"}));

  HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(pid));
  ASSERT_NE(opened, nullptr);
  handles_.push_back(opened);
  EXPECT_EQ(WaitForSingleObject(opened, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(TerminateProcess(opened, 4));
  EXPECT_EQ(ExitCodeAfterWait(opened), 4u);
  int status = 0;
  // On the host sleep is still a child of this test, and a pidfd watch does not reap it, so the
  // test collects it here.
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  // Once reaped, the pid has no start time any more, so the lookup drops the entry and finds
  // nothing.
  EXPECT_FALSE(ce::FindDeviceProcess(pid).has_value());
}

TEST_F(ProcessTest, ProcessHandleNamesTheProgramItRuns) {
  ASSERT_TRUE(CopyFile(u"\\Windows\\child.exe", u"\\Temp\\Other Name.exe", FALSE)) << GetLastError();
  const auto info = Start(u"\\temp\\other name.exe", u"wait");
  HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, FALSE, info.dwProcessId);
  ASSERT_NE(opened, nullptr);
  handles_.push_back(opened);
  WCHAR path[MAX_PATH] = {};
  // The name as the device stores it, through the opened handle and the creator's alike.
  for (HANDLE process : {opened, info.hProcess}) {
    // The length leaves out the terminator: "\Temp\" is 6 characters and "Other Name.exe" 14,
    // which makes 20.
    ASSERT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(process), path, MAX_PATH), 20u);
    EXPECT_EQ(std::u16string(path), u"\\Temp\\Other Name.exe");
  }
  WCHAR shortBuffer[6] = {};
  // Six places hold five characters and the terminator, so the path is cut to "\Temp" and the
  // count is 5.
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(opened), shortBuffer, 6), 5u);
  EXPECT_EQ(std::u16string(shortBuffer), u"\\Temp");
  ASSERT_GT(GetModuleFileName(reinterpret_cast<HMODULE>(GetCurrentProcess()), path, MAX_PATH), 0u);
  EXPECT_EQ(std::u16string(path), u"\\ce_kernel_process_tests");

  // An ended process names nothing.
  ASSERT_TRUE(TerminateProcess(opened, 0));
  EXPECT_EQ(ExitCodeAfterWait(opened), 0u);
  // The handle is still open here; it is the end of the process that makes the call fail.
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(opened), path, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(ProcessTest, OpenProcessRefusesProcessOutsideDevice) {
  // pid 1 runs on every host but is no device process.
  EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, 1), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ProcessTest, CurrentProcessPseudoHandleIsStillActive) {
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

}  // namespace
