/*
 * Checks DeleteFolderTree on real folders of the test device, looking at both its answer and what
 * is left on disk. MakeTree builds the same nested tree before each call, so no case depends on
 * what an earlier one deleted. A refusal has to return false and also leave the deepest file in
 * place.
 */
#include "setup/folder_tree.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "kernel/text/convert.h"

namespace {

constexpr char16_t kInstall[] = u"\\Program Files\\Tree Test";

// A failed ASSERT leaves only this helper; the calling test goes on.
void MakeFile(const std::u16string& path) {
  // CREATE_ALWAYS replaces a file left by an earlier round, so the tree can be built over an
  // existing one.
  const HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "x", 1, &written, nullptr);
  CloseHandle(file);
}

bool Exists(const std::u16string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An installation folder with "Data" holding files and nested folders, and a file beside it.
void MakeTree() {
  const std::u16string base = kInstall;
  // CreateDirectory makes one level at a time, so parents come before children here and in the
  // next list. Its failure on a folder that already exists is ignored.
  for (const char16_t* folder : {u"\\Program Files", kInstall}) CreateDirectory(folder, nullptr);
  for (const char16_t* folder : {u"\\Data", u"\\Data\\Deep", u"\\Data\\Deep\\Deeper", u"\\Data\\Other"}) {
    CreateDirectory((base + folder).c_str(), nullptr);
  }
  for (const char16_t* file : {u"\\Data\\a.txt", u"\\Data\\b.bin", u"\\Data\\Deep\\c.txt",
                               u"\\Data\\Deep\\Deeper\\d.txt", u"\\Data\\Other\\e.txt", u"\\keep.txt"}) {
    MakeFile(base + file);
  }
}

TEST(DeleteFolderTreeTest, RemovesNestedFoldersAndLeavesTheRest) {
  MakeTree();
  EXPECT_TRUE(DeleteFolderTree(std::u16string(kInstall) + u"\\Data", {kInstall}));
  EXPECT_FALSE(Exists(std::u16string(kInstall) + u"\\Data"));
  EXPECT_TRUE(Exists(std::u16string(kInstall) + u"\\keep.txt"));
}

struct RefusedCase {
  const char16_t* folder;
  const char16_t* root;
};

TEST(DeleteFolderTreeTest, RefusesFoldersOutsideItsRoots) {
  // Each row breaks one rule. The fourth starts with the root's own text but its two ".." steps
  // lead up to the device's root, and "\Program Files\Tree" matches "\Program Files\Tree Test" as
  // text without being its parent folder.
  const RefusedCase cases[] = {
      {u"", kInstall},                                     // empty
      {u"\\", kInstall},                                   // the device's root
      {kInstall, kInstall},                                // the root itself
      {u"\\Program Files\\Tree Test\\..\\..", kInstall},   // climbs out
      {u"\\Program Files\\Tree Test\\Data", u""},          // a root the shell could not name
      {u"\\Program Files\\Tree Test\\Data", u"\\"},        // the device's root as a root
      {u"\\Program Files\\Tree Test\\Data", u"\\Program Files\\Tree"},  // only a name prefix
      {u"\\Program Files\\Tree Test\\Data", u"\\Windows"},
  };
  for (const auto& refused : cases) {
    // Built again for each row, so a folder wrongly deleted in one case cannot fail the next.
    MakeTree();
    EXPECT_FALSE(DeleteFolderTree(refused.folder, {refused.root})) << ce::WideToUtf8(refused.folder);
    EXPECT_TRUE(Exists(std::u16string(kInstall) + u"\\Data\\Deep\\Deeper\\d.txt"));
  }
}

TEST(DeleteFolderTreeTest, RootsCompareWithoutLetterCase) {
  MakeTree();
  // Differs from the stored name in letter case and also ends in a backslash; neither may stop the
  // deletion.
  EXPECT_TRUE(DeleteFolderTree(u"\\PROGRAM FILES\\tree test\\data\\", {kInstall}));
  EXPECT_FALSE(Exists(std::u16string(kInstall) + u"\\Data"));
}

}  // namespace
