/*
 * Checks that a display command survives the trip from item to text and back, and that malformed
 * lines are refused. The first test compares the formatted text with a literal before parsing it,
 * so matching errors in formatter and parser cannot hide each other. The second feeds the parser
 * alone.
 */
#include "pim/model/display_command.h"

#include <gtest/gtest.h>

#include "testing/ole_date.h"
#include "windows.h"

namespace {

using ce::pim::DisplayCommand;
using ce::pim::FormatDisplayCommand;
using ce::pim::ItemKind;
using ce::pim::ParseDisplayCommand;
using ce::pim::PimItem;
using ce::testing::OleDate;

TEST(DisplayCommandTest, WhatIsFormattedReadsBack) {
  PimItem appointment;
  appointment.start = OleDate(2026, 12, 17, 15, 30, 45);
  appointment.end = OleDate(2026, 12, 17, 16, 30, 45);
  PimItem task;
  task.kind = ItemKind::kTask;
  task.task_start = OleDate(2026, 12, 17);
  PimItem stored = task;
  // A nonzero oid makes the line the oid alone: the start copied from the task is left out and
  // reads back as no date.
  stored.oid = 0xC0000012;
  const struct {
    const PimItem* item;
    std::u16string line;
    DisplayCommand command;
  } cases[] = {
      {&appointment, u"new 2026-12-17T15:30:45 2026-12-17T16:30:45", {0, appointment.start, appointment.end}},
      {&task, u"new 2026-12-17T00:00:00 none", {0, task.task_start, std::nullopt}},
      {&stored, u"0xC0000012", {0xC0000012, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    const std::u16string line = FormatDisplayCommand(*c.item);
    EXPECT_EQ(line, c.line);
    const auto parsed = ParseDisplayCommand(line);
    // Must stop the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->oid, c.command.oid);
    ASSERT_EQ(parsed->first.has_value(), c.command.first.has_value());
    ASSERT_EQ(parsed->second.has_value(), c.command.second.has_value());
    if (parsed->first) {
      // The text carries whole seconds, so the double may differ in its last bits; 1e-9 of a day
      // is about 0.09 milliseconds.
      EXPECT_NEAR(*parsed->first, *c.command.first, 1e-9);
    }
    if (parsed->second) {
      EXPECT_NEAR(*parsed->second, *c.command.second, 1e-9);
    }
  }
  // Blanks around the number and decimal digits are read as well: 1073741829 is 0x40000005.
  EXPECT_EQ(ParseDisplayCommand(u"  1073741829 ")->oid, 0x40000005u);
}

// Among the refused lines are an oid of 0, one wider than 32 bits, two oids together, month 13 and
// a time without seconds.
TEST(DisplayCommandTest, LinesOfNeitherFormAreRefused) {
  for (const char16_t* line : {u"", u"banana", u"0x", u"0", u"-5", u"0x1FFFFFFFF", u"0x40000005 0x40000006",
                               u"new", u"new none", u"new 2026-13-01T00:00:00 none", u"new 2026-12-17T15:00 none",
                               u"new none none none", u"old none none", u"new 2026-12-17T15:00:00x none"}) {
    EXPECT_FALSE(ParseDisplayCommand(line)) << std::string(line, line + std::char_traits<char16_t>::length(line));
  }
}

}  // namespace
