/*
 * Replaces files in a real folder and reads back both the content and the list of names, so
 * damaged data and stray temporary files both show. One test runs the replace in child processes
 * killed before each step in turn and sweeps up after each kill; another checks which files the
 * sweep must spare. Setup empties \Replace first, so a test does not see what an earlier one left.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/replacing_file.h"
#include "foundation/images/file_bytes.h"
#include "kill_at_each_step.h"

namespace {

using foundation::ReplaceFileContents;
using foundation::ReplacingFile;

const std::u16string kFolder = u"\\Replace";
const std::u16string kTarget = kFolder + u"\\Page_Desktop.dat";

// A file that cannot be read gives "<missing>", which no test writes, so it cannot be mistaken for
// an empty file or for real content.
std::string Content(const std::u16string& path) {
  const auto bytes = ReadFileBytes(path.c_str(), 64u << 20);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// A set makes the comparison independent of the order in which the system lists the names.
std::set<std::u16string> Names(const std::u16string& folder) {
  std::set<std::u16string> names;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + u"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFile(find, &found));
  FindClose(find);
  return names;
}

class ReplacingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteFilesMatching(kFolder + u"\\*.*");
    CreateFolderPath(kFolder);
  }
};

TEST_F(ReplacingFileTest, NewContentTakesTheNameAsItIsOnDiskAndNothingElseStays) {
  ASSERT_TRUE(ReplaceFileContents(kTarget, std::string_view("old")));
  // The same name in other letter case must hit the existing file; a second file would show in the
  // list of names.
  ASSERT_TRUE(ReplaceFileContents(kFolder + u"\\PAGE_DESKTOP.DAT", std::string_view("new content")));
  EXPECT_EQ(Content(kTarget), "new content");
  EXPECT_EQ(Names(kFolder), std::set<std::u16string>{u"Page_Desktop.dat"});
}

TEST_F(ReplacingFileTest, FolderOrReadOnlyFileInTheWayIsLeftAndTheWriteFails) {
  CreateFolderPath(kFolder + u"\\taken.dat");
  EXPECT_FALSE(ReplaceFileContents(kFolder + u"\\taken.dat", std::string_view("x")));
  ASSERT_TRUE(ReplaceFileContents(kTarget, std::string_view("kept")));
  ASSERT_TRUE(SetFileAttributes(kTarget.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(ReplaceFileContents(kTarget, std::string_view("lost")));
  // The mark is taken off again so that it does not outlast the test.
  SetFileAttributes(kTarget.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Content(kTarget), "kept");
  EXPECT_EQ(Names(kFolder), (std::set<std::u16string>{u"Page_Desktop.dat", u"taken.dat"}));
}

// A kill before any call of the replace leaves the old file or the new one whole, and what the
// killed writer left behind is cleared by the next start's sweep.
TEST_F(ReplacingFileTest, EveryKillLeavesTheOldOrTheNewFileAndLeftoversAreSwept) {
  const std::string old_content(1000, 'o');
  // This is 2,621,440 bytes. The size decides the number of writes, and so the count of kills
  // expected below.
  const std::string new_content((5u << 20) / 2, 'n');  // three writes
  bool saw_old = false;
  const int kills = foundation::testing::KillAtEachStep(
      [&] { ASSERT_TRUE(ReplaceFileContents(kTarget, old_content)); },
      [&] { ReplaceFileContents(kTarget, new_content); },
      [&](bool finished) {
        const std::string now = Content(kTarget);
        // The content is compared whole, so a cut-off, mixed or missing file matches neither
        // string.
        ASSERT_TRUE(now == old_content || now == new_content) << "a file of " << now.size() << " bytes";
        if (finished) {
          EXPECT_EQ(now, new_content);
          return;
        }
        // Shows that at least one kill came before the move; otherwise the test could pass on new
        // content alone.
        saw_old = saw_old || now == old_content;
        // The child has been waited for by now, so its process no longer runs and its temporary
        // file counts as left behind. Starting at the root, the sweep has to find \Replace by
        // itself.
        foundation::RemoveReplaceLeftovers(u"\\", true);
        EXPECT_EQ(Names(kFolder), std::set<std::u16string>{u"Page_Desktop.dat"});
      });
  // Create, three writes, flush, close, move.
  EXPECT_EQ(kills, 7);
  EXPECT_TRUE(saw_old);
}

TEST_F(ReplacingFileTest, SweepLeavesRunningWritersAndOtherNames) {
  // Keeps a temporary file open during the sweep, with this running process as its writer.
  ReplacingFile writing(kTarget);
  ASSERT_TRUE(writing.is_open());
  // Near misses: the first has no process id, the second lacks the prefix, and the third has
  // letters that are not hexadecimal digits.
  for (const auto* name : {u"~rp.tmp", u"a.tmp", u"~rpzzzzzzzz_0000.tmp"}) {
    ASSERT_TRUE(ReplaceFileContents(kFolder + u"\\" + name, std::string_view("data")));
  }
  // A writer that is gone: process id 0x7ffffffe runs nowhere.
  ASSERT_TRUE(ReplaceFileContents(kFolder + u"\\~rp7ffffffe_0001.tmp", std::string_view("half")));
  const auto before = Names(kFolder);
  // The open temporary file, the three near misses and the file of the writer that is gone; the
  // target itself does not exist until the commit.
  ASSERT_EQ(before.size(), 5u);
  foundation::RemoveReplaceLeftovers(kFolder, false);
  auto expected = before;
  expected.erase(u"~rp7ffffffe_0001.tmp");
  EXPECT_EQ(Names(kFolder), expected);
  ASSERT_TRUE(writing.Write(std::as_bytes(std::span("x", 1))));
  EXPECT_TRUE(writing.Commit());
  EXPECT_EQ(Content(kTarget), "x");
}

}  // namespace
