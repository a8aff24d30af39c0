/*
 * Checks the folder search calls through the device API, and the wildcard matcher behind them
 * directly. The search tests fill their own folder, then compare the names found, the fields of
 * the find record and the error codes. GetLastError is read straight after the call it belongs to,
 * since a later call may replace the code. The matcher test needs no folder and runs from a table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <windows.h>

#include "kernel/device/device_root.h"
#include "kernel/files/tests/files_fixture.h"
#include "kernel/files/wildcard.h"

namespace {

using FindFileTest = ce::testing::DeviceFolderTest;

// Collects the names in the order the search gives them. A search that cannot start returns an
// empty list, so a test that cares about the reason calls FindFirstFile itself.
std::vector<std::u16string> List(const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(data.cFileName);
  } while (FindNextFile(find, &data));
  // Shows that the loop ended because the entries ran out, not on some other error. It has to come
  // before FindClose, which may set a code of its own.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  return names;
}

// Case is folded upwards for the order: '_' (0x5F) sorts after 'Z' (0x5A) but before 'a' (0x61),
// so "_under" comes last. "Bravo.txt" precedes "bravo2.txt" because '.' (0x2E) is below '2'
// (0x32).
TEST_F(FindFileTest, ListsInCaseInsensitiveNameOrderEveryTime) {
  // Created out of order, in mixed case, so neither creation order nor byte order would do.
  for (const auto* name : {u"delta.txt", u"Bravo.txt", u"alpha.txt", u"Charlie", u"_under",
                           u"bravo2.txt", u"Zulu.TXT", u"echo"}) {
    WriteText(In(name), "x");
  }
  ASSERT_TRUE(CreateDirectory(In(u"Folder").c_str(), nullptr));
  const std::vector<std::u16string> expected = {u"alpha.txt", u"Bravo.txt", u"bravo2.txt",
                                                u"Charlie",   u"delta.txt", u"echo",
                                                u"Folder",    u"Zulu.TXT",  u"_under"};
  for (int round = 0; round < 3; ++round) EXPECT_EQ(List(In(u"*")), expected);
}

TEST_F(FindFileTest, ReportsEntryRecord) {
  WriteText(In(u"Sized.bin"), "12345");
  ASSERT_TRUE(CreateDirectory(In(u"Sub").c_str(), nullptr));
  WIN32_FIND_DATA data{};
  // A value the search must overwrite; without it, a field left untouched could pass for a
  // reported zero.
  data.dwOID = 99;
  HANDLE find = FindFirstFile(In(u"*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(data.cFileName), u"Sized.bin");
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.dwOID, 0u);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  // Made just now: within a minute of the write time the host gave it.
  const auto created = static_cast<long long>(ce::testing::Ticks(data.ftCreationTime));
  const auto written = static_cast<long long>(ce::testing::Ticks(data.ftLastWriteTime));
  // 600'000'000 units of 100 ns are 60 seconds. The times are made signed first, so the difference
  // may fall on either side of zero.
  EXPECT_LT(std::llabs(created - written), 600'000'000LL);
  ASSERT_TRUE(FindNextFile(find, &data));
  EXPECT_EQ(std::u16string(data.cFileName), u"Sub");
  // Compared for equality rather than by bit, so a folder must carry no further attribute.
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(FindNextFile(find, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  // The first close ends the handle's life, so the second must fail instead of succeeding quietly.
  EXPECT_FALSE(FindClose(find));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FindFileTest, PatternsSelectEntriesWithoutDotEntries) {
  for (const auto* name : {u"a.item", u"b.ITEM", u"c.script", u"noext", u"x.item.bak"}) {
    WriteText(In(name), "x");
  }
  EXPECT_EQ(List(In(u"*.item")), (std::vector<std::u16string>{u"a.item", u"b.ITEM"}));
  // Five is the number of files written: "noext" counts although it has no dot, and "." and ".."
  // would make it seven.
  EXPECT_EQ(List(In(u"*.*")).size(), 5u);
  // "noext" drops out here, since after the one character for '?' the pattern wants a dot and
  // finds 'o'.
  EXPECT_EQ(List(In(u"?.*")),
            (std::vector<std::u16string>{u"a.item", u"b.ITEM", u"c.script", u"x.item.bak"}));
  EXPECT_EQ(List(In(u"NOEXT")), (std::vector<std::u16string>{u"noext"}));
  // Without a wildcard the search finds the folder itself, not its contents. The expected name is
  // the path less its leading backslash.
  EXPECT_EQ(List(folder_), (std::vector<std::u16string>{folder_.substr(1)}));
}

// An existing folder with no match gives ERROR_FILE_NOT_FOUND. A folder part that is missing at
// any depth, or is really a file, gives ERROR_PATH_NOT_FOUND.
TEST_F(FindFileTest, FailuresUseThePlatformErrors) {
  WIN32_FIND_DATA data{};
  EXPECT_EQ(FindFirstFile(In(u"*.none").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFile(In(u"missing\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirstFile(In(u"missing\\deeper\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  WriteText(In(u"plain"), "x");
  EXPECT_EQ(FindFirstFile(In(u"plain\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FindFileTest, SymbolicLinksAreNotListed) {
  WriteText(In(u"real.txt"), "x");
  // The link is made on the host side, so the device path is turned into a host path by dropping
  // its leading backslash and joining the rest to the device's file root.
  const auto host = ce::DeviceFsRoot() / std::filesystem::path(folder_.substr(1)).string();
  std::filesystem::create_symlink("/etc/hostname", host / "link.txt");
  EXPECT_EQ(List(In(u"*")), (std::vector<std::u16string>{u"real.txt"}));
  // Asked for by name, the link is refused with ERROR_ACCESS_DENIED rather than reported as
  // missing, although the listing leaves it out.
  EXPECT_EQ(GetFileAttributes(In(u"link.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE file = CreateFile(In(u"link.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

struct WildcardCase {
  std::u16string_view pattern;
  std::u16string_view name;
  bool matches;
};

TEST(Wildcard, MatchesAsTheDeviceDoes) {
  // In "a*b*c" against "aXXbYYbZZc" the second star first tries an empty run, then grows past
  // "YYbZZ" until 'c' fits. "*.*" takes "noext" because a leftover ".*" is accepted at the end of
  // the name, while the lone "." left over from "page_*." is not.
  const WildcardCase cases[] = {
      {u"*", u"anything.txt", true},
      {u"*", u"noext", true},
      {u"*.*", u"noext", true},
      {u"*.*", u"a.b.c", true},
      {u"*.txt", u"readme.TXT", true},
      {u"*.txt", u"readme.txt.bak", false},
      {u"*.txt", u"txt", false},
      {u"a?c", u"abc", true},
      {u"a?c", u"ac", false},
      {u"a?c", u"abbc", false},
      {u"*b*", u"abc", true},
      {u"*b*", u"acd", false},
      {u"Page_*", u"page_Desktop", true},
      {u"page_*.", u"page_1", false},
      {u"x.*", u"x", true},
      {u"x.*", u"xy", false},
      {u"*.item", u".item", true},
      {u"a*b*c", u"aXXbYYbZZc", true},
      {u"a*b*c", u"aXXbYYbZZ", false},
      {u"ÄRGER*", u"ärger.txt", true},
      {u"", u"x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ce::MatchesWildcard(c.pattern, c.name), c.matches)
        << std::string(c.pattern.begin(), c.pattern.end()) << " vs "
        << std::string(c.name.begin(), c.name.end());
  }
}

}  // namespace
