/*
 * Checks how PluginRows joins the hostable items with a page's names and colours.
 */
#include <gtest/gtest.h>

#include "items/plugins/plugins_dlg.h"

namespace {

TEST(PluginRowsTest, ChecksThePagesPluginsInListOrderWithTheirColoursAndDropsTheUnlisted) {
  const StringList hostable = {u"Agenda", u"Clock", u"Weather"};
  // "Gone" has no row, so its colour 0x00FF00 goes nowhere, and Agenda takes the third colour, -1,
  // because pairing goes by index.
  const auto rows = PluginRows(hostable, {u"Weather", u"Gone", u"Agenda", u"clock"}, {0xFF, 0x00FF00, -1, 0x123456});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, u"Agenda");
  EXPECT_TRUE(rows[0].checked);
  EXPECT_EQ(rows[0].colour, -1);
  // The match is exact: "clock" is not "Clock".
  EXPECT_FALSE(rows[1].checked);
  EXPECT_EQ(rows[1].colour, -1);
  EXPECT_TRUE(rows[2].checked);
  EXPECT_EQ(rows[2].colour, 0xFF);
}

// With no colours at all, the pairing loop never runs.
TEST(PluginRowsTest, ANameWithoutAColourStaysUnchecked) {
  const auto rows = PluginRows({u"Clock"}, {u"Clock"}, {});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].checked);
}

}  // namespace
