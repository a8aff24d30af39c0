/*
 * Runs ParseDecimal over a table of texts that covers blanks, signs, missing digits, leading zeros
 * and both ends of the int32 range.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/decimal_text.h"

namespace {

TEST(ParseDecimalTest, ReadsTheLeadingNumberAndClampsToInt32) {
  const struct {
    std::u16string text;
    std::int32_t value;
  } cases[] = {
      {u"42", 42},
      {u"\t -8 weeks", -8},
      {u"+0", 0},
      {u"- 5", 0},  // the sign must touch the digits
      {u"x12", 0},
      {u"2147483647", 2147483647},
      {u"2147483648", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"-99999999999999999999", -2147483647 - 1},
      {u"0000000000000000000000012", 12},
  };
  for (const auto& c : cases) {
    // Narrowing each unit to char is enough for the failure message, as the texts are ASCII.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(ParseDecimal(c.text), c.value);
  }
}

}  // namespace
