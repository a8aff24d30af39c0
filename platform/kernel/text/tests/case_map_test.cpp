/*
 * Checks the wide-character case mapping, the character classes and the comparisons that ignore
 * case. The mapping is tried on sampled pairs and then on each code unit from 0 to 0xFFFF, where
 * the characters that fail to map back must equal two fixed lists. Later tests send the same
 * strings through the runtime calls, the platform calls and ce::EqualsIgnoreCase, so a
 * disagreement between them shows up. The tests share only constant data and do not depend on
 * their order.
 */
#include "kernel/text/case_map.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <set>
#include <string>

namespace {

// Both directions must hold for an entry. A character that folds without coming back belongs in
// the one-way tests instead.
struct Pair {
  char16_t upper;
  char16_t lower;
};

// Upper and lower partners across the blocks the tables cover.
constexpr std::array kPairs = std::to_array<Pair>({
    {u'A', u'a'},     {u'Z', u'z'},     {0x00C0, 0x00E0}, {0x00C9, 0x00E9}, {0x00D6, 0x00F6},
    {0x00D8, 0x00F8}, {0x00DE, 0x00FE}, {0x0178, 0x00FF}, {0x0100, 0x0101}, {0x012E, 0x012F},
    {0x0139, 0x013A}, {0x0147, 0x0148}, {0x0152, 0x0153}, {0x0160, 0x0161}, {0x017D, 0x017E},
    {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x038F, 0x03CE}, {0x0391, 0x03B1}, {0x03A3, 0x03C3},
    {0x03AB, 0x03CB}, {0x03E2, 0x03E3}, {0x0401, 0x0451}, {0x0410, 0x0430}, {0x042F, 0x044F},
    {0x0460, 0x0461}, {0x04C1, 0x04C2}, {0x04C0, 0x04CF}, {0x04D0, 0x04D1}, {0x0531, 0x0561},
    {0x1E00, 0x1E01}, {0x1EA0, 0x1EA1}, {0xFF21, 0xFF41},
});

TEST(CaseMap, UpperAndLowerPartnersMapBothWays) {
  for (const Pair& pair : kPairs) {
    EXPECT_EQ(towlower(pair.upper), pair.lower) << std::hex << int{pair.upper};
    EXPECT_EQ(towupper(pair.lower), pair.upper) << std::hex << int{pair.lower};
    EXPECT_TRUE(iswupper(pair.upper)) << std::hex << int{pair.upper};
    EXPECT_TRUE(iswlower(pair.lower)) << std::hex << int{pair.lower};
  }
}

// The ASCII entries sit right beside the letter ranges and catch a bound that is off by one.
// 0x00D7 and 0x00F7 lie 0x20 apart among the Latin-1 letters, so a plain offset rule would wrongly
// pair them. 0xD800 is a lone surrogate and has to pass through unchanged.
TEST(CaseMap, LettersWithoutPartnersAndOtherCharactersStay) {
  for (const char16_t c :
       {u'1', u'@', u'[', u'`', u'{', char16_t{0x00D7}, char16_t{0x00F7}, char16_t{0x00DF},
        char16_t{0x0138}, char16_t{0x20AC}, char16_t{0x4E2D}, char16_t{0xD800}}) {
    EXPECT_EQ(towlower(c), c) << std::hex << int{c};
    EXPECT_EQ(towupper(c), c) << std::hex << int{c};
  }
}

// The way back leads elsewhere: 0x03C2 goes up to 0x03A3, but 0x03A3 goes down to 0x03C3, as the
// pair table says.
TEST(CaseMap, OneWayMappings) {
  EXPECT_EQ(towupper(char16_t{0x00B5}), 0x039C);  // micro sign to capital mu
  EXPECT_EQ(towupper(char16_t{0x03C2}), 0x03A3);  // final sigma
  EXPECT_EQ(towupper(char16_t{0x017F}), u'S');    // long s
  EXPECT_EQ(towupper(char16_t{0x0131}), u'I');    // dotless i
  EXPECT_EQ(towlower(char16_t{0x0130}), u'i');    // capital I with dot
}

TEST(CaseMap, TablesAreInversesExceptTheOneWayMappings) {
  // Characters whose partner maps on to another character: they fold, but do not come back.
  const std::set<char16_t> one_way_lower = {0x0130, 0x03F4};
  const std::set<char16_t> one_way_upper = {0x00B5, 0x0131, 0x017F, 0x03C2, 0x03D0, 0x03D1,
                                            0x03D5, 0x03D6, 0x03F0, 0x03F1, 0x03F5};
  std::set<char16_t> found_lower;
  std::set<char16_t> found_upper;
  // The counter is wider than char16_t on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
  // the loop would never end.
  for (char32_t code = 0; code <= 0xFFFF; ++code) {
    const auto c = static_cast<char16_t>(code);
    // A character is recorded when it changes and the opposite mapping does not restore it. 0x017F
    // goes up to "S", which goes down to "s", so it lands in found_upper.
    if (towlower(c) != c && towupper(towlower(c)) != c) found_lower.insert(c);
    if (towupper(c) != c && towlower(towupper(c)) != c) found_upper.insert(c);
  }
  // Whole sets are compared, so both a new character that does not come back and a listed one that
  // now does will fail, with the difference printed.
  EXPECT_EQ(found_lower, one_way_lower);
  EXPECT_EQ(found_upper, one_way_upper);
}

TEST(CaseMap, LatinOneComparesEqualIgnoringCase) {
  // Every Latin-1 letter against its partner, through each of the case-insensitive calls.
  for (char16_t c = 0xC0; c <= 0xDE; ++c) {
    // 0xD7 is the multiplication sign, which has no case partner although it lies inside the
    // range.
    if (c == 0xD7) continue;
    const char16_t upper[] = {u'x', c, 0};
    // In this block the partner is 0x20 higher: 0xC9 + 0x20 = 0xE9. The leading "x" and "X" run
    // the opposite way, so neither string is wholly upper or lower case.
    const char16_t lower[] = {u'X', static_cast<char16_t>(c + 0x20), 0};
    EXPECT_EQ(_wcsicmp(upper, lower), 0) << std::hex << int{c};
    EXPECT_EQ(_wcsnicmp(upper, lower, 2), 0) << std::hex << int{c};
    EXPECT_EQ(lstrcmpi(upper, lower), 0) << std::hex << int{c};
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, upper, -1, lower, -1),
              CSTR_EQUAL);
    EXPECT_NE(CompareString(LOCALE_USER_DEFAULT, 0, upper, -1, lower, -1), CSTR_EQUAL);
  }
}

