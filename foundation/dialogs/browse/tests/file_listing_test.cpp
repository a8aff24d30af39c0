/*
 * Checks how filter text becomes named types, how a folder's contents are listed, and what a
 * folder's parent and title are. The listing test builds its own folder tree with CreateFolderPath
 * and Touch, hides two entries, and then compares ListFolder's whole result, so the order counts
 * as well as the entries. The filter and folder name tests pass in text alone and set up no files.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/dialogs/browse/file_listing.h"
#include "foundation/files/file_system.h"

namespace {

void Touch(const std::u16string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

TEST(FileListing, FilterGivesNamedTypes) {
  const std::vector<FileType> types = ParseFilter(u"Images|*.bmp;*.jpg|All Files|*.*");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].name, u"Images");
  EXPECT_EQ(types[0].patterns, u"*.bmp;*.jpg");
  EXPECT_EQ(types[1].name, u"All Files");
  EXPECT_EQ(types[1].patterns, u"*.*");
  EXPECT_TRUE(ParseFilter(u"").empty());
  EXPECT_EQ(ParseFilter(u"Favorites|*.url").size(), 1u);
  // A name with no bar and patterns after it gives no type at all.
  EXPECT_EQ(ParseFilter(u"Lonely name").size(), 0u);
}

TEST(FileListing, SubfoldersFirstThenFilesOfEveryPatternByPath) {
  CreateFolderPath(u"\\Listing\\Tools");
  CreateFolderPath(u"\\Listing\\apps");
  CreateFolderPath(u"\\Listing\\Secret");
  SetFileAttributes(u"\\Listing\\Secret", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
  Touch(u"\\Listing\\zip.exe");
  Touch(u"\\Listing\\Calc.lnk");
  Touch(u"\\Listing\\beta.EXE");
  Touch(u"\\Listing\\notes.txt");
  Touch(u"\\Listing\\ghost.lnk");
  SetFileAttributes(u"\\Listing\\ghost.lnk", FILE_ATTRIBUTE_HIDDEN);

  std::vector<std::u16string> paths;
  for (const ListedFile& file : ListFolder(u"\\Listing", u"*.exe;*.lnk")) paths.push_back(file.path);
  // The order ignores case: by code value "Tools" would come before "apps". The hidden folder is
  // left out but the hidden file is listed, and notes.txt matches neither pattern.
  EXPECT_EQ(paths, (std::vector<std::u16string>{u"\\Listing\\apps", u"\\Listing\\Tools", u"\\Listing\\beta.EXE",
                                                 u"\\Listing\\Calc.lnk", u"\\Listing\\ghost.lnk",
                                                 u"\\Listing\\zip.exe"}));

  // A file that two patterns match is listed for each.
  paths.clear();
  // A trailing backslash on the folder must not be doubled in the paths, and beta.EXE from the
  // second pattern still sorts before zip.exe from the first.
  for (const ListedFile& file : ListFolder(u"\\Listing\\", u"z*;*.exe")) paths.push_back(file.path);
  EXPECT_EQ(paths, (std::vector<std::u16string>{u"\\Listing\\apps", u"\\Listing\\Tools", u"\\Listing\\beta.EXE",
                                                 u"\\Listing\\zip.exe", u"\\Listing\\zip.exe"}));
  EXPECT_TRUE(ListFolder(u"\\No Such Folder", u"*.*").empty());
}

TEST(FileListing, UpAndTitleOfFolders) {
  // The root is its own parent, and a registry root also goes up to "\".
  const struct {
    const char16_t* folder;
    const char16_t* up;
    const char16_t* title;
  } cases[] = {
      {u"\\", u"\\", u"My Device"},
      {u"\\Windows", u"\\", u"Windows"},
      {u"\\Windows\\Fonts", u"\\Windows", u"Fonts"},
      {u"HKEY_CURRENT_USER", u"\\", u"HKEY_CURRENT_USER"},
      {u"HKEY_LOCAL_MACHINE\\System", u"HKEY_LOCAL_MACHINE", u"System"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpFolder(c.folder), c.up);
    EXPECT_EQ(FolderTitle(c.folder), c.title);
  }
}

}  // namespace
