/*
 * Starts files through ShellExecuteEx and checks which program really ran and with what command
 * line. One recorder binary is copied to the device under each program name the shell is expected
 * to start, and the tests read what it leaves in record.txt. The suite setup installs the programs
 * once, SetUp removes the old record before each test, and Run launches a file, waits for the
 * process and reads the record back. The failure cases bypass Run and compare the returned code
 * and last error instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/device/device_root.h"
#include "shellapi.h"
#include "shlobj.h"
#include "windows.h"

namespace {

// Taken from the running binary's own link, so the built files are found from whatever working
// directory the test starts in; they must lie beside the test binary.
std::filesystem::path BuildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void Install(const char* built, const char* device_name) {
  const auto target = ce::DeviceFsRoot() / "Windows" / device_name;
  std::filesystem::copy_file(BuildFolder() / built, target, std::filesystem::copy_options::overwrite_existing);
}

void WriteDeviceFile(const char16_t* path, std::string_view text) {
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

void SetClassesText(const char16_t* key_path, const char16_t* text) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key_path, 0, nullptr, 0, 0, nullptr, &key, &disposition), ERROR_SUCCESS);
  // The size counts bytes and includes the terminator: "recfile" has 7 characters, so (7 + 1) * 2
  // = 16.
  const DWORD bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t));
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
  RegCloseKey(key);
}

class ShellExecuteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::filesystem::create_directories(ce::DeviceFsRoot() / "Windows");
    Install("coredll.dll", "coredll.dll");
    Install("ce_shell_test_recorder", "recorder.exe");
    // The same binary under three names: the program path in the record tells which one the shell
    // chose.
    Install("ce_shell_test_recorder", "fexplore.exe");
    Install("ce_shell_test_recorder", "ctlpnl.exe");
  }

  // Without this, a launch that writes nothing could pass on the record of the test before.
  void SetUp() override { std::filesystem::remove(ce::DeviceFsRoot() / "record.txt"); }

  // Runs the file and waits for the recorder; its two lines: program, command line.
  std::pair<std::string, std::string> Run(const char16_t* file, const char16_t* parameters = nullptr) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    // Asks for the process handle in hProcess, which Run needs for its wait and must close itself.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.nShow = SW_SHOW;
    EXPECT_TRUE(ShellExecuteEx(&info)) << GetLastError();
    EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
    // Two empty strings make the caller's comparisons fail without a wait on a null handle.
    if (!info.hProcess) return {};
    // The record is read after the process has ended, so both lines are complete; the wait gives
    // up after 10 seconds.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    std::ifstream in(ce::DeviceFsRoot() / "record.txt");
    std::string program;
    std::string line;
    std::getline(in, program);
    std::getline(in, line);
    return {program, line};
  }
};

TEST_F(ShellExecuteTest, ShortcutStartsItsTargetWithItsArguments) {
  WCHAR shortcut[] = u"\\Windows\\Start Menu\\Recorder.lnk";
  WCHAR target[] = u"\"\\Windows\\recorder.exe\" /boot now";
  // SHCreateShortcut refuses to replace a file, so one left by an earlier run has to go first.
  DeleteFile(shortcut);
  ASSERT_TRUE(SHCreateShortcut(shortcut, target));
  const auto [program, line] = Run(shortcut);
  EXPECT_EQ(program, "\\Windows\\recorder.exe");
  EXPECT_EQ(line, "/boot now");
}

TEST_F(ShellExecuteTest, ProgramGetsTheParameters) {
  const auto [program, line] = Run(u"\\Windows\\recorder.exe", u"-x \"y z\"");
  EXPECT_EQ(program, "\\Windows\\recorder.exe");
  EXPECT_EQ(line, "-x \"y z\"");
}

TEST_F(ShellExecuteTest, ProgramNamedWithoutAFolderIsFoundInWindows) {
  const auto [program, line] = Run(u"RECORDER.EXE", u"-y");
  EXPECT_EQ(program, "\\Windows\\recorder.exe");
  EXPECT_EQ(line, "-y");
}

TEST_F(ShellExecuteTest, DocumentOpensWithItsTypesCommandAndQuotedPath) {
  SetClassesText(u".rec", u"recfile");
  // The command has no quotes around %1, yet the path below holds spaces and a semicolon, so the
  // shell has to quote it to keep it one argument. The file's .REC also has to match the .rec key
  // whatever the case.
  SetClassesText(u"recfile\\Shell\\Open\\Command", u"recorder.exe -open %1");
  WriteDeviceFile(u"\\My Documents\\a b; rm x.REC", "text");
  const auto [program, line] = Run(u"\\My Documents\\a b; rm x.REC");
  EXPECT_EQ(program, "\\Windows\\recorder.exe");
  EXPECT_EQ(line, "-open \"\\My Documents\\a b; rm x.REC\"");
}

TEST_F(ShellExecuteTest, FolderOpensInTheFileExplorer) {
  const auto [program, line] = Run(u"\\My Documents");
  EXPECT_EQ(program, "\\Windows\\fexplore.exe");
  EXPECT_EQ(line, "\"\\My Documents\"");
}

TEST_F(ShellExecuteTest, ControlPanelAppletOpensInTheControlPanelHost) {
  WriteDeviceFile(u"\\Windows\\sounds.cpl", "");
  // The part after the comma belongs to the applet's command line and must reach the host
  // unchanged.
  const auto [program, line] = Run(u"sounds.cpl,2");
  EXPECT_EQ(program, "\\Windows\\ctlpnl.exe");
  EXPECT_EQ(line, "sounds.cpl,2");
}

struct FailureCase {
  const char16_t* file;
  INT_PTR code;
  DWORD error;
};

class ShellExecuteFailureTest : public ShellExecuteTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShellExecuteFailureTest, FailsWithTheShellsCodeAndError) {
  // This file exists, so its case fails for want of an association and not because it is missing.
  WriteDeviceFile(u"\\My Documents\\orphan.zzq", "text");
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof(info);
  info.lpFile = GetParam().file;
  // Cleared so that an error left by an earlier call cannot pass for the expected one.
  SetLastError(0);
  EXPECT_FALSE(ShellExecuteEx(&info));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), GetParam().code);
  EXPECT_EQ(GetLastError(), GetParam().error);
}

// A missing file and a missing folder share the code SE_ERR_FNF and differ only in the last error.
INSTANTIATE_TEST_SUITE_P(Cases, ShellExecuteFailureTest,
                         ::testing::Values(FailureCase{u"\\Windows\\missing.exe", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
                                           FailureCase{u"missing.exe", SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
                                           FailureCase{u"\\My Documents\\orphan.zzq", SE_ERR_NOASSOC,
                                                       ERROR_NO_ASSOCIATION},
                                           FailureCase{u"\\Nowhere\\gone.lnk", SE_ERR_FNF, ERROR_PATH_NOT_FOUND}));

}  // namespace