// Each row gives the sign expected for a against b, and _wcsicmp is also called with the two
// swapped to prove the order is antisymmetric. The "_x" row fixes the folding direction: 0x5F is
// below "a" (0x61) but above "A" (0x41), so folding to upper case would reverse it.
TEST(CaseMap, CaseInsensitiveOrderFoldsToLowerCase) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign;
  };
  const std::array cases = {
      Case{u"apple", u"BANANA", -1},
      Case{u"Zebra", u"apple", 1},
      Case{u"United States", u"united states", 0},
      Case{u"abc", u"ABCD", -1},
      // Folding to lower case puts "_" (0x5F) before the letters.
      Case{u"_x", u"Ax", -1},
      Case{u"\u00C9t\u00E9", u"\u00E9T\u00C9", 0},
      Case{u"\u0416\u0443\u043A", u"\u0436\u0423\u041A", 0},
      Case{u"\u03A3\u039F\u03A6\u0399\u0391", u"\u03C3\u03BF\u03C6\u03B9\u03B1", 0},
  };
  // Reduces a result to its sign, so the expectations do not depend on the magnitude a comparison
  // returns.
  const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  // CompareString answers with its own codes instead of a signed number, so the expected sign is
  // translated first.
  const auto cstr = [](int s) {
    return s < 0 ? CSTR_LESS_THAN : s > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(_wcsicmp(c.a, c.b)), c.sign);
    EXPECT_EQ(sign(_wcsicmp(c.b, c.a)), -c.sign);
    EXPECT_EQ(sign(lstrcmpi(c.a, c.b)), c.sign);
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, c.a, -1, c.b, -1), cstr(c.sign));
    EXPECT_EQ(ce::EqualsIgnoreCase(c.a, c.b), c.sign == 0);
  }
}

TEST(CaseMap, StringCaseConversionInPlace) {
  // A writable array is needed because the calls convert in place. Each call starts from what the
  // previous one left, and 0x00DF survives them all because it has no single-unit capital here.
  char16_t text[] = u"Stra\u00DFe \u00C5NGSTR\u00D6M \u0416";
  EXPECT_EQ(std::u16string(_wcslwr(text)), u"stra\u00DFe \u00E5ngstr\u00F6m \u0436");
  EXPECT_EQ(std::u16string(_wcsupr(text)), u"STRA\u00DFE \u00C5NGSTR\u00D6M \u0416");
  EXPECT_EQ(std::u16string(CharLower(text)), u"stra\u00DFe \u00E5ngstr\u00F6m \u0436");

  // A character carried in the pointer's low word comes back converted the same way.
  const auto single = reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(0x00E9));
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(CharUpper(single)), 0x00C9u);

  char16_t buffer[] = u"abc";
  // The count, not the terminator, bounds the conversion: two units change, "c" stays and 2 is
  // returned.
  EXPECT_EQ(CharUpperBuff(buffer, 2), 2u);
  EXPECT_EQ(std::u16string(buffer), u"ABc");
}

// Class membership cannot be derived from the case mapping. 0x00DF counts as lower case although
// towupper leaves it alone, and 0x05D0 and 0x4E2D are letters of scripts without case.
TEST(CharacterClass, ClassesOfCommonCharacters) {
  EXPECT_TRUE(iswdigit(u'7'));
  EXPECT_FALSE(iswdigit(u'a'));
  EXPECT_TRUE(iswxdigit(u'F'));
  EXPECT_FALSE(iswxdigit(u'g'));
  for (const char16_t c : {u' ', u'\t', u'\n', u'\r', char16_t{0x00A0}, char16_t{0x3000}}) {
    EXPECT_TRUE(iswspace(c)) << int{c};
  }
  EXPECT_FALSE(iswspace(u'x'));
  for (const char16_t c : {u'a', u'Z', char16_t{0x00E9}, char16_t{0x00DF}, char16_t{0x03A9},
                           char16_t{0x0436}, char16_t{0x05D0}, char16_t{0x4E2D}}) {
    EXPECT_TRUE(iswalpha(c)) << std::hex << int{c};
    EXPECT_TRUE(iswalnum(c)) << std::hex << int{c};
  }
  for (const char16_t c :
       {u'1', u'_', u'-', char16_t{0x00D7}, char16_t{0x00F7}, char16_t{0x20AC}}) {
    EXPECT_FALSE(iswalpha(c)) << std::hex << int{c};
  }
  EXPECT_TRUE(iswalnum(u'5'));
  EXPECT_TRUE(iswlower(char16_t{0x00DF}));
  EXPECT_FALSE(iswupper(u'5'));
  EXPECT_TRUE(iswpunct(u'!'));
  EXPECT_TRUE(iswpunct(char16_t{0x00BF}));
  EXPECT_FALSE(iswpunct(u'a'));
  EXPECT_TRUE(iswcntrl(u'\x1F'));
  EXPECT_FALSE(iswcntrl(u' '));
}

}  // namespace
