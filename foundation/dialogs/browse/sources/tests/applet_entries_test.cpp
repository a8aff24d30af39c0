/*
 * Runs the applet source against real libraries copied into the test device's Windows folder. The
 * suite's setup installs them once, together with a setting shortcut, and the tests then build the
 * list and check its names and paths, the messages the libraries received and the icon indexes.
 * One recording library is installed under three file names, so differences in how its copies are
 * treated come from the name alone.
 */
#include <gtest/gtest.h>

#include <commctrl.h>
#include <cpl.h>
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/dialogs/browse/sources/applet_entries.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "testing/temp_device.h"

namespace {

// The part of an entry that does not depend on the image list, comparable as a whole.
struct Shown {
  std::u16string name;
  std::u16string path;
  bool operator==(const Shown&) const = default;
};

// Copies a built library from the host into the device's file system; an older copy is replaced,
// so a repeated run starts alike.
void Install(const char* source, const char* name) {
  const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
  std::filesystem::create_directories(windows);
  std::filesystem::copy_file(source, windows / name, std::filesystem::copy_options::overwrite_existing);
}

void Touch(const std::u16string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

class AppletEntriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Install(CPLMAIN_APPLETS, "cplmain.cpl");
    Install(BTHPANEL_APPLETS, "bthpanel.cpl");
    Install(TEST_APPLET, "recorder.cpl");
    Install(TEST_APPLET, "credpswd.cpl");
    Install(TEST_APPLET, "GPSSettings.cpl");
    Touch(u"\\Windows\\credstartup.exe");
    // An empty file cannot be loaded as a library, so it must add no entry; the expected list
    // below has none for it.
    Touch(u"\\Windows\\broken.cpl");
    const std::u16string settings = GetSpecialFolder(nullptr, CSIDL_STARTMENU) + u"Settings";
    CreateFolderPath(settings);
    Touch(settings + u"\\Clock.lnk");
  }

  static std::vector<Shown> Shows(const std::vector<AppletEntry>& entries) {
    std::vector<Shown> shown;
    for (const AppletEntry& entry : entries) shown.push_back({entry.name, entry.path});
    return shown;
  }
};

// The two "Zeta" entries compare equal, so their order is the one in which the folder search found
// the libraries.
TEST_F(AppletEntriesTest, EveryNamedAppletAndSettingSortedByName) {
  const std::u16string settings = GetSpecialFolder(nullptr, CSIDL_STARTMENU) + u"Settings";
  const std::vector<Shown> expected{
      {u"Backlight", u"\\Windows\\cplmain.cpl,0"},
      {u"Bluetooth", u"\\Windows\\bthpanel.cpl,0"},
      {u"Clock", settings + u"\\Clock.lnk"},
      {u"HP Protect Tools", u"\\windows\\credpswd.cpl"},
      {u"Power", u"\\Windows\\cplmain.cpl,1"},
      {u"Sounds & Notifications", u"\\Windows\\cplmain.cpl,2"},
      // The recording library's applets 1 and 2 refuse their inquiry, 3 has no name.
      {u"Zeta", u"\\Windows\\GPSSettings.cpl,0"},
      {u"Zeta", u"\\Windows\\recorder.cpl,0"},
  };
  // Without an image list the icons are all -1, which this comparison leaves out.
  EXPECT_EQ(Shows(BuildAppletEntries(nullptr)), expected);
}

TEST_F(AppletEntriesTest, ExceptedLibraryIsAskedWithoutInitAndExitAndCredentialsNotAtAll) {
  const auto recorded = [](HMODULE module) {
    const auto count = reinterpret_cast<int (*)()>(GetProcAddress(module, u"RecordedMessageCount"));
    const auto message = reinterpret_cast<UINT (*)(int)>(GetProcAddress(module, u"RecordedMessage"));
    std::vector<UINT> messages;
    // A library without these exports gives an empty record instead of a call through null.
    for (int i = 0; count && message && i < count(); ++i) messages.push_back(message(i));
    return messages;
  };
  // These handles keep both modules loaded after the builder is done with them, so their records
  // can still be read.
  HMODULE gps = LoadLibrary(u"\\Windows\\GPSSettings.cpl");
  HMODULE credentials = LoadLibrary(u"\\Windows\\credpswd.cpl");
  ASSERT_NE(gps, nullptr);
  ASSERT_NE(credentials, nullptr);
  // Clears what loading or an earlier test may have recorded.
  reinterpret_cast<void (*)()>(GetProcAddress(gps, u"ForgetMessages"))();
  reinterpret_cast<void (*)()>(GetProcAddress(credentials, u"ForgetMessages"))();
  BuildAppletEntries(nullptr);
  // One count and four inquiries, for indexes 0 to 3, with no CPL_INIT before and no CPL_EXIT
  // after.
  EXPECT_EQ(recorded(gps), (std::vector<UINT>{CPL_GETCOUNT, CPL_NEWINQUIRE, CPL_NEWINQUIRE, CPL_NEWINQUIRE,
                                              CPL_NEWINQUIRE}));
  EXPECT_EQ(recorded(credentials), (std::vector<UINT>{CPL_INIT, CPL_EXIT}));
  FreeLibrary(gps);
  FreeLibrary(credentials);
}

TEST_F(AppletEntriesTest, EveryEntryGetsItsOwnIconInTheList) {
  const int size = GetSystemMetrics(SM_CXICON);
  HIMAGELIST images = ImageList_Create(size, size, ILC_MASK, 0, 4);
  ASSERT_NE(images, nullptr);
  const std::vector<AppletEntry> entries = BuildAppletEntries(images);
  ASSERT_EQ(ImageList_GetImageCount(images), static_cast<int>(entries.size()));
  std::vector<int> icons;
  for (const AppletEntry& entry : entries) icons.push_back(entry.icon);
  std::sort(icons.begin(), icons.end());
  // Sorted indexes must read 0, 1, 2 and so on: a shared image would repeat a number, and a failed
  // one would put -1 first.
  for (int i = 0; i < static_cast<int>(icons.size()); ++i) EXPECT_EQ(icons[static_cast<std::size_t>(i)], i);
  ImageList_Destroy(images);
}

}  // namespace
