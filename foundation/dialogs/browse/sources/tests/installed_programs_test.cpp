/*
 * Fills the device's Start Menu with shortcuts, hidden entries and symbolic links, then checks
 * which files the collector returns and in what order. The files are made through the device's own
 * paths, while the links are made on the host, in the directory that backs the same menu.
 */
#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/dialogs/browse/sources/installed_programs.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "testing/temp_device.h"

namespace {

void Touch(const std::u16string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

TEST(InstalledPrograms, WholeStartMenuByDisplayNameWithoutHiddenEntriesOrLinks) {
  const std::u16string menu = GetSpecialFolder(nullptr, CSIDL_STARTMENU);
  ASSERT_FALSE(menu.empty());
  CreateFolderPath(menu + u"Programs\\Games");
  CreateFolderPath(menu + u"Programs\\Secret");
  CreateFolderPath(menu + u"Settings");
  Touch(menu + u"Settings\\Clock.lnk");
  Touch(menu + u"Programs\\zebra.lnk");
  Touch(menu + u"Programs\\Games\\Solitaire.lnk");
  Touch(menu + u"Calendar.lnk");
  Touch(menu + u"Programs\\Secret\\Hidden Folder Program.lnk");
  Touch(menu + u"Programs\\Hidden File.lnk");
  // Only the folder is hidden, not the shortcut in it, so that shortcut is missing from the result
  // just because its folder is not entered.
  ASSERT_TRUE(SetFileAttributes((menu + u"Programs\\Secret").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));
  ASSERT_TRUE(SetFileAttributes((menu + u"Programs\\Hidden File.lnk").c_str(), FILE_ATTRIBUTE_HIDDEN));

  // Links out of the device, and one back to the Start Menu itself, lead nowhere.
  const auto outside = ce::testing::TestDevicePath() / "outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "Escaped.lnk") << "x";
  const auto hostMenu = ce::testing::TestDevicePath() / "fs" / "Windows" / "Start Menu" / "Programs";
  // Proves that the host path really is the menu filled above; otherwise the links would land
  // elsewhere and test nothing.
  ASSERT_TRUE(std::filesystem::exists(hostMenu));
  std::filesystem::create_directory_symlink(outside, hostMenu / "Outside");
  // Following this link would lead from "Games" back to "Programs" and list the same shortcuts
  // again.
  std::filesystem::create_directory_symlink(hostMenu, hostMenu / "Games" / "Loop");
  std::filesystem::create_symlink(outside / "Escaped.lnk", hostMenu / "Escaped.lnk");

  std::vector<std::u16string> names;
  std::vector<std::u16string> paths;
  for (const InstalledProgram& program : CollectInstalledPrograms()) {
    names.push_back(program.name);
    paths.push_back(program.path);
    EXPECT_FALSE(program.attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  // Display names lack the ".lnk" that the paths keep, and the order ignores folders: "Clock" from
  // "Settings" stands between files of other folders.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Calendar", u"Clock", u"Solitaire", u"zebra"}));
  EXPECT_EQ(paths, (std::vector<std::u16string>{menu + u"Calendar.lnk", menu + u"Settings\\Clock.lnk",
                                                 menu + u"Programs\\Games\\Solitaire.lnk",
                                                 menu + u"Programs\\zebra.lnk"}));
}

}  // namespace
