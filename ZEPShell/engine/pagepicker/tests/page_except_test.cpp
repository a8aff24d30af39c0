#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/pagepicker/page_except.h"

namespace {

using Rows = std::vector<std::pair<std::u16string, bool>>;

struct RowsCase {
  const char* what;
  StringList checked;
  StringList theme;
  Rows rows;
};

TEST(PageExceptTest, CheckedNamesComeFirstThenTheOtherPagesUnchecked) {
  const std::vector<RowsCase> cases = {
      {"nothing checked lists the theme in order", {}, {u"Desktop", u"Work", u"Play"},
       {{u"Desktop", false}, {u"Work", false}, {u"Play", false}}},
      {"a checked name stands for its page in any case", {u"Work"}, {u"Desktop", u"work"},
       {{u"Work", true}, {u"Desktop", false}}},
      {"a name of no page is kept, checked", {u"Gone", u"Desktop"}, {u"Desktop", u"Play"},
       {{u"Gone", true}, {u"Desktop", true}, {u"Play", false}}},
      {"no theme pages", {u"A"}, {}, {{u"A", true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PageExceptRows(c.checked, c.theme), c.rows) << c.what;
}

TEST(PageExceptTest, DialogStartsWithoutPagesAndReadsNoThemeWithoutAPageManager) {
  PageExcept dialog;
  EXPECT_TRUE(dialog.instruction.empty());
  EXPECT_TRUE(dialog.pages.empty());
  EXPECT_TRUE(dialog.themePages.empty());
}

}  // namespace
