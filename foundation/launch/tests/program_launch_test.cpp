/*
 * Starts programs through the launcher and observes them from outside, by the file they write, the
 * time the call takes and its result. The installed host does not end by itself, so each test that
 * starts it must also end it. Otherwise it would still be running when a later test looks it up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <windows.h>

#include "foundation/launch/process_lookup.h"
#include "foundation/launch/program_launch.h"
#include "testing/device_programs.h"

namespace {

// The launch test program stands in for the control-panel host: it writes its own folder to
// "\appfolder.txt" and runs until ended.
void InstallControlPanelHost() {
  ce::testing::InstallBuiltProgram("foundation_test_program", "Windows/ctlpnl.exe");
}

void EndProgram(const char16_t* name) {
  // Does nothing when no process has the name, since the lookup then gives 0.
  if (const DWORD id = FindProcessId(name)) {
    HANDLE process = OpenProcess(0, FALSE, id);
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
  }
}

bool AppFolderWritten() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (GetFileAttributes(u"\\appfolder.txt") == INVALID_FILE_ATTRIBUTES) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(ProgramLaunchTest, AppletRunsInTheControlPanelHostWhateverTheArguments) {
  InstallControlPanelHost();
  // A file left by an earlier run would satisfy the poll below even if the host never started.
  DeleteFile(u"\\appfolder.txt");
  EXPECT_TRUE(LaunchProgram(u"\\windows\\cplmain.cpl,2", u"ignored", -1));
  EXPECT_TRUE(AppFolderWritten());
  EndProgram(u"ctlpnl.exe");
}

TEST(ProgramLaunchTest, WaitOfSecondsReturnsOnceTheyHavePassed) {
  InstallControlPanelHost();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(RunProgram(u"\\Windows\\ctlpnl.exe", u"", 1));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The host runs on, so only the one-second limit can end the wait. The lower bound leaves 100 ms
  // for timer tolerance.
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::seconds(5));
  EndProgram(u"ctlpnl.exe");
}

TEST(ProgramLaunchTest, MissingProgramOrEmptyQuotedProgramFails) {
  EXPECT_FALSE(RunProgram(u"\\Windows\\nothing-here.exe", u"", -1));
  // The quotes enclose an empty program name, so there is nothing to start although "-a" follows.
  EXPECT_FALSE(LaunchProgram(u"\"\" -a", std::nullopt, -1));
}

}  // namespace
