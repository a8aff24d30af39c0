#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/text/variables/text_expansion.h"
#include "info/text/variables/text_variable_table.h"

namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Values that name their row and repeat their parameter, so that each case shows what was
// matched and what was taken as the parameter.
std::u16string Fake(int row, std::u16string_view parameter) {
  switch (row) {
    case 0: return u"3:45 PM";                                  // %T12%
    case 12: return u"Ann %Owner% %T12%";                       // %Owner%: holds keys
    case 15: return u"free[" + std::u16string(parameter) + u"]";  // %Free:
    case 22: return u"gmt[" + std::u16string(parameter) + u"]";   // %GMT12:
    case 33: return u"50%";                                     // %TrackTitle%: holds a "%"
    default: return u"<" + std::u16string(VariableKey(row)) + u">";
  }
}

struct ExpansionCase {
  const char16_t* text;
  const char16_t* expected;
};

class Expansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesTheShownText) {
  EXPECT_EQ(Narrow(ExpandTextVariables(GetParam().text, Fake)), Narrow(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Expansion,
    ::testing::Values(
        ExpansionCase{u"plain words, 100% sure", u"plain words, 100% sure"},
        ExpansionCase{u"", u""},
        ExpansionCase{u"a\\nb\\n", u"a\nb\n"},
        ExpansionCase{u"%T12% and %T12%", u"3:45 PM and 3:45 PM"},
        ExpansionCase{u"%t12% %T12", u"%t12% %T12"},
        ExpansionCase{u"[%Free:\\Storage Card%]", u"[free[\\Storage Card]]"},
        ExpansionCase{u"%Free:\\Storage Card", u"free[\\Storage Card]"},
        ExpansionCase{u"%Free:%", u"free[]"},
        ExpansionCase{u"%GMT12:5:30% / %GMT12:-1%", u"gmt[5:30] / gmt[-1]"},
        ExpansionCase{u"%Free:A% %Free:B%", u"free[A] free[B]"},
        // A value holding keys is not expanded again, and the text around it still is.
        ExpansionCase{u"%Owner%", u"Ann %Owner% %T12%"},
        ExpansionCase{u"%Owner% %Owner% %T12%", u"Ann %Owner% %T12% Ann %Owner% %T12% 3:45 PM"},
        // A parameter runs to the first "%", typed or inserted by a row earlier in the table.
        ExpansionCase{u"%Free:x %TrackTitle% y", u"free[x ]TrackTitle% y"},
        ExpansionCase{u"%Free:x %Owner% y", u"free[x Ann ]Owner% %T12% y"},
        // Keys that begin alike are told apart by their closing "%".
        ExpansionCase{u"%NetworkDesc%%NetworkDescNoNet%%Tsk%%TskNo%",
                      u"<%NetworkDesc%><%NetworkDescNoNet%><%Tsk%><%TskNo%>"}));

TEST(TextVariableTable, EndsWithTheNullRowAndEveryKeyIsAToken) {
  int rows = 0;
  while (TextVariableTable[rows].token) ++rows;
  EXPECT_EQ(rows, kTextVariableCount);
  EXPECT_EQ(TextVariableTable[rows].description, nullptr);
  for (int row = 0; row < kTextVariableCount; ++row) {
    const std::u16string_view token = TextVariableTable[row].token;
    ASSERT_GE(token.size(), 3u) << row;
    EXPECT_EQ(token.front(), u'%') << row;
    EXPECT_EQ(token.back(), u'%') << row;
    const std::u16string_view key = VariableKey(row);
    if (VariableTakesParameter(row)) {
      EXPECT_EQ(token.substr(token.rfind(u'|') + 1), u"%") << row;
      EXPECT_NE(key.back(), u'%') << row;
    } else {
      EXPECT_EQ(key, token) << row;
    }
  }
}

}  // namespace
