// The built setup library loaded on a stopped test device, called as the installer calls it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>

#include <ce_setup.h>
#include <service.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include "registry_bytes.h"
#include "kernel/text/convert.h"
#include "testing/device_files.h"
#include "testing/temp_device.h"

namespace {

namespace fs = std::filesystem;
using setup_test::DwordValue;
using setup_test::KeyExists;
using setup_test::ReadValue;
using setup_test::StringValue;

constexpr char16_t kInstallDir[] = u"\\Program Files\\Murrelkin\\Morvix Desktop";
constexpr char16_t kSettingsKey[] = u"Software\\Murrelkin\\Morvix Desktop";

std::u16string InInstallDir(const std::u16string& name) { return std::u16string(kInstallDir) + u"\\" + name; }

std::string DeviceFile(const std::u16string& path) { return ce::testing::ReadDeviceFile(path); }

// A failed write ends only this helper, not the test that called it.
void WriteDeviceFile(const std::u16string& path, const std::string& content) {
  ASSERT_TRUE(ce::testing::WriteDeviceFile(path, content));
}

bool Exists(const std::u16string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives a text no shortcut would hold, so a missing shortcut shows up as such in a failed
// comparison.
std::u16string ShortcutTarget(const std::u16string& path) {
  WCHAR target[MAX_PATH] = {};
  if (!SHGetShortcutTarget(path.c_str(), target, MAX_PATH)) return u"(missing)";
  return target;
}

// Writes the key's unnamed default value, creating the keys on the path when needed. The size is
// in bytes and counts the terminator: "cabfile" has 7 characters and is stored as 16 bytes.
void WriteDefault(HKEY root, const char16_t* path, const std::u16string& text) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, 0, nullptr, &key, &disposition), ERROR_SUCCESS);
  RegSetValueEx(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

// The library as the installer keeps it on the device, loaded for one test.
class SetupLibrary {
 public:
  SetupLibrary() {
    // The folders a device comes with.
    const fs::path windows = ce::testing::TestDevicePath() / "fs" / "Windows";
    // The shortcut folders have to be there before the library is called, and the library file has
    // to be in the device's own file system before LoadLibrary can find it by its device path.
    fs::create_directories(windows / "StartUp");
    fs::create_directories(windows / "Start Menu" / "Programs");
    const fs::path device = windows / "Test Setup.dll";
    fs::copy_file(SETUP_LIBRARY_FILE, device, fs::copy_options::overwrite_existing);
    // DllMain runs inside this call. A failure leaves the handle null, which the fixture's SetUp
    // turns into a failed test.
    module_ = LoadLibrary(u"\\Windows\\Test Setup.dll");
  }
  ~SetupLibrary() {
    if (module_) FreeLibrary(module_);
  }
  // A copy would free the same module a second time.
  SetupLibrary(const SetupLibrary&) = delete;
  SetupLibrary& operator=(const SetupLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }
  // No parent window is needed: on a stopped device there is no taskbar window, so the agreement
  // is not shown. The library ignores the TRUE and acts on the previous-installation flag and the
  // folder.
  int InstallInit(bool previously) const {
    return Find<pfnINSTALL_INIT>(szINSTALL_INIT)(nullptr, TRUE, previously ? TRUE : FALSE, kInstallDir);
  }
  // The library does not look at the five numbers, so zeros do even where a test plays a failed
  // copy. Init and Exit have to go to the same loaded module, because the library keeps one
  // InstallActions object between the calls.
  int InstallExit() const { return Find<pfnINSTALL_EXIT>(szINSTALL_EXIT)(nullptr, kInstallDir, 0, 0, 0, 0, 0); }
  int UninstallInit() const { return Find<pfnUNINSTALL_INIT>(szUNINSTALL_INIT)(nullptr, kInstallDir); }
  int UninstallExit() const { return Find<pfnUNINSTALL_EXIT>(szUNINSTALL_EXIT)(nullptr); }

 private:
  template <class Entry>
  Entry Find(const char16_t* name) const {
    // The cast checks nothing: Entry has to be the function type that belongs to the exported
    // name.
    return reinterpret_cast<Entry>(GetProcAddress(module_, name));
  }
  HMODULE module_ = nullptr;
};

// What the package copies between the two calls.
void CopyPackage(bool withAudioLibrary) {
  // One level per call, parents first. Folders that exist already make the call fail without harm,
  // so an update can copy over an earlier installation.
  CreateDirectory(u"\\Program Files", nullptr);
  CreateDirectory(u"\\Program Files\\Murrelkin", nullptr);
  CreateDirectory(kInstallDir, nullptr);
  CreateDirectory(InInstallDir(u"SmallWeatherIconsQVGA").c_str(), nullptr);
  CreateDirectory(InInstallDir(u"SmallWeatherIconsVGA").c_str(), nullptr);
  // Arrives under a name of its own so that it cannot overwrite a user's profiles.dat; Exit
  // decides which of the two stays.
  WriteDeviceFile(InInstallDir(u"profiles.install.dat"), "package profiles");
  // The icons carry a leading q or v, which Exit drops: q01.png becomes 01.png.
  WriteDeviceFile(InInstallDir(u"SmallWeatherIconsQVGA\\q01.png"), "new qvga 01");
  WriteDeviceFile(InInstallDir(u"SmallWeatherIconsQVGA\\q02.png"), "new qvga 02");
  WriteDeviceFile(InInstallDir(u"SmallWeatherIconsVGA\\v01.png"), "new vga 01");
  // Without it the device looks as it does after a copy that failed for this library.
  if (withAudioLibrary) WriteDeviceFile(u"\\Windows\\ZEPAudio.dll", "new audio");
}

class SetupLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device's files and registry can hold what earlier tests left, so each test starts by
    // clearing what the library writes. The results are ignored, since on a fresh device there is
    // nothing to delete. The library is already loaded by now, because setup_ is built with the
    // fixture.
    fs::remove_all(ce::testing::TestDevicePath() / "fs" / "Program Files" / "Murrelkin");
    fs::remove_all(ce::testing::TestDevicePath() / "fs" / "Windows" / "Start Menu" / "Programs" / "Morvix Desktop");
    for (const char16_t* file : {u"\\Windows\\ZEPAudio.dll", u"\\Windows\\ZEPAudio.old.dll", u"\\Windows\\ZEPSrv.dll",
                                 u"\\Windows\\ZEPSrv.old.dll", u"\\Windows\\StartUp\\ZEPShell.lnk"}) {
      DeleteFile(file);
    }
    // The two cabinet keys are cleared as well: an icon left there by another test would become
    // the theme's icon in place of the ZEPShell.exe one.
    for (const char16_t* key : {u".zepskin", u"ZEP.Theme", u".cab", u"cabfile"}) RegDeleteKey(HKEY_CLASSES_ROOT, key);
    // An uninstallation leaves the settings, so they have to be removed here.
    RegDeleteKey(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Services\\Murrelkin Volume");
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Services\\ZEP Service");
    // A failure here keeps the test's body from running, so no test calls into a library that was
    // not loaded.
    ASSERT_TRUE(setup_.loaded());
  }

  // A whole installation: Init, the copy, Exit.
  void Install(bool previously, bool withAudioLibrary = true) {
    // When Init refuses, this leaves only Install and the calling test goes on to its own checks.
    ASSERT_EQ(setup_.InstallInit(previously), codeINSTALL_INIT_CONTINUE);
    CopyPackage(withAudioLibrary);
    EXPECT_EQ(setup_.InstallExit(), codeINSTALL_EXIT_DONE);
  }

  SetupLibrary setup_;
};

