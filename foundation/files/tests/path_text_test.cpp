/*
 * Checks the path helpers on text alone; no files are made for them. Most tests run a table of
 * inputs and expected results through one helper, and the last one checks accepted and refused
 * applet names one by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/path_text.h"

namespace {

struct PathCase {
  std::u16string path;
  std::u16string expected;
};

// An empty path stays empty, so it does not turn into the root "\".
TEST(PathTextTest, AddBackslash) {
  for (const PathCase& c : {PathCase{u"", u""}, PathCase{u"\\Temp", u"\\Temp\\"}, PathCase{u"\\Temp\\", u"\\Temp\\"},
                            PathCase{u"\\", u"\\"}})
    EXPECT_EQ(AddBackslash(c.path), c.expected) << std::string(c.path.begin(), c.path.end());
}

TEST(PathTextTest, StripTrailingBackslashTakesOneOnly) {
  for (const PathCase& c : {PathCase{u"\\", u""}, PathCase{u"\\a\\", u"\\a"}, PathCase{u"\\a\\\\", u"\\a\\"},
                            PathCase{u"\\a", u"\\a"}, PathCase{u"", u""}})
    EXPECT_EQ(StripTrailingBackslash(c.path), c.expected);
}

// A trailing backslash counts as the last separator: "\a\b\" gives "\a\b", not "\a". A file in the
// root and a bare name both give an empty parent.
TEST(PathTextTest, GetParentFolder) {
  for (const PathCase& c : {PathCase{u"\\file.txt", u""}, PathCase{u"file.txt", u""}, PathCase{u"\\a\\b\\", u"\\a\\b"},
                            PathCase{u"\\a\\b\\c.txt", u"\\a\\b"}, PathCase{u"a\\b", u"a"}})
    EXPECT_EQ(GetParentFolder(c.path), c.expected);
}

TEST(PathTextTest, GetFileName) {
  for (const PathCase& c : {PathCase{u"\\a\\b.txt", u"b.txt"}, PathCase{u"b.txt", u"b.txt"}, PathCase{u"\\a\\", u""},
                            PathCase{u"", u""}})
    EXPECT_EQ(GetFileName(c.path), c.expected);
}

// The text after the last dot counts even when a backslash follows it: "\a.b\c" gives "b\c". A dot
// at the very start or end gives nothing.
TEST(PathTextTest, GetFileExtensionIsLowerCaseAndIgnoresFolders) {
  for (const PathCase& c : {PathCase{u"\\Pics\\Sun.PNG", u"png"}, PathCase{u".hidden", u""}, PathCase{u"\\a.b\\c", u"b\\c"},
                            PathCase{u"\\noext", u""}, PathCase{u"x.tar.GZ", u"gz"}, PathCase{u"end.", u""}})
    EXPECT_EQ(GetFileExtension(c.path), c.expected);
}

// The letters need only follow a dot, so "x.CPLfile" passes, and in "\a.b\c.Cpl" the first dot's
// miss does not end the search. Without a dot, "cpl" fails.
TEST(PathTextTest, ControlPanelAppletAtAnyDot) {
  EXPECT_TRUE(IsControlPanelApplet(u"\\windows\\cplmain.cpl,2"));
  EXPECT_TRUE(IsControlPanelApplet(u"x.CPLfile"));
  EXPECT_TRUE(IsControlPanelApplet(u"\\a.b\\c.Cpl"));
  EXPECT_TRUE(IsControlPanelApplet(u".cpl"));
  EXPECT_FALSE(IsControlPanelApplet(u"\\windows\\cpl.exe"));
  EXPECT_FALSE(IsControlPanelApplet(u"\\windows\\x.cp"));
  EXPECT_FALSE(IsControlPanelApplet(u"cpl"));
  EXPECT_FALSE(IsControlPanelApplet(u""));
}

}  // namespace
