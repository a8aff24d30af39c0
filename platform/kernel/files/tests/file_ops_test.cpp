/*
 * Checks moving, replacing, copying and deleting files and folders, together with temporary names,
 * free space, wide fopen and the folders of a new device. Most checks pair a call with the last
 * error it must leave, then look at the disk to see that a refused call changed nothing. Many
 * paths are spelled in another case than the stored one, because lookups must ignore case while
 * the stored spelling is kept. The fixture's folder starts without entries, which the tests that
 * list it rely on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <windows.h>

#include "kernel/files/tests/files_fixture.h"

namespace {

using FileOpsTest = ce::testing::DeviceFolderTest;

// The nested folder shows that the whole tree goes along, not just the files directly inside.
TEST_F(FileOpsTest, MoveFileMovesFolderWithContents) {
  ASSERT_TRUE(CreateDirectory(In(u"Dock_1").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectory(In(u"Dock_1\\Inner").c_str(), nullptr));
  WriteText(In(u"Dock_1\\a.item"), "item");
  WriteText(In(u"Dock_1\\Inner\\b.script"), "script");
  ASSERT_TRUE(CreateDirectory(In(u"Pinned").c_str(), nullptr));

  // Both the source and the target's parent are given in another case than they were created with.
  ASSERT_TRUE(MoveFile(In(u"dock_1").c_str(), In(u"PINNED\\Dock_1").c_str())) << GetLastError();
  EXPECT_EQ(GetFileAttributes(In(u"Dock_1").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadText(In(u"Pinned\\Dock_1\\a.item")), "item");
  EXPECT_EQ(ReadText(In(u"Pinned\\Dock_1\\Inner\\b.script")), "script");
}

TEST_F(FileOpsTest, MoveFileRefusesExistingTargetsAndMissingSources) {
  WriteText(In(u"one.txt"), "1");
  WriteText(In(u"two.txt"), "2");
  // "TWO.txt" counts as the existing "two.txt", so a difference in case is no way round the
  // refusal.
  EXPECT_FALSE(MoveFile(In(u"one.txt").c_str(), In(u"TWO.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadText(In(u"two.txt")), "2");
  EXPECT_FALSE(MoveFile(In(u"none.txt").c_str(), In(u"three.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The source exists this time; it is the target's parent that is missing, hence the path error.
  EXPECT_FALSE(MoveFile(In(u"one.txt").c_str(), In(u"nowhere\\one.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  ASSERT_TRUE(CreateDirectory(In(u"Outer").c_str(), nullptr));
  // A folder cannot be moved into itself. Just the failure is checked, not its error code.
  EXPECT_FALSE(MoveFile(In(u"Outer").c_str(), In(u"Outer\\Inside").c_str()));
}

// The target name already resolves to the source itself, and that must not count as an existing
// target.
TEST_F(FileOpsTest, MoveFileChangesOnlyTheCaseOfAName) {
  WriteText(In(u"lower.txt"), "x");
  ASSERT_TRUE(MoveFile(In(u"lower.txt").c_str(), In(u"LOWER.TXT").c_str())) << GetLastError();
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(In(u"*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // The listing shows the stored spelling, which a lookup by name could not tell apart.
  EXPECT_EQ(std::u16string(data.cFileName), u"LOWER.TXT");
  // One entry in all: no file under the old spelling, and no "." or ".." entries either.
  EXPECT_FALSE(FindNextFile(find, &data));
  FindClose(find);
}

// Replacing puts the new file in one step under the name as written on disk, with the replaced
// file's creation time; a folder, a read-only file or an open file is not replaced.
TEST_F(FileOpsTest, MoveFileExReplacesAFileWhole) {
  WriteText(In(u"Page.dat"), "old");
  const FILETIME created{0x12345678, 0x01D00000};  // 2014, long before the new file
  // This handle stays open through the first two attempts, and it shares reading but not deletion.
  HANDLE old = CreateFile(In(u"Page.dat").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          0, nullptr);
  ASSERT_NE(old, INVALID_HANDLE_VALUE);
  // An old creation time makes it possible to tell below whether it was carried over to the new
  // file.
  ASSERT_TRUE(SetFileTime(old, &created, nullptr, nullptr));
  // The source does not exist and the target is open as well, so no particular error is checked.
  EXPECT_FALSE(MoveFileEx(In(u"x").c_str(), In(u"Page.dat").c_str(), MOVEFILE_REPLACE_EXISTING));
  WriteText(In(u"new.tmp"), "new");
  EXPECT_FALSE(MoveFileEx(In(u"new.tmp").c_str(), In(u"page.DAT").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(old);
  // The target is closed by now, so the refusal comes from the missing replace flag; writing
  // through does not imply it.
  EXPECT_FALSE(MoveFileEx(In(u"new.tmp").c_str(), In(u"page.DAT").c_str(), MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

  ASSERT_TRUE(MoveFileEx(In(u"new.tmp").c_str(), In(u"page.DAT").c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) << GetLastError();
  EXPECT_EQ(ReadText(In(u"Page.dat")), "new");
  EXPECT_EQ(GetFileAttributes(In(u"new.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(In(u"*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // The name stays "Page.dat" although the call spelled it "page.DAT".
  EXPECT_EQ(std::u16string(data.cFileName), u"Page.dat");
  EXPECT_EQ(CompareFileTime(&data.ftCreationTime, &created), 0);
  EXPECT_FALSE(FindNextFile(find, &data));
  FindClose(find);

  ASSERT_TRUE(CreateDirectory(In(u"Folder").c_str(), nullptr));
  WriteText(In(u"ro.txt"), "kept");
  ASSERT_TRUE(SetFileAttributes(In(u"ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  // Neither target may be replaced: one is a folder, the other is read-only.
  for (const char16_t* target : {u"Folder", u"ro.txt"}) {
    WriteText(In(u"other.tmp"), "other");
    EXPECT_FALSE(MoveFileEx(In(u"other.tmp").c_str(), In(target).c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // That the deletion succeeds proves the refused move left its source in place.
    EXPECT_TRUE(DeleteFile(In(u"other.tmp").c_str()));
  }
  EXPECT_EQ(ReadText(In(u"ro.txt")), "kept");
  SetFileAttributes(In(u"ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(MoveFileEx(In(u"Page.dat").c_str(), In(u"x").c_str(), 0x2));  // copying is not offered
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FileOpsTest, CopyFileHonoursFailIfExists) {
  WriteText(In(u"src.txt"), "new");
  WriteText(In(u"dst.txt"), "old");
  // TRUE asks for failure when the target exists, and the old contents must survive it.
  EXPECT_FALSE(CopyFile(In(u"src.txt").c_str(), In(u"dst.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(ReadText(In(u"dst.txt")), "old");
  // Copying to "DST.txt" overwrites "dst.txt" instead of making a second file beside it.
  EXPECT_TRUE(CopyFile(In(u"src.txt").c_str(), In(u"DST.txt").c_str(), FALSE));
  EXPECT_EQ(ReadText(In(u"dst.txt")), "new");
  EXPECT_FALSE(CopyFile(In(u"absent.txt").c_str(), In(u"x.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// The steps build on each other: the folder is filled, refuses removal, is emptied, and can then
// be removed.
TEST_F(FileOpsTest, FoldersAreCreatedAndRemovedWithPlatformErrors) {
  const std::u16string sub = In(u"Sub");
  ASSERT_TRUE(CreateDirectory(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(In(u"SUB").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Missing parents are not created along the way.
  EXPECT_FALSE(CreateDirectory(In(u"a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  WriteText(sub + u"\\f.txt", "x");
  EXPECT_FALSE(RemoveDirectory(sub.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // Each call refuses the other's kind of entry with its own error: a file given to
  // RemoveDirectory is "not a directory", a folder given to DeleteFile is "access denied".
  EXPECT_FALSE(RemoveDirectory((sub + u"\\f.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  EXPECT_FALSE(DeleteFile(sub.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(DeleteFile((sub + u"\\F.TXT").c_str()));
  EXPECT_FALSE(DeleteFile((sub + u"\\f.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDirectory(In(u"sub").c_str()));
  // The root of the device can never be removed.
  EXPECT_FALSE(RemoveDirectory(u"\\"));
}

TEST_F(FileOpsTest, TempPathAndUniqueTempFiles) {
  WCHAR path[MAX_PATH] = {};
  // On success the length leaves out the terminator: "\Temp\" is 6 characters.
  EXPECT_EQ(GetTempPath(MAX_PATH, path), 6u);
  EXPECT_EQ(std::u16string(path), u"\\Temp\\");
  // Three characters are too few, so the result is the size needed with the terminator, 6 + 1.
  EXPECT_EQ(GetTempPath(3, path), 7u);

  WCHAR first[MAX_PATH] = {};
  WCHAR second[MAX_PATH] = {};
  const UINT a = GetTempFileName(folder_.c_str(), u"~abc", 0, first);
  // The first call left its file on disk, so this one must settle on another number even if it
  // starts from the same one.
  const UINT b = GetTempFileName(folder_.c_str(), u"~abc", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::u16string(first), std::u16string(second));
  // The prefix "~abc" is cut to its first three characters, and a separator is put after the
  // folder.
  EXPECT_EQ(std::u16string(first).rfind(folder_ + u"\\~ab", 0), 0u);
  EXPECT_EQ(GetFileAttributes(first), FILE_ATTRIBUTE_NORMAL);  // created, empty

  WCHAR named[MAX_PATH] = {};
  // A given number is used as it is, in four hexadecimal digits, and is also the return value.
  EXPECT_EQ(GetTempFileName(u"\\Temp", u"x", 0x1A2B, named), 0x1A2Bu);
  EXPECT_EQ(std::u16string(named), u"\\Temp\\x1A2B.tmp");
  EXPECT_EQ(GetFileAttributes(named), INVALID_FILE_ATTRIBUTES);  // not created with a number
}

TEST_F(FileOpsTest, DiskFreeSpaceOfDeviceFolder) {
  ULARGE_INTEGER total{}, total_free{};
  // The first output may be null when the caller does not need it.
  ASSERT_TRUE(GetDiskFreeSpaceEx(u"\\My Documents\\", nullptr, &total, &total_free));
  EXPECT_GT(total.QuadPart, 0u);
  // The numbers depend on the host's disk, so the test checks just how they relate.
  EXPECT_LE(total_free.QuadPart, total.QuadPart);
  EXPECT_FALSE(GetDiskFreeSpaceEx(u"\\No Such Card\\", nullptr, &total, &total_free));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileOpsTest, WideFopenReadsAndWritesDevicePaths) {
  FILE* out = _wfopen(In(u"Plugins.dat").c_str(), u"wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(std::fwrite("block", 1, 5, out), 5u);
  // Closing flushes the data, so the reader below sees all five bytes.
  std::fclose(out);

  FILE* in = _wfopen(In(u"PLUGINS.DAT").c_str(), u"rb");
  ASSERT_NE(in, nullptr);
  char buffer[8] = {};
  // Eight bytes are asked for, and the count shows that the file ends after five.
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 5u);
  EXPECT_EQ(std::memcmp(buffer, "block", 5), 0);
  std::fclose(in);

  EXPECT_EQ(_wfopen(In(u"missing.dat").c_str(), u"rb"), nullptr);
  // An unknown mode string gives null rather than a file opened in some default mode.
  EXPECT_EQ(_wfopen(In(u"x.dat").c_str(), u"q"), nullptr);
}

// Runs without the folder fixture and looks at what a device contains from the start.
TEST(DeviceSeed, NewDeviceHasTheStandardFolders) {
  for (const auto* folder : {u"\\Windows", u"\\Windows\\Start Menu", u"\\Windows\\Start Menu\\Programs",
                             u"\\Windows\\StartUp", u"\\Windows\\Desktop", u"\\Windows\\Favorites",
                             u"\\Windows\\Fonts", u"\\My Documents", u"\\My Documents\\My Pictures",
                             u"\\My Documents\\My Ringtones", u"\\Program Files", u"\\Temp",
                             u"\\Application Data"}) {
    // The message narrows each UTF-16 unit to a char, which works because these names are plain
    // ASCII.
    EXPECT_EQ(GetFileAttributes(folder), FILE_ATTRIBUTE_DIRECTORY)
        << std::string(folder, folder + std::char_traits<char16_t>::length(folder));
  }
  // A mounted storage card is a root folder marked temporary.
  EXPECT_EQ(GetFileAttributes(u"\\storage card"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY);
}

}  // namespace