TEST_F(SetupLibraryTest, FirstInstallationOntoAStoppedDeviceWritesSettingsTypeAndShortcuts) {
  Install(false);
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kSettingsKey, u"Version"), StringValue(u"2.5.0.4"));
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kSettingsKey, u"InstlDir"), StringValue(kInstallDir));
  // The keys form a chain: the extension names the type, and the type holds the icon and the open
  // command. With no cabinet type on the device, the icon comes from ZEPShell.exe.
  const struct {
    const char16_t* key;
    std::u16string text;
  } types[] = {
      {u".zepskin", u"ZEP.Theme"},
      {u"ZEP.Theme", u"Morvix Desktop Theme"},
      {u"ZEP.Theme\\DefaultIcon", u"\"\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPShell.exe\",0"},
      {u"ZEP.Theme\\shell\\open\\command", u"\"\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPSkins.exe\" /F%1"},
  };
  for (const auto& type : types) {
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, type.key, u""), StringValue(type.text)) << ce::WideToUtf8(type.key);
  }
  const std::u16string shell = u"\"\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPShell.exe\"";
  // Despite its name, the StartUp shortcut starts ZEPStartup.exe; the three menu shortcuts below
  // start ZEPShell.exe with a switch.
  EXPECT_EQ(ShortcutTarget(u"\\Windows\\StartUp\\ZEPShell.lnk"), u"\"\\Windows\\ZEPStartup.exe\"");
  const std::u16string programs = u"\\Windows\\Start Menu\\Programs\\Morvix Desktop\\";
  EXPECT_EQ(ShortcutTarget(programs + u"Page Menu.lnk"), shell + u" --pageMenu");
  EXPECT_EQ(ShortcutTarget(programs + u"Author Menu.lnk"), shell + u" --authorMenu");
  EXPECT_EQ(ShortcutTarget(programs + u"Quit ZEP.lnk"), shell + u" --quit");
  // With no profiles.dat there yet, the package's file takes that name and is moved, not copied,
  // so its first name is gone.
  EXPECT_EQ(DeviceFile(InInstallDir(u"profiles.dat")), "package profiles");
  EXPECT_FALSE(Exists(InInstallDir(u"profiles.install.dat")));
}

