/*
 * Tests installation and removal against a temporary device, partly through the library functions
 * and partly through the cabinstall program for its exit codes. Each test builds a small package
 * folder, installs it and then looks at device files, the registry record and the list of calls
 * that the test setup library leaves in the registry. The fixture clears those traces before each
 * test, because the device's registry and files outlast a single installation.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installer.h"
#include "kernel/text/convert.h"
#include "manifest.h"
#include "testing/device_files.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kInstallDir[] = u"\\Program Files\\Test\\App";

// The link leads to the running test program; the cabinstall program and the test setup library
// are expected beside it.
fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A package folder like the build's, with the test setup library.
class TestPackage {
 public:
  explicit TestPackage(const std::string& version, bool with_setup = true) {
    folder_ = ce::testing::MakeTempDeviceFolder() / "package";
    fs::create_directories(folder_);
    // The trailing backslash is deliberate: reading the manifest strips it, and the expected paths
    // have none.
    manifest_ = "Name\tTest App\nInstallDir\t\\Program Files\\Test\\App\\\n";
    if (with_setup) {
      fs::copy_file(BuildFolder() / "cabinstall_test_setup.so", folder_ / "setup.dll");
      manifest_ += "Setup\tsetup.dll\n";
    }
    // The four files cover the different cases: a program, a file to keep, an absolute path
    // outside the installation folder, and a file in nested folders that must be made.
    Add("Prog.exe", "Prog.exe", "program " + version, "");
    Add("Weather Cities.ini", "Weather Cities.ini", "[Package]\n", "keep");
    Add("testlib.dll", "\\Windows\\testlib.dll", "library " + version, "");
    Add("pic.png", "Skins\\Default\\pic.png", "picture " + version, "");
    // The temporary stream closes at the end of the statement, so the manifest is complete before
    // anything reads it.
    std::ofstream(folder_ / "manifest.txt") << manifest_;
    // Only the program gets the permission, so a test can check that it is carried over for this
    // file and not added to others.
    fs::permissions(folder_ / "Prog.exe", fs::perms::owner_exec, fs::perm_options::add);
  }
  // The package lies one level below the temporary folder, so removing the parent takes both.
  ~TestPackage() { fs::remove_all(folder_.parent_path()); }
  const fs::path& folder() const { return folder_; }

  cabinstall::Package Read() const {
    std::string error;
    auto package = cabinstall::ReadPackage(folder_, error);
    EXPECT_TRUE(package) << error;
    // A failed read has already been reported with its reason; the empty package lets the test go
    // on without reading an empty optional.
    return package.value_or(cabinstall::Package{});
  }

 private:
  void Add(const std::string& name, const std::string& device_path, const std::string& content,
           const std::string& flags) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
    // With no flag the line ends in a tab, so the reader sees four fields with an empty last one.
    manifest_ += "File\t" + name + "\t" + device_path + "\t" + flags + "\n";
  }

  fs::path folder_;
  std::string manifest_;
};

std::string DeviceFile(const std::u16string& path) { return ce::testing::ReadDeviceFile(path); }

void WriteDeviceFile(const std::u16string& path, const std::string& content) {
  // A failed assertion leaves only this helper, not the test that called it, though the test is
  // still marked as failed.
  ASSERT_TRUE(ce::testing::WriteDeviceFile(path, content));
}

std::u16string InInstallDir(const std::u16string& name) { return std::u16string(kInstallDir) + u"\\" + name; }

bool Exists(const std::u16string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The setup library's calls so far, in order.
std::vector<std::string> SetupCalls() {
  std::vector<std::string> calls;
  HKEY key = nullptr;
  // Before the first call there may be no key, which counts as no calls.
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Test\\Setup", 0, KEY_READ, &key) != ERROR_SUCCESS) return calls;
  for (int i = 1;; ++i) {
    const std::string name = "Call" + std::to_string(i);
    WCHAR text[300] = {};
    // One unit is held back from the zeroed buffer, so the text stays terminated even if the
    // stored value is not.
    DWORD size = sizeof text - sizeof(WCHAR);
    DWORD type = 0;
    // Calls are numbered from 1, so the first missing number ends the list.
    if (RegQueryValueEx(key, ce::Utf8ToWide(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
        ERROR_SUCCESS) {
      break;
    }
    calls.push_back(ce::WideToUtf8(text));
  }
  RegCloseKey(key);
  return calls;
}

void SetCancel(DWORD cancel) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Test\\Setup", 0, nullptr, 0, 0, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  // The value shares its key with the recorded calls, so the fixture's cleanup resets it for the
  // next test.
  RegSetValueEx(key, u"Cancel", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&cancel), sizeof cancel);
  RegCloseKey(key);
}

bool Recorded() {
  HKEY key = nullptr;
  // Checks only that the key exists, not what it holds.
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Test App", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// cabinstall's exit code.
int RunCabinstall(const std::string& arguments) {
  // The quotes keep a build path with spaces in one piece; messages are dropped because the tests
  // look only at the exit code.
  const std::string command = "'" + (BuildFolder() / "cabinstall").string() + "' " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  // std::system gives a wait status, not the exit code itself. A program that did not exit
  // normally gives -1, which matches none of the expected codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CabinstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from a device without the package.
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Test\\Setup");
    // Without this, an installation left by an earlier test would make the next one count as a
    // reinstallation.
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Test App");
    // Removed on the host side, so files that a test added to the folder go as well.
    fs::remove_all(ce::testing::TestDevicePath() / "fs" / "Program Files" / "Test");
    DeleteFile(u"\\Windows\\testlib.dll");
  }
};

TEST_F(CabinstallTest, InstallCopiesEachFileToItsDevicePath) {
  const TestPackage package("1");
  ASSERT_EQ(RunCabinstall("'" + package.folder().string() + "'"), 0);
  EXPECT_EQ(DeviceFile(InInstallDir(u"Prog.exe")), "program 1");
  EXPECT_EQ(DeviceFile(InInstallDir(u"Weather Cities.ini")), "[Package]\n");
  EXPECT_EQ(DeviceFile(InInstallDir(u"Skins\\Default\\pic.png")), "picture 1");
  EXPECT_EQ(DeviceFile(u"\\Windows\\testlib.dll"), "library 1");
  // The kept name comes from the package's name, not from "setup.dll" in the manifest.
  EXPECT_TRUE(Exists(u"\\Windows\\Test App Setup.dll"));
  EXPECT_TRUE(Recorded());
  // Programs can be started from their installed files.
  const auto host = ce::testing::TestDevicePath() / "fs" / "Program Files" / "Test" / "App";
  EXPECT_NE(fs::status(host / "Prog.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(fs::status(host / "Skins" / "Default" / "pic.png").permissions() & fs::perms::owner_exec, fs::perms::none);
  // No half-written copies are left beside the files.
  EXPECT_FALSE(Exists(InInstallDir(u"Prog.exe.new")));
}

TEST_F(CabinstallTest, SetupCallsComeInOrderWithTheirArguments) {
  const TestPackage package("1");
  ASSERT_EQ(cabinstall::Install(package.Read()), cabinstall::Outcome::kDone);
  // The second run finds the first one's record, which turns the last flag of Install_Init from 0
  // to 1 in the list below.
  ASSERT_EQ(cabinstall::Install(package.Read()), cabinstall::Outcome::kDone);
  ASSERT_EQ(cabinstall::Uninstall(package.Read()), cabinstall::Outcome::kDone);
  const std::string dir = "\\Program Files\\Test\\App";
  EXPECT_EQ(SetupCalls(), (std::vector<std::string>{
                              "Install_Init none 1 0 " + dir,
                              "Install_Exit none " + dir + " 0 0 0 0 0",
                              "Install_Init none 1 1 " + dir,
                              "Install_Exit none " + dir + " 0 0 0 0 0",
                              "Uninstall_Init none " + dir,
                              "Uninstall_Exit none",
                          }));
}

TEST_F(CabinstallTest, InstallExitCountsTheFilesThatFailed) {
  const TestPackage package("1");
  // A folder where the package wants a file's folder.
  ASSERT_TRUE(CreateDirectory(u"\\Program Files\\Test", nullptr));
  // CreateDirectory makes one level at a time, so the parent had to come first.
  ASSERT_TRUE(CreateDirectory(kInstallDir, nullptr));
  // A file named "Skins" stops "Skins\Default" from being made, so one folder and one file fail,
  // the 1 1 in the expected call. The other files are still installed.
  WriteDeviceFile(InInstallDir(u"Skins"), "in the way");
  EXPECT_EQ(cabinstall::Install(package.Read()), cabinstall::Outcome::kSomeFilesFailed);
  ASSERT_EQ(SetupCalls().size(), 2u);
  EXPECT_EQ(SetupCalls()[1], "Install_Exit none \\Program Files\\Test\\App 1 1 0 0 0");
  EXPECT_EQ(DeviceFile(InInstallDir(u"Prog.exe")), "program 1");
}

TEST_F(CabinstallTest, CancelledInstallCopiesNothing) {
  // Set after the fixture's cleanup, which would otherwise delete it.
  SetCancel(1);
  const TestPackage package("1");
  EXPECT_EQ(RunCabinstall("'" + package.folder().string() + "'"), 2);
  EXPECT_EQ(SetupCalls(), (std::vector<std::string>{"Install_Init none 1 0 \\Program Files\\Test\\App"}));
  EXPECT_FALSE(Exists(kInstallDir));
  EXPECT_FALSE(Exists(u"\\Windows\\testlib.dll"));
  // The library was copied here before it could be asked, so its absence shows that the cancelled
  // installation took it back.
  EXPECT_FALSE(Exists(u"\\Windows\\Test App Setup.dll"));
  EXPECT_FALSE(Recorded());
  // A cancelled installation leaves no record, so the removal finds nothing to remove and exits
  // with 3.
  EXPECT_EQ(RunCabinstall("--uninstall '" + package.folder().string() + "'"), 3);
}

TEST_F(CabinstallTest, ReinstallReplacesProgramsAndKeepsUserData) {
  {
    // The first package folder is deleted at the end of this scope, so the rest depends only on
    // what is on the device.
    const TestPackage first("1");
    ASSERT_EQ(cabinstall::Install(first.Read()), cabinstall::Outcome::kDone);
  }
  WriteDeviceFile(InInstallDir(u"Weather Cities.ini"), "[Mine]\n");
  WriteDeviceFile(InInstallDir(u"profiles.dat"), "user profile");
  // Another process still runs the old program from its file.
  std::ifstream running(ce::testing::TestDevicePath() / "fs" / "Program Files" / "Test" / "App" / "Prog.exe");
  // The open stream stands in for the running program. The new file is renamed over the old one
  // and not written into it, so the stream still reads the old content after the update.
  ASSERT_TRUE(running);

  const TestPackage second("2");
  ASSERT_EQ(cabinstall::Install(second.Read()), cabinstall::Outcome::kDone);
  EXPECT_EQ(DeviceFile(InInstallDir(u"Prog.exe")), "program 2");
  EXPECT_EQ(DeviceFile(u"\\Windows\\testlib.dll"), "library 2");
  EXPECT_EQ(DeviceFile(InInstallDir(u"Skins\\Default\\pic.png")), "picture 2");
  // The package marks this file "keep", so the edited copy survives, while "profiles.dat" is not
  // in the package at all and is never touched.
  EXPECT_EQ(DeviceFile(InInstallDir(u"Weather Cities.ini")), "[Mine]\n");
  EXPECT_EQ(DeviceFile(InInstallDir(u"profiles.dat")), "user profile");
  std::string old;
  std::getline(running, old);
  EXPECT_EQ(old, "program 1");
}

TEST_F(CabinstallTest, UninstallRemovesTheFilesAndForgetsTheInstallation) {
  const TestPackage package("1");
  ASSERT_EQ(RunCabinstall("'" + package.folder().string() + "'"), 0);
  ASSERT_EQ(RunCabinstall("--uninstall '" + package.folder().string() + "'"), 0);
  EXPECT_FALSE(Exists(InInstallDir(u"Prog.exe")));
  // "keep" protects a file from a reinstallation only; it was recorded, so removal deletes it.
  EXPECT_FALSE(Exists(InInstallDir(u"Weather Cities.ini")));
  EXPECT_FALSE(Exists(u"\\Windows\\testlib.dll"));
  EXPECT_FALSE(Exists(u"\\Windows\\Test App Setup.dll"));
  EXPECT_FALSE(Exists(kInstallDir));
  // A recorded file lay directly in this folder, yet it is outside the installation folder and is
  // therefore not considered for removal.
  EXPECT_TRUE(Exists(u"\\Windows"));
  EXPECT_FALSE(Recorded());
  // Installing again is a first installation.
  ASSERT_EQ(RunCabinstall("'" + package.folder().string() + "'"), 0);
  EXPECT_EQ(SetupCalls().back(), "Install_Exit none \\Program Files\\Test\\App 0 0 0 0 0");
  // The calls of the first installation and the removal are still in the list, so only the last
  // two are compared. The 0 shows that the removal erased the memory of the earlier installation.
  EXPECT_EQ(SetupCalls()[SetupCalls().size() - 2], "Install_Init none 1 0 \\Program Files\\Test\\App");
}

TEST_F(CabinstallTest, UninstallKeepsWhatTheUserAddedToTheFolder) {
  const TestPackage package("1");
  ASSERT_EQ(cabinstall::Install(package.Read()), cabinstall::Outcome::kDone);
  // Written after the installation, so it is not in the record and keeps its folder from being
  // empty.
  WriteDeviceFile(InInstallDir(u"notes.txt"), "mine");
  ASSERT_EQ(cabinstall::Uninstall(package.Read()), cabinstall::Outcome::kDone);
  EXPECT_FALSE(Exists(InInstallDir(u"Prog.exe")));
  // Removal climbs from "Default" to "Skins" and stops at the installation folder, which still
  // holds the notes.
  EXPECT_FALSE(Exists(InInstallDir(u"Skins")));
  EXPECT_EQ(DeviceFile(InInstallDir(u"notes.txt")), "mine");
}

TEST_F(CabinstallTest, PackageWithoutSetupLibraryJustCopies) {
  const TestPackage package("1", false);
  ASSERT_EQ(cabinstall::Install(package.Read()), cabinstall::Outcome::kDone);
  EXPECT_EQ(DeviceFile(InInstallDir(u"Prog.exe")), "program 1");
  ASSERT_EQ(cabinstall::Uninstall(package.Read()), cabinstall::Outcome::kDone);
  EXPECT_FALSE(Exists(InInstallDir(u"Prog.exe")));
  // With no library there is nothing to record calls, so the list stays empty through both runs.
  EXPECT_TRUE(SetupCalls().empty());
}

// The device log's lines from cabinstall.
int UnattendedLines() {
  // If the log cannot be opened, the loop reads nothing and the count is 0.
  std::ifstream log(ce::testing::TestDevicePath() / "run" / "device.log");
  int count = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.find("cabinstall: unattended installation") != std::string::npos) ++count;
  }
  return count;
}

TEST_F(CabinstallTest, InstallationOntoAStoppedDeviceIsLoggedAsUnattendedWhenItHasASetupLibrary) {
  // The log is not cleared between tests, so the checks compare with this starting count.
  const int before = UnattendedLines();
  const TestPackage plain("1", false);
  ASSERT_EQ(cabinstall::Install(plain.Read()), cabinstall::Outcome::kDone);
  // The line is about unanswered setup questions, so a package without a library must not add one.
  EXPECT_EQ(UnattendedLines(), before);
  ASSERT_EQ(cabinstall::Uninstall(plain.Read()), cabinstall::Outcome::kDone);

  const TestPackage package("1");
  ASSERT_EQ(cabinstall::Install(package.Read()), cabinstall::Outcome::kDone);
  // This relies on the test device having no taskbar window, which is how the installer recognises
  // a stopped device.
  EXPECT_EQ(UnattendedLines(), before + 1);
}

}  // namespace
