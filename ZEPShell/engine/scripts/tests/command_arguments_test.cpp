/*
 * Pins how the text arguments of script commands become numbers, names, paths and delays,
 * malformed input included. Most tests run a table of inputs through one parser and use Narrow to
 * name the input that failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scripts/commands/command_arguments.h"
#include "foundation/text/decimal_text.h"

namespace {

// Cuts each UTF-16 unit down to a char, which is enough for the ASCII inputs used here.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit. "- 5" gives 0 because a blank parts the sign from the digit. Values beyond 32 bits stop
// at the nearest limit instead of wrapping.
TEST(CommandArguments, NumbersReadAsTheRuntimeReadsThem) {
  const std::pair<std::u16string_view, std::int32_t> cases[] = {
      {u"42", 42},   {u"  \t42abc", 42}, {u"-7", -7},          {u"+9", 9},
      {u"abc", 0},   {u"", 0},           {u"- 5", 0},          {u"16777215", 16777215},
      {u"99999999999", 2147483647},      {u"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseDecimal(text), value) << Narrow(text);
}

TEST(CommandArguments, AnimationNumbersNameTheirTransitionsAndOthersSlideLeft) {
  // Indexed by the number written in the script: 0 gives transition 1, 2 gives 0 and 6 gives 3.
  const std::int32_t expected[] = {1, 2, 0, 5, 6, 4, 3, 7, 8};
  for (std::int32_t number = 0; number < 9; ++number) {
    EXPECT_EQ(TransitionOfAnimationNumber(number), expected[number]) << number;
  }
  // Numbers outside 0 to 8 get transition 1, the same as number 0.
  for (const std::int32_t outside : {-1, 9, 100, -2147483647 - 1}) EXPECT_EQ(TransitionOfAnimationNumber(outside), 1);
}

// The number after the comma goes through the mapping tested above, so "Home,5" gives 4. "Home,x"
// gives 1, the transition of number 0, and so does "a,b,3", where the text behind the first comma
// is "b,3".
TEST(CommandArguments, PageArgumentSplitsAtTheFirstComma) {
  struct Case {
    std::u16string_view argument;
    std::u16string name;
    std::int32_t transition;
  };
  const Case cases[] = {
      {u"Home", u"Home", 1},     {u"Home,2", u"Home", 0},  {u"Home,5", u"Home", 4},
      {u"Home,12", u"Home", 1},  {u"Home,-3", u"Home", 1}, {u"Home,x", u"Home", 1},
      {u"a,b,3", u"a", 1},       {u",6", u"", 3},
  };
  for (const Case& c : cases) {
    const PageSwitch parsed = ParsePageArgument(c.argument);
    EXPECT_EQ(parsed.name, c.name) << Narrow(c.argument);
    EXPECT_EQ(parsed.transition, c.transition) << Narrow(c.argument);
  }
}

// The current page is found without regard to letter case, so "b" moves on to "C". A page that is
// not in the list stays the target itself. With "A|A|B" the first "A" counts as the position, so
// going back from it wraps to "B".
TEST(CommandArguments, PageListsWrapAndIgnoreEmptyNames) {
  struct Case {
    std::u16string_view list;
    std::u16string current;
    bool forward;
    std::u16string target;
  };
  const Case cases[] = {
      {u"A|B|C", u"C", true, u"A"},   {u"A|B|C", u"A", false, u"C"}, {u"A|B|C", u"b", true, u"C"},
      {u"A|B|C", u"D", true, u"D"},   {u"A|B|C", u"D", false, u"D"}, {u"C", u"C", true, u"C"},
      {u"|A||B|", u"A", true, u"B"},  {u"|A||B|", u"A", false, u"B"}, {u"", u"A", true, u"A"},
      {u"A|A|B", u"A", false, u"B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NeighbourInPageList(c.list, c.current, c.forward), c.target)
        << Narrow(c.list) << " from " << Narrow(c.current) << (c.forward ? " next" : " prev");
  }
}

// Only the first digit of the effect counts: "Bar,12,5" gives effect 1 and speed 5. Without a
// speed the default is 2 at 96 dpi and doubles to 4 at 192.
TEST(CommandArguments, DockArgumentTakesOneEffectDigitAndAScaledDefaultSpeed) {
  struct Case {
    std::u16string_view argument;
    int dpi;
    std::u16string name;
    std::int32_t effect;
    std::int32_t speed;
  };
  const Case cases[] = {
      {u"Bar,6,30", 96, u"Bar", 6, 30}, {u"Bar,1", 96, u"Bar", 1, 2},  {u"Bar,1", 192, u"Bar", 1, 4},
      {u"Bar,12,5", 96, u"Bar", 1, 5},  {u"Bar", 192, u"Bar", 0, 4},   {u"Bar,", 96, u"Bar", 0, 2},
      {u"Bar,x,7", 96, u"Bar", 0, 7},
  };
  for (const Case& c : cases) {
    const DockSwitch parsed = ParseDockArgument(c.argument, c.dpi);
    EXPECT_EQ(parsed.name, c.name) << Narrow(c.argument);
    EXPECT_EQ(parsed.effect, c.effect) << Narrow(c.argument);
    EXPECT_EQ(parsed.speed, c.speed) << Narrow(c.argument) << " at " << c.dpi;
  }
  // The speed is looked for within the first 100 characters after the comma only.
  const std::u16string far = u"Bar,3" + std::u16string(100, u' ') + u",9";
  // The second comma stands behind the "3" and 100 blanks, 101 characters in all, so the 9 is not
  // found and the default of 2 holds.
  EXPECT_EQ(ParseDockArgument(far, 96).speed, 2);
}

// Later commas stay in the image name, as in "Photo,Big". The row with percent signs shows that
// names pass through as plain text and not as a format.
TEST(CommandArguments, GridImageNamesSplitAtTheFirstCommaOrBothAreTheWholeArgument) {
  const struct {
    std::u16string_view argument;
    std::u16string_view grid;
    std::u16string_view image;
  } cases[] = {
      {u"Contacts,Photo", u"Contacts", u"Photo"},
      {u"Contacts", u"Contacts", u"Contacts"},
      {u"Contacts,Photo,Big", u"Contacts", u"Photo,Big"},
      {u"Contacts,", u"Contacts", u""},
      {u",Photo", u"", u"Photo"},
      {u"", u"", u""},
      {u"%s%n,%d", u"%s%n", u"%d"},
  };
  for (const auto& c : cases) {
    const GridImageNames names = ParseGridImageArgument(c.argument);
    EXPECT_EQ(names.grid, c.grid) << Narrow(c.argument);
    EXPECT_EQ(names.image, c.image) << Narrow(c.argument);
  }
}

// The backslash is part of the prefix, so "[Path2]" alone stays as it is. The theme folder ends in
// a backslash of its own, which keeps the joined path at one.
TEST(CommandArguments, OnlyTheExactThemePrefixStandsForTheThemeFolder) {
  const std::u16string theme = u"\\Themes\\Mine\\";
  EXPECT_EQ(ExpandSoundPath(u"[Path2]\\ding.wav", theme), u"\\Themes\\Mine\\ding.wav");
  EXPECT_EQ(ExpandSoundPath(u"[path2]\\ding.wav", theme), u"[path2]\\ding.wav");
  EXPECT_EQ(ExpandSoundPath(u"\\Windows\\ding.wav", theme), u"\\Windows\\ding.wav");
  EXPECT_EQ(ExpandSoundPath(u"[Path2]", theme), u"[Path2]");
}

// Negative numbers and text that is no number give 0. A number too large for 32 bits still ends at
// 10000.
TEST(CommandArguments, DelaysStayWithinTenSeconds) {
  const std::pair<std::u16string_view, DWORD> cases[] = {
      {u"250", 250}, {u"0", 0}, {u"-5", 0}, {u"x", 0}, {u"10000", 10000}, {u"10001", 10000}, {u"99999999999", 10000},
  };
  for (const auto& [text, ms] : cases) EXPECT_EQ(DelayMilliseconds(text), ms) << Narrow(text);
}

}  // namespace