TEST_F(SetupLibraryTest, ServicesAreRegisteredWithTheirSixValues) {
  Install(false);
  const struct {
    const char16_t* key;
    const char16_t* library;
    const char16_t* prefix;
  } services[] = {{u"Services\\Murrelkin Volume", u"ZEPAudio.dll", u"KMX"},
                  {u"Services\\ZEP Service", u"ZEPSrv.dll", u"ZEP"}};
  for (const auto& service : services) {
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, service.key, u"Dll"), StringValue(service.library));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, service.key, u"Prefix"), StringValue(service.prefix));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, service.key, u"Index"), DwordValue(0));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, service.key, u"Context"), DwordValue(0));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, service.key, u"Keep"), DwordValue(1));
    // Only the type is compared, because the number depends on which other services the device
    // has.
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, service.key, u"Order").type, static_cast<DWORD>(REG_DWORD));
  }
}

TEST_F(SetupLibraryTest, ThemeIconIsTheCabinetTypesIconWhenItHasOne) {
  // The icon is looked up in two steps: the default value of ".cab" names the type, and that
  // type's DefaultIcon holds the icon.
  WriteDefault(HKEY_CLASSES_ROOT, u".cab", u"cabfile");
  WriteDefault(HKEY_CLASSES_ROOT, u"cabfile\\DefaultIcon", u"\\Windows\\wceload.exe,-101");
  Install(false);
  EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, u"ZEP.Theme\\DefaultIcon", u""), StringValue(u"\\Windows\\wceload.exe,-101"));
}

TEST_F(SetupLibraryTest, CabinetTypeNameIsUsedOnlyAsOneKeyName) {
  // A type name that reaches into another key is not followed.
  WriteDefault(HKEY_CLASSES_ROOT, u".cab", u"cabfile\\Elsewhere");
  // The nested key really exists and holds an icon, so following the name would find it and the
  // test would fail. The ZEPShell.exe icon shows that the name was turned down.
  WriteDefault(HKEY_CLASSES_ROOT, u"cabfile\\Elsewhere\\DefaultIcon", u"\\Windows\\other.exe,-1");
  Install(false);
  EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, u"ZEP.Theme\\DefaultIcon", u""),
            StringValue(u"\"\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPShell.exe\",0"));
}

