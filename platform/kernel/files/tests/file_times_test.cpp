/*
 * Checks that a file's creation time is kept by the device itself and outlives what the host does
 * to its own times. The tests stamp a file with an old, known time, rename, rewrite or copy it,
 * and read the time back through a search or a handle. An old stamp matters because a time lost
 * along the way would show up as a recent one. The last test covers a file the device never
 * created, which has just the host's times.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <windows.h>

#include "kernel/device/device_root.h"
#include "kernel/files/tests/files_fixture.h"

namespace {

using ce::testing::Ticks;
using FileTimesTest = ce::testing::DeviceFolderTest;

// Searching for an exact path yields that one entry. When it is missing the test is marked failed
// and a zero time is returned; ASSERT cannot be used in a function that returns a value.
FILETIME CreationOf(const std::u16string& path) {
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(path.c_str(), &data);
  EXPECT_NE(find, INVALID_HANDLE_VALUE) << GetLastError();
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
  return data.ftCreationTime;
}

// A failing ASSERT leaves just this helper, so the calling test goes on to its own checks.
void SetCreation(const std::u16string& path, ULONGLONG ticks) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // FILETIME holds the 64-bit count in two halves, the lower one first.
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  ASSERT_TRUE(SetFileTime(file, &time, nullptr, nullptr));
  CloseHandle(file);
}

// 1 January 2001, long before any file this test makes.
constexpr ULONGLONG kOldTicks = 126227808000000000ull;

TEST_F(FileTimesTest, CreationTimeSurvivesRenameAndWrites) {
  const std::u16string path = In(u"page.txt");
  WriteText(path, "first");
  SetCreation(path, kOldTicks);
  ASSERT_TRUE(MoveFile(path.c_str(), In(u"renamed.txt").c_str()));
  EXPECT_EQ(Ticks(CreationOf(In(u"renamed.txt"))), kOldTicks);

  // Rewriting the file (CREATE_ALWAYS over it) keeps its creation time too.
  WriteText(In(u"renamed.txt"), "second");
  EXPECT_EQ(Ticks(CreationOf(In(u"renamed.txt"))), kOldTicks);
}

// A copy is a new file: it takes over the contents but not the creation time, and the source keeps
// its own.
TEST_F(FileTimesTest, CopyGetsItsOwnNewerCreationTime) {
  const std::u16string source = In(u"source.txt");
  WriteText(source, "content");
  SetCreation(source, kOldTicks);
  ASSERT_TRUE(CopyFile(source.c_str(), In(u"copy.txt").c_str(), TRUE));
  EXPECT_GT(Ticks(CreationOf(In(u"copy.txt"))), kOldTicks);
  EXPECT_EQ(Ticks(CreationOf(source)), kOldTicks);
  EXPECT_EQ(ReadText(In(u"copy.txt")), "content");
}

TEST_F(FileTimesTest, FolderCreationTimeSurvivesMove) {
  const std::u16string folder = In(u"Page_1");
  ASSERT_TRUE(CreateDirectory(folder.c_str(), nullptr));
  const ULONGLONG created = Ticks(CreationOf(folder));
  // Without this check, two lookups that both gave zero would pass as equal below.
  ASSERT_NE(created, 0u);
  WriteText(folder + u"\\a.item", "x");  // changes the folder's host times, not its creation
  ASSERT_TRUE(MoveFile(folder.c_str(), In(u"Page_2").c_str()));
  EXPECT_EQ(Ticks(CreationOf(In(u"Page_2"))), created);
}

TEST_F(FileTimesTest, GetAndSetFileTimeThroughHandle) {
  const std::u16string path = In(u"times.bin");
  WriteText(path, "x");
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The extra 12345670 ticks are 1.234567 seconds, so the part below a second must be kept as
  // well.
  const ULONGLONG write_ticks = kOldTicks + 12345670;  // whole 100-ns ticks survive the host
  const FILETIME write{static_cast<DWORD>(write_ticks), static_cast<DWORD>(write_ticks >> 32)};
  const FILETIME created{static_cast<DWORD>(kOldTicks), static_cast<DWORD>(kOldTicks >> 32)};
  // The null in the middle leaves the access time alone.
  ASSERT_TRUE(SetFileTime(file, &created, nullptr, &write));
  FILETIME got_created{}, got_write{};
  ASSERT_TRUE(GetFileTime(file, &got_created, nullptr, &got_write));
  EXPECT_EQ(Ticks(got_created), kOldTicks);
  EXPECT_EQ(Ticks(got_write), write_ticks);
  CloseHandle(file);
}

TEST_F(FileTimesTest, FileMadeOutsideTheDeviceFallsBackToHostTimes) {
  // The leading backslash is dropped because a POSIX host would take it as part of the file name.
  const auto host = ce::DeviceFsRoot() / std::filesystem::path(folder_.substr(1)) / "outside.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the search.
  std::ofstream(host) << "x";
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(In(u"outside.txt").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  // The host's birth time (or its write time): the moment the file was written, give or take.
  EXPECT_NE(Ticks(data.ftCreationTime), 0u);
  // Either time may be the later one, so the subtraction is done on signed values.
  const auto difference = static_cast<long long>(Ticks(data.ftCreationTime)) -
                          static_cast<long long>(Ticks(data.ftLastWriteTime));
  // Ten million ticks of 100 ns are one second.
  EXPECT_LT(std::llabs(difference), 10'000'000LL);
}

}  // namespace
