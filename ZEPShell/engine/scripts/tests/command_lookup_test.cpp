/*
 * Checks both directions between command ids and display names: the name for an id and an item
 * type, and the id for a name. The expected values follow the rows of the command table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/items/item_type.h"
#include "engine/scripts/commands/command_lookup.h"

namespace {

// Gives a missing name a visible text, since a string cannot be built from a null pointer.
std::u16string NameOr(const char16_t* name) { return name ? std::u16string(name) : u"<none>"; }

// Item type -2 finds row 44 despite its filter, while -1 does not. Ids 54 and -1 lie just outside
// the table and have no name.
TEST(CommandLookup, NamesAreOfferedByTheRowsItemFilter) {
  struct Case {
    std::int32_t id;
    std::int32_t itemType;
    std::u16string name;
  };
  const Case cases[] = {
      {0, -1, u" Do nothing"},
      {1, kButton, u"ZEP - Switch to page"},
      {44, kCalendar, u"Calendar - Open tapped date in agenda"},
      {44, kCalendarText, u"<none>"},
      {44, -1, u"<none>"},
      {44, -2, u"Calendar - Open tapped date in agenda"},
      {45, kCalendarText, u"Agenda - Open tapped item in calendar"},
      {45, kButton, u"<none>"},
      {53, -1, u"System - Vibrate"},
      {54, -2, u"<none>"},
      {-1, -2, u"<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOr(ScriptCommandName(c.id, c.itemType)), c.name) << c.id << " for " << c.itemType;
}

// An unknown name also gives 0, so "Do nothing" without its leading blank lands there too.
TEST(CommandLookup, DisplayNamesFindTheirIdsIgnoringCase) {
  EXPECT_EQ(FindScriptCommand(u"zep - switch to page"), 1);
  EXPECT_EQ(FindScriptCommand(u"SYSTEM - VIBRATE"), 53);
  EXPECT_EQ(FindScriptCommand(u" Do nothing"), 0);
  EXPECT_EQ(FindScriptCommand(u"Do nothing"), 0);
  EXPECT_EQ(FindScriptCommand(u"Launch a program"), 15);
  EXPECT_EQ(FindScriptCommand(u"Launch a program "), 0);
  // Every name leads back to its own row.
  for (std::int32_t id = 0; id < 54; ++id) EXPECT_EQ(FindScriptCommand(ScriptCommandName(id, -2)), id) << id;
}

}  // namespace