TEST_F(SetupLibraryTest, UpdateKeepsProfilesRenamesIconsAndRemovesForecastData) {
  Install(false);
  // The first installation made this file from the package's profiles; different content now tells
  // the user's version from the package's.
  WriteDeviceFile(InInstallDir(u"profiles.dat"), "user profiles");
  // An icon of the final name that the copy does not replace stays as it is.
  WriteDeviceFile(InInstallDir(u"SmallWeatherIconsQVGA\\01.png"), "stale");
  // Files sit at the top and two folders down, so removing the folder takes a deletion that goes
  // through every level.
  const std::u16string forecast = InInstallDir(u"ForecastData");
  CreateDirectory(forecast.c_str(), nullptr);
  CreateDirectory((forecast + u"\\Nested").c_str(), nullptr);
  CreateDirectory((forecast + u"\\Nested\\Deeper").c_str(), nullptr);
  WriteDeviceFile(forecast + u"\\a.dat", "a");
  WriteDeviceFile(forecast + u"\\Nested\\Deeper\\b.dat", "b");

  ASSERT_EQ(setup_.InstallInit(true), codeINSTALL_INIT_CONTINUE);
  // Init cleared the icon folders for the copy.
  EXPECT_FALSE(Exists(InInstallDir(u"SmallWeatherIconsQVGA\\01.png")));
  CopyPackage(true);
  // Written after Init has cleared the folder and before Exit renames, so it holds the very name
  // that q02.png is to get.
  WriteDeviceFile(InInstallDir(u"SmallWeatherIconsQVGA\\02.png"), "kept");
  setup_.InstallExit();

  EXPECT_EQ(DeviceFile(InInstallDir(u"profiles.dat")), "user profiles");
  EXPECT_FALSE(Exists(InInstallDir(u"profiles.install.dat")));
  // This name was free after Init's clearing, so q01.png could take it and the stale icon is gone.
  EXPECT_EQ(DeviceFile(InInstallDir(u"SmallWeatherIconsQVGA\\01.png")), "new qvga 01");
  EXPECT_FALSE(Exists(InInstallDir(u"SmallWeatherIconsQVGA\\q01.png")));
  // The rename does not overwrite: 02.png keeps its content and q02.png stays beside it under its
  // package name.
  EXPECT_EQ(DeviceFile(InInstallDir(u"SmallWeatherIconsQVGA\\02.png")), "kept");
  EXPECT_TRUE(Exists(InInstallDir(u"SmallWeatherIconsQVGA\\q02.png")));
  EXPECT_EQ(DeviceFile(InInstallDir(u"SmallWeatherIconsVGA\\01.png")), "new vga 01");
  EXPECT_FALSE(Exists(forecast));
}

TEST_F(SetupLibraryTest, ServiceLibrariesMoveAsideAndComeBackWhenTheCopyFails) {
  WriteDeviceFile(u"\\Windows\\ZEPAudio.dll", "old audio");
  WriteDeviceFile(u"\\Windows\\ZEPSrv.dll", "outside service");
  // Takes the name the current library is to be moved to, so Init has to get rid of it first.
  WriteDeviceFile(u"\\Windows\\ZEPAudio.old.dll", "older audio");

  ASSERT_EQ(setup_.InstallInit(true), codeINSTALL_INIT_CONTINUE);
  EXPECT_FALSE(Exists(u"\\Windows\\ZEPAudio.dll"));
  // "old audio" under the .old name shows that the current library was moved there and the older
  // one replaced.
  EXPECT_EQ(DeviceFile(u"\\Windows\\ZEPAudio.old.dll"), "old audio");
  CopyPackage(false);  // the package's ZEPAudio.dll could not be copied; it never carries ZEPSrv.dll
  setup_.InstallExit();
  // Exit finds no new library and puts the one set aside back. ZEPSrv.dll is never in the package,
  // so it has to come through each update unchanged.
  EXPECT_EQ(DeviceFile(u"\\Windows\\ZEPAudio.dll"), "old audio");
  EXPECT_EQ(DeviceFile(u"\\Windows\\ZEPSrv.dll"), "outside service");

  // The second round starts from the restored library. This time the copy succeeds, so the new
  // file stays and the previous one remains under its .old name.
  ASSERT_EQ(setup_.InstallInit(true), codeINSTALL_INIT_CONTINUE);
  CopyPackage(true);
  setup_.InstallExit();
  EXPECT_EQ(DeviceFile(u"\\Windows\\ZEPAudio.dll"), "new audio");
  EXPECT_EQ(DeviceFile(u"\\Windows\\ZEPAudio.old.dll"), "old audio");
}

