/*
 * Checks two text helpers through tables of input and expected result, and that a number left
 * empty after its quotes are stripped is refused by the dialler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/launch/applet_location.h"
#include "foundation/launch/phone_call.h"

namespace {

struct QuoteCase {
  std::u16string stored;
  std::u16string dialled;
};

TEST(PhoneCallTest, QuotesGoAsAPairLeadingFirst) {
  // At most one quote comes off each end, and either end may lack one. Quotes further in stay:
  // "55"01" inside an outer pair becomes 55"01.
  const std::vector<QuoteCase> cases = {
      {u"5550101", u"5550101"},     {u"\"5550101\"", u"5550101"}, {u"\"5550101", u"5550101"},
      {u"5550101\"", u"5550101"},   {u"\"", u""},                 {u"\"\"", u""},
      {u"", u""},                   {u"\"55\"01\"", u"55\"01"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripNumberQuotes(c.stored), c.dialled);
}

TEST(PhoneCallTest, NothingToDialIsNotDialled) {
  EXPECT_FALSE(DialNumber(u"\""));
  EXPECT_FALSE(DialNumber(u""));
}

struct AppletCase {
  std::u16string target;
  bool trusted;
};

TEST(AppletLocationTest, OnlyLibrariesDirectlyInTheWindowsFolderCount) {
  // The path is judged after "." and ".." are resolved, ignoring case and a trailing ",2".
  // Relative paths, subfolders and paths climbing above the root are refused.
  const std::vector<AppletCase> cases = {
      {u"\\Windows\\cplmain.cpl,2", true},
      {u"\\windows\\CPLMAIN.CPL", true},
      {u"\\Windows\\.\\cplmain.cpl,1", true},
      {u"\\Themes\\..\\Windows\\cplmain.cpl", true},
      {u"\\Windows\\..\\Themes\\evil.cpl", false},
      {u"\\Themes\\Mine\\evil.cpl,0", false},
      {u"\\Windows\\Sub\\evil.cpl", false},
      {u"Windows\\cplmain.cpl", false},
      {u"\\..\\Windows\\cplmain.cpl", false},
      {u"\\Windows", false},
      {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWindowsFolderApplet(c.target), c.trusted) << std::string(c.target.begin(), c.target.end());
}

}  // namespace
