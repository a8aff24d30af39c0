/*
 * Runs the file and folder helpers against the real file system. The fixture lays out a few small
 * files and folders below the root before each of its tests, which then call a helper and look at
 * what is left on disk. Teardown empties only \Test, so \windows and \My outlive a test and setup
 * has to cope with finding them there. The temporary-file test at the end stands outside the
 * fixture and deletes its own files.
 */
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"

namespace {

// CREATE_ALWAYS empties a file that is already there, so setup can run again over old files. A
// failed ASSERT_NE marks the test as failed but returns from this helper only; the caller carries
// on.
void MakeFile(const std::u16string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

// True for files and folders alike, so a deletion can be checked without relying on the helpers
// under test.
bool Exists(const std::u16string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDirectory(u"\\Test", nullptr);
    CreateDirectory(u"\\windows", nullptr);
    MakeFile(u"\\windows\\foo.dll");
    // The path cut at the comma in "\My, Files\a.exe" lands on this folder.
    CreateDirectory(u"\\My", nullptr);
    MakeFile(u"\\Test\\plain.txt");
    MakeFile(u"\\Test\\pipe");
  }
  void TearDown() override { DeleteFilesMatching(u"\\Test\\*.*"); }
};

TEST_F(FileSystemTest, FileExistsIgnoresIconIndexAndPipeSuffixes) {
  EXPECT_TRUE(FileExists(u"\\windows\\foo.dll"));
  EXPECT_TRUE(FileExists(u"\\windows\\foo.dll,3"));
  EXPECT_TRUE(FileExists(u"\\Test\\pipe|more data"));
  // Both suffixes at once still come down to "\Test\pipe", the file made in setup.
  EXPECT_TRUE(FileExists(u"\\Test\\pipe|x,2"));
  EXPECT_FALSE(FileExists(u"\\windows\\missing.dll,3"));
  EXPECT_FALSE(FileExists(u""));
}

TEST_F(FileSystemTest, FileExistsCutsAtACommaInsideAFolderName) {
  CreateDirectory(u"\\My, Files", nullptr);
  MakeFile(u"\\My, Files\\a.exe");
  // The comma cuts: "\My" is tested, and it is a folder.
  EXPECT_FALSE(FileExists(u"\\My, Files\\a.exe"));
  // The same cut now meets a file: "\Test\My, Files\a.exe" is tested as "\Test\My", although no
  // folder "\Test\My, Files" was made.
  MakeFile(u"\\Test\\My");
  EXPECT_TRUE(FileExists(u"\\Test\\My, Files\\a.exe"));
  // RemoveDirectory takes only an empty folder, so the file inside has to go first.
  DeleteFilesMatching(u"\\My, Files\\*.*");
  RemoveDirectory(u"\\My, Files");
}

TEST_F(FileSystemTest, FoldersAreNotFilesAndFilesAreNotFolders) {
  EXPECT_FALSE(FileExists(u"\\Test"));
  EXPECT_FALSE(FileExistsW(u"\\Test"));
  EXPECT_TRUE(FileExistsW(u"\\Test\\plain.txt,1"));
  EXPECT_FALSE(FileExistsW(nullptr));
  EXPECT_TRUE(DirectoryExists(u"\\Test"));
  EXPECT_TRUE(DirectoryExists(u"\\"));
  EXPECT_FALSE(DirectoryExists(u"\\Test\\plain.txt"));
  EXPECT_FALSE(DirectoryExists(u""));
  EXPECT_FALSE(DirectoryExists(u"\\Nowhere"));
}

TEST_F(FileSystemTest, CreateFolderPathMakesEveryMissingLevel) {
  CreateFolderPath(u"\\Test\\a\\b\\c");
  EXPECT_TRUE(DirectoryExists(u"\\Test\\a\\b\\c"));
  CreateFolderPath(u"\\Test\\a\\b\\c");  // already there: nothing to do
  CreateFolderPath(u"");
  // A file in the way leaves the folder unmade, without a report.
  CreateFolderPath(u"\\Test\\plain.txt\\sub");
  EXPECT_FALSE(DirectoryExists(u"\\Test\\plain.txt\\sub"));
}

TEST_F(FileSystemTest, DeleteFilesMatchingEmptiesAPageFolderWithItsDocks) {
  CreateFolderPath(u"\\Test\\Page_1\\Dock_1");
  MakeFile(u"\\Test\\Page_1\\page.dat");
  MakeFile(u"\\Test\\Page_1\\0.item");
  MakeFile(u"\\Test\\Page_1\\Dock_1\\0.item");
  MakeFile(u"\\Test\\Page_1\\Dock_1\\1.script");
  // The mask matches the subfolder Dock_1 as well, so that is emptied and removed along with the
  // files.
  DeleteFilesMatching(u"\\Test\\Page_1\\*.*");
  EXPECT_TRUE(DirectoryExists(u"\\Test\\Page_1"));  // the caller removes the folder itself
  EXPECT_FALSE(Exists(u"\\Test\\Page_1\\page.dat"));
  EXPECT_FALSE(Exists(u"\\Test\\Page_1\\0.item"));
  EXPECT_FALSE(Exists(u"\\Test\\Page_1\\Dock_1"));
}

TEST_F(FileSystemTest, DeleteFilesMatchingTakesOnlyTheMask) {
  // The subfolder's own name fits the mask, so it is entered too; only its .item file may go.
  CreateFolderPath(u"\\Test\\Page\\Sub.item");
  MakeFile(u"\\Test\\Page\\1.item");
  MakeFile(u"\\Test\\Page\\1.script");
  MakeFile(u"\\Test\\Page\\Sub.item\\2.item");
  MakeFile(u"\\Test\\Page\\Sub.item\\2.script");
  DeleteFilesMatching(u"\\Test\\Page\\*.item");
  EXPECT_FALSE(Exists(u"\\Test\\Page\\1.item"));
  EXPECT_TRUE(Exists(u"\\Test\\Page\\1.script"));
  // The matching folder is emptied of its items; a folder that is not empty then stays.
  EXPECT_FALSE(Exists(u"\\Test\\Page\\Sub.item\\2.item"));
  EXPECT_TRUE(Exists(u"\\Test\\Page\\Sub.item\\2.script"));
}

TEST_F(FileSystemTest, DeleteFilesMatchingRefusesTheDevicesRoot) {
  // These patterns have no folder part or one that comes down to the root, as "\Test\..\*.*" goes
  // one level down and back up. A file in \windows and one in \Test must survive each of them.
  for (const char16_t* pattern : {u"\\*.*", u"*.*", u"\\\\*.*", u"\\.\\*.*", u"\\Test\\..\\*.*", u"/*.*",
                                  u"\\Test/../*.*", u"\\..\\..\\*.*"}) {
    DeleteFilesMatching(pattern);
    EXPECT_TRUE(Exists(u"\\windows\\foo.dll")) << std::string(pattern, pattern + wcslen(pattern));
    EXPECT_TRUE(Exists(u"\\Test\\plain.txt"));
  }
  // A real folder below the root still works, also when reached through "..".
  DeleteFilesMatching(u"\\My\\..\\Test\\*.txt");
  EXPECT_FALSE(Exists(u"\\Test\\plain.txt"));
}

TEST(FoldersTest, TempFolderEndsWithBackslashAndTempFilesAreMadeInIt) {
  const std::u16string folder = GetTempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), u'\\');
  EXPECT_EQ(folder.back(), u'\\');
  EXPECT_TRUE(DirectoryExists(folder));
  const std::u16string first = MakeTempFileName();
  const std::u16string second = MakeTempFileName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  // The piece compared is one character longer than the folder, so it covers the folder and the
  // leading "~" of the name.
  EXPECT_EQ(first.substr(0, folder.size() + 1), folder + u"~");
  EXPECT_TRUE(FileExists(first));
  DeleteFile(first.c_str());
  DeleteFile(second.c_str());
}

}  // namespace