TEST_F(SetupLibraryTest, UninstallTakesEverythingButTheSettings) {
  // Without an earlier library there would be nothing to set aside, and the check on
  // ZEPAudio.old.dll at the end could not fail.
  WriteDeviceFile(u"\\Windows\\ZEPAudio.dll", "old audio");
  Install(false);
  CreateDirectory(InInstallDir(u"ForecastData").c_str(), nullptr);
  WriteDeviceFile(InInstallDir(u"ForecastData\\a.dat"), "a");
  // A file the setup library knows nothing about; it has to survive, so the installation folder
  // may not be deleted as a whole.
  WriteDeviceFile(InInstallDir(u"other.txt"), "left to the installer");

  EXPECT_EQ(setup_.UninstallInit(), codeUNINSTALL_INIT_CONTINUE);
  // Exit only returns its code, so everything checked below was done by Init.
  EXPECT_EQ(setup_.UninstallExit(), codeUNINSTALL_EXIT_DONE);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, u"Services\\Murrelkin Volume"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, u"Services\\ZEP Service"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u".zepskin"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"ZEP.Theme"));
  EXPECT_FALSE(Exists(u"\\Windows\\StartUp\\ZEPShell.lnk"));
  EXPECT_FALSE(Exists(u"\\Windows\\Start Menu\\Programs\\Morvix Desktop"));
  // Only the package's own menu folder goes; its parent is shared with other programs.
  EXPECT_TRUE(Exists(u"\\Windows\\Start Menu\\Programs"));
  for (const char16_t* folder : {u"SmallWeatherIconsQVGA", u"SmallWeatherIconsVGA", u"ForecastData"}) {
    EXPECT_FALSE(Exists(InInstallDir(folder)));
  }
  EXPECT_FALSE(Exists(u"\\Windows\\ZEPAudio.old.dll"));
  EXPECT_TRUE(Exists(InInstallDir(u"other.txt")));
  // The settings stay behind on purpose of the test's name, with the values the installation
  // wrote.
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kSettingsKey, u"Version"), StringValue(u"2.5.0.4"));
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kSettingsKey, u"InstlDir"), StringValue(kInstallDir));
}

TEST_F(SetupLibraryTest, ThemeFileOpensInZepSkinsWithTheSwitchAndTheFile) {
  Install(false);
  const fs::path root = ce::testing::TestDevicePath() / "fs";
  // The program started below is a process of its own and needs the core library in the device's
  // Windows folder. A recorder takes the place of ZEPSkins.exe and leaves its path and its
  // arguments in record.txt.
  fs::copy_file(CORE_LIBRARY_FILE, root / "Windows" / "coredll.dll", fs::copy_options::overwrite_existing);
  fs::copy_file(RECORDER_FILE, root / "Program Files" / "Murrelkin" / "Morvix Desktop" / "ZEPSkins.exe",
                fs::copy_options::overwrite_existing);
  CreateDirectory(u"\\My Documents", nullptr);
  WriteDeviceFile(u"\\My Documents\\Night Sky.zepskin", "theme");
  // Removed before the start, so a record from an earlier run cannot pass for this one.
  fs::remove(root / "record.txt");

  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  // Without this flag hProcess is not filled in and there would be nothing to wait on. The handle
  // then belongs to the test, which closes it.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = u"\\My Documents\\Night Sky.zepskin";
  info.nShow = SW_SHOW;
  ASSERT_TRUE(ShellExecuteEx(&info)) << GetLastError();
  ASSERT_NE(info.hProcess, nullptr);
  // The record is complete only once the process has ended, so it is read after this wait of at
  // most ten seconds.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  std::ifstream record(root / "record.txt");
  std::string program;
  std::string line;
  std::getline(record, program);
  std::getline(record, line);
  EXPECT_EQ(program, "\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPSkins.exe");
  // The registered command ends in /F%1 without quotes. The file's path contains a space and
  // arrives quoted, directly after the switch and still as one argument.
  EXPECT_EQ(line, "/F\"\\My Documents\\Night Sky.zepskin\"");
}

