/*
 * Checks VersionLine against a table of version numbers and special build texts, naming the four
 * numbers of a case that fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/about/version_line.h"

namespace {

struct VersionCase {
  int major;
  int minor;
  int third;
  int build;
  const char16_t* special;
  std::u16string line;
};

TEST(VersionLineTest, ThirdPartIsALetterAndAMissingSpecialBuildIsOneSpace) {
  // A null special text leaves two spaces at the end, the format's own and the substitute, but an
  // empty one leaves a single space.
  const VersionCase cases[] = {
      {1, 2, 3, 45, nullptr, u"Version 1.2c Build 45  "},
      {3, 0, 0, 7, nullptr, u"Version 3.0 Build 7  "},
      {1, 0, 1, 2, u"Beta 2", u"Version 1.0a Build 2 Beta 2"},
      {2, 10, 4, 300, u"", u"Version 2.10d Build 300 "},
      {0, 9, 0, 0, u"RC", u"Version 0.9 Build 0 RC"},
      {65535, 65535, 26, 65535, nullptr, u"Version 65535.65535z Build 65535  "},
  };
  for (const VersionCase& c : cases) {
    EXPECT_EQ(VersionLine(c.major, c.minor, c.third, c.build, c.special), c.line)
        << c.major << "." << c.minor << "." << c.third << "." << c.build;
  }
}

}  // namespace
