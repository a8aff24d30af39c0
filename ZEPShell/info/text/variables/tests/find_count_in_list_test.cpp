#include <gtest/gtest.h>

#include "info/text/variables/find_count_in_list.h"

namespace {

struct ListCase {
  const char16_t* name;
  const char16_t* text;
  int expected;
};

class FindCount : public ::testing::TestWithParam<ListCase> {};

TEST_P(FindCount, GivesTheAccountsFirstNonZeroCount) {
  EXPECT_EQ(FindCountInList(GetParam().name, GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCount,
    ::testing::Values(ListCase{u"Work", u"Work (0)\nWork (2)", 2},
                      ListCase{u"work", u"Home (5)\n\nWORK (3)\n", 3},
                      ListCase{u"Work", u"Work (x)\nHome (4)", 0},
                      ListCase{u"Gmail (old)", u"Gmail (old) (7)", 7},
                      ListCase{u"", u"(4)", 4},
                      ListCase{u"Work", u"(4)", 0},
                      ListCase{u"Work", u"Work 4", 0},
                      ListCase{u"Work", u"", 0},
                      ListCase{u"Work", u"Work (99999999999)", 2147483647}));

}  // namespace