// With the volume service running, as on a device in use.
class RunningServiceUpdate : public SetupLibraryTest {
 protected:
  void SetUp() override {
    // Has to come first: it deletes ZEPAudio.dll and the service's key, which the steps below put
    // in place.
    SetupLibraryTest::SetUp();
    const fs::path windows = ce::testing::TestDevicePath() / "fs" / "Windows";
    fs::copy_file(CORE_LIBRARY_FILE, windows / "coredll.dll", fs::copy_options::overwrite_existing);
    fs::copy_file(SERVICES_HOST_FILE, windows / "services.exe", fs::copy_options::overwrite_existing);
    CopyServiceLibrary();
    // Clears the counters the test service keeps in the registry, so the numbers in each test
    // start from this set-up.
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Test\\KMX");
    // Copies no audio library, so the test service put there just before is still the one in place
    // when the service is started.
    Install(true, false);  // registers the service
    const HANDLE service = ActivateService(u"Murrelkin Volume", 0);
    ASSERT_NE(service, nullptr) << GetLastError();
    // Gives up only the handle; the service goes on running.
    CloseHandle(service);
  }
  // Runs after a failed test too, so no service is left running with its library in use when the
  // next test deletes and copies that file. After a test that ended with the service stopped there
  // is no handle and nothing to do.
  void TearDown() override {
    WCHAR device[] = u"KMX0:";
    const HANDLE service = GetServiceHandle(device, nullptr, nullptr);
    if (service != INVALID_HANDLE_VALUE) DeregisterService(service);
  }
  static void CopyServiceLibrary() {
    fs::copy_file(TEST_VOLUME_SERVICE_FILE, ce::testing::TestDevicePath() / "fs" / "Windows" / "ZEPAudio.dll",
                  fs::copy_options::overwrite_existing);
  }
  // A missing value, or one that is not four bytes long, counts as 0, so a service that never
  // started reads as zero starts.
  static DWORD Counted(const char16_t* name) {
    const auto value = ReadValue(HKEY_LOCAL_MACHINE, u"Test\\KMX", name);
    DWORD count = 0;
    if (value.bytes.size() == sizeof count) std::memcpy(&count, value.bytes.data(), sizeof count);
    return count;
  }
  // Asks for the device name "KMX0:", made of the registered prefix and index 0. The name sits in
  // an array because GetServiceHandle takes a writable string.
  static bool Running() {
    WCHAR device[] = u"KMX0:";
    const HANDLE service = GetServiceHandle(device, nullptr, nullptr);
    if (service == INVALID_HANDLE_VALUE) return false;
    CloseHandle(service);
    return true;
  }
};

TEST_F(RunningServiceUpdate, StopsTheServiceSetsTheLibraryAsideAndRunsTheNewOne) {
  ASSERT_EQ(setup_.InstallInit(true), codeINSTALL_INIT_CONTINUE);
  // Init alone has to stop the service and move its library, because the copy that follows needs
  // the file name free.
  EXPECT_EQ(Counted(u"Deinits"), 1u);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Exists(u"\\Windows\\ZEPAudio.old.dll"));
  // Plays the package's copy between the two calls. It is the same test service again, so its
  // counters go on from the earlier ones.
  CopyServiceLibrary();
  setup_.InstallExit();
  // One start in SetUp and one by Exit. Together with the single stop above, this shows the
  // service was really restarted.
  EXPECT_EQ(Counted(u"Inits"), 2u);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Exists(u"\\Windows\\ZEPAudio.old.dll"));
}

TEST_F(RunningServiceUpdate, FailedCopyKeepsTheOldLibraryRunning) {
  ASSERT_EQ(setup_.InstallInit(true), codeINSTALL_INIT_CONTINUE);
  setup_.InstallExit();  // the copy brought no ZEPAudio.dll
  // The library was moved back, not copied, so its .old name is free again.
  EXPECT_TRUE(Exists(u"\\Windows\\ZEPAudio.dll"));
  EXPECT_FALSE(Exists(u"\\Windows\\ZEPAudio.old.dll"));
  // The second start comes from the restored library: a failed copy still ends with the service
  // running.
  EXPECT_EQ(Counted(u"Inits"), 2u);
  EXPECT_TRUE(Running());
}

}  // namespace
