#include <gtest/gtest.h>

#include <string>

#include "foundation/text/string_helpers.h"

namespace {

struct TrimCase {
  std::u16string text;
  std::u16string set;
  bool left;
  bool right;
  std::u16string expected;
};

TEST(TrimStringTest, TrimsEachEndBySetThenSpaces) {
  const TrimCase cases[] = {
      {u"  abc\t", u" \t", true, true, u"abc"},
      // Only the tab is in the set: the leading spaces go in the second step.
      {u"  abc\t", u"\t", true, true, u"abc"},
      // Every character is in the set: the set step erases nothing and there are no spaces.
      {u"\t\t", u"\t", true, true, u"\t\t"},
      // Every character is in the set: only the spaces around the tab go.
      {u" \t ", u" \t", true, true, u"\t"},
      {u"xxabcxx", u"x", true, false, u"abcxx"},
      {u"xxabcxx", u"x", false, true, u"xxabc"},
      {u"  abc  ", u"", true, true, u"abc"},
      {u"", u" ", true, true, u""},
      {u"    ", u"x", true, true, u""},
  };
  for (const TrimCase& c : cases) {
    std::u16string text = c.text;
    TrimString(text, c.set, c.left, c.right);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(FormatTextTest, FormatsWithThePlatformFormatter) {
  std::u16string out = u"old";
  FormatText(out, u"%s-%d", u"a", 5);
  EXPECT_EQ(out, u"a-5");
  FormatText(out, u"%04x|%c|%5s", 0xAB, u'z', u"ab");
  EXPECT_EQ(out, u"00ab|z|   ab");
}

TEST(FormatTextTest, CutsOutputAt1023Characters) {
  const std::u16string long_text(3000, u'q');
  std::u16string out;
  FormatText(out, u"%s", long_text.c_str());
  EXPECT_EQ(out, std::u16string(1023, u'q'));
}

}  // namespace
