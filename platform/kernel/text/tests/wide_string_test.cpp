/*
 * Checks the wide string and number functions of the runtime together with the platform's lstr,
 * Char and CompareString calls. Expected positions are written as offsets from the start of the
 * text, so the end pointers of searches and number readers are checked exactly. Buffers are filled
 * with "#" where padding or a missing write matters. Number tests fix the results at 32-bit
 * limits, whatever the width of the host's long. errno and the last error persist between calls
 * and are cleared before the checks that could read an old value.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(WideString, LengthCopyAndConcatenate) {
  EXPECT_EQ(wcslen(u""), 0u);
  EXPECT_EQ(wcslen(u"abc"), 3u);
  EXPECT_EQ(wcsnlen(u"abcdef", 4), 4u);

  std::array<char16_t, 16> buffer;
  buffer.fill(u'#');
  EXPECT_EQ(wcscpy(buffer.data(), u"ab"), buffer.data());
  wcscat(buffer.data(), u"cd");
  EXPECT_EQ(std::u16string(buffer.data()), u"abcd");
  wcsncat(buffer.data(), u"efgh", 2);
  EXPECT_EQ(std::u16string(buffer.data()), u"abcdef");

  buffer.fill(u'#');
  wcsncpy(buffer.data(), u"xy", 5);
  // wcsncpy pads the rest of its count with zeros, so indices 2 to 4 are zero and index 5 keeps
  // its "#". The explicit lengths let the strings hold those zeros.
  EXPECT_EQ(std::u16string(buffer.data(), 6), std::u16string(u"xy\0\0\0#", 6));
  // The source is longer than the count, so no terminator is written. The zero expected at index 3
  // is left over from the padding of the previous call.
  wcsncpy(buffer.data(), u"longer", 3);
  EXPECT_EQ(std::u16string(buffer.data(), 4), std::u16string(u"lon\0", 4));
}

TEST(WideString, CompareAndSearch) {
  EXPECT_EQ(wcscmp(u"abc", u"abc"), 0);
  EXPECT_LT(wcscmp(u"abc", u"abd"), 0);
  EXPECT_GT(wcscmp(u"abc", u"ab"), 0);
  // Units above 0x7FFF still compare as unsigned.
  EXPECT_LT(wcscmp(u"a", u"\uFFFF"), 0);
  EXPECT_EQ(wcsncmp(u"abcx", u"abcy", 3), 0);

  const char16_t* text = u"a\\b\\c.png";
  EXPECT_EQ(wcschr(text, u'\\'), text + 1);
  EXPECT_EQ(wcsrchr(text, u'\\'), text + 3);
  EXPECT_EQ(wcschr(text, u'z'), nullptr);
  // The terminator counts as part of the string, so searching for zero finds it at offset 9
  // instead of returning null.
  EXPECT_EQ(wcschr(text, u'\0'), text + 9);
  EXPECT_EQ(wcsstr(text, u"c.p"), text + 4);
  // An empty needle matches at the start.
  EXPECT_EQ(wcsstr(text, u""), text);
  EXPECT_EQ(wcsstr(text, u"png!"), nullptr);
  EXPECT_EQ(wcspbrk(text, u".\\"), text + 1);
  EXPECT_EQ(wcsspn(u"  \tx", u" \t"), 3u);
  EXPECT_EQ(wcscspn(u"key=value", u"=;"), 3u);

  char16_t mutable_text[] = u"abc";
  *wcschr(mutable_text, u'b') = u'B';
  EXPECT_EQ(std::u16string(mutable_text), u"aBc");
}

TEST(WideString, TokensWithContext) {
  char16_t first[] = u",,one,two;;three,";
  char16_t second[] = u"x y";
  char16_t* first_context = nullptr;
  char16_t* second_context = nullptr;
  std::vector<std::u16string> tokens;
  // Two tokenisations interleaved do not disturb each other.
  for (char16_t* token = wcstok(first, u",;", &first_context); token != nullptr;
       token = wcstok(nullptr, u",;", &first_context)) {
    tokens.emplace_back(token);
    // The second string is handed over once, when "one" is the sole token; later rounds pass null
    // and continue from second_context. The order is thus one, x, two, y, three, and the last
    // round finds no more in the second string.
    if (char16_t* other = wcstok(second_context == nullptr && tokens.size() == 1 ? second : nullptr,
                                 u" ", &second_context)) {
      tokens.emplace_back(other);
    }
  }
  EXPECT_EQ(tokens, (std::vector<std::u16string>{u"one", u"x", u"two", u"y", u"three"}));

  // A writable array, as the tokeniser modifies its input. Runs of delimiters produce no empty
  // tokens, so this text has none at all.
  char16_t only_delimiters[] = u";;;";
  char16_t* context = nullptr;
  EXPECT_EQ(wcstok(only_delimiters, u";", &context), nullptr);
}

TEST(WideString, DuplicateIsMallocated) {
  // The copy belongs to the caller and must be released with free, so free is the deleter; delete
  // would not match the allocation.
  std::unique_ptr<char16_t, decltype(&std::free)> copy(_wcsdup(u"theme"), &std::free);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy.get()), u"theme");
  EXPECT_EQ(wcsdup(static_cast<const char16_t*>(nullptr)), nullptr);
}

TEST(WideNumber, DecimalIntegerReading) {
  // The consumed count includes leading blanks and the sign: "  -17px" uses 2 + 3 = 5. When no
  // digit follows, as for "-", nothing is consumed and end returns to the start of the text.
  struct Case {
    const char16_t* text;
    long value;
    std::size_t consumed;
  };
  const std::array cases = {
      Case{u"42", 42, 2},
      Case{u"  -17px", -17, 5},
      Case{u"+8", 8, 2},
      Case{u"\t\n 5", 5, 4},
      Case{u"abc", 0, 0},
      Case{u"", 0, 0},
      Case{u"-", 0, 0},
      Case{u"007", 7, 3},
      Case{u"2147483647", 2147483647, 10},
      Case{u"-2147483648", -2147483647L - 1, 11},
  };
  for (const Case& c : cases) {
    char16_t* end = nullptr;
    EXPECT_EQ(wcstol(c.text, &end, 10), c.value) << c.consumed;
    EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.consumed);
    EXPECT_EQ(_wtol(c.text), c.value);
    EXPECT_EQ(_wtoi(c.text), static_cast<int>(c.value));
  }
}

// 4294967296 would fit a 64-bit long, so the saturated result shows that the 32-bit range applies
// on such hosts too.
TEST(WideNumber, OverflowSaturatesAtTheDevicesLongRange) {
  errno = 0;
  EXPECT_EQ(wcstol(u"4294967296", nullptr, 10), 2147483647L);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(_wtol(u"-99999999999999999999"), -2147483647L - 1);
  // Cleared so that the largest valid value can be seen to succeed: its result equals the
  // saturated one, and errno alone tells them apart.
  errno = 0;
  EXPECT_EQ(wcstoul(u"4294967295", nullptr, 10), 4294967295UL);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(wcstoul(u"4294967296", nullptr, 10), 4294967295UL);
  EXPECT_EQ(errno, ERANGE);
  // A minus sign is accepted and negates within 32 bits, so -1 becomes the largest value.
  EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 4294967295UL);
}

TEST(WideNumber, OtherBases) {
  char16_t* end = nullptr;
  EXPECT_EQ(wcstoul(u"0xF81F", &end, 16), 0xF81Fu);
  EXPECT_EQ(wcstoul(u"F81F", nullptr, 16), 0xF81Fu);
  // Base 0 takes the base from the prefix: "0x" means 16 and a leading "0" means 8, so "017" is
  // 15.
  EXPECT_EQ(wcstol(u"0x1A", nullptr, 0), 26);
  EXPECT_EQ(wcstol(u"017", nullptr, 0), 15);
  EXPECT_EQ(wcstol(u"101", nullptr, 2), 5);
  EXPECT_EQ(wcstol(u"zz", nullptr, 36), 35 * 36 + 35);
  const char16_t* text = u"0xg";
  EXPECT_EQ(wcstol(text, &end, 16), 0);
  // No hex digit follows "0x", so just the "0" is read and end points at the "x".
  EXPECT_EQ(end, text + 1);
}

TEST(WideNumber, FloatingPointReading) {
  char16_t* end = nullptr;
  const char16_t* text = u"  -12.5e1 rest";
  EXPECT_DOUBLE_EQ(wcstod(text, &end), -125.0);
  // Two blanks and the seven characters of "-12.5e1" make 9; reading stops at the space after
  // them.
  EXPECT_EQ(end, text + 9);
  EXPECT_DOUBLE_EQ(_wtof(u"3.25"), 3.25);
  EXPECT_DOUBLE_EQ(_wtof(u"+.5"), 0.5);
  EXPECT_DOUBLE_EQ(_wtof(u"1e+2x"), 100.0);
  const char16_t* nothing = u"x1";
  EXPECT_EQ(wcstod(nothing, &end), 0.0);
  EXPECT_EQ(end, nothing);
}

// A minus sign appears in base 10; in base 16 the value is taken as its 32-bit pattern, so -1
// gives "ffffffff". Each call overwrites the same buffer, so its text is copied out before the
// next.
TEST(WideNumber, IntegerToText) {
  char16_t out[40];
  EXPECT_EQ(std::u16string(_itow(-1234, out, 10)), u"-1234");
  EXPECT_EQ(std::u16string(_itow(0, out, 10)), u"0");
  EXPECT_EQ(std::u16string(_itow(-1, out, 16)), u"ffffffff");
  EXPECT_EQ(std::u16string(_itow(5, out, 2)), u"101");
  EXPECT_EQ(std::u16string(_ltow(-2147483647L - 1, out, 10)), u"-2147483648");
  EXPECT_EQ(std::u16string(_ultow(4294967295UL, out, 10)), u"4294967295");
}

TEST(PlatformString, LstrCallsCopyConcatenateAndCompare) {
  WCHAR buffer[16];
  EXPECT_EQ(lstrlen(u"four"), 4);
  EXPECT_EQ(lstrlen(nullptr), 0);
  lstrcpy(buffer, u"ab");
  lstrcat(buffer, u"cd");
  EXPECT_EQ(std::u16string(buffer), u"abcd");
  EXPECT_LT(lstrcmp(u"abc", u"abd"), 0);
  EXPECT_EQ(lstrcmp(u"abc", u"abc"), 0);
  EXPECT_NE(lstrcmp(u"abc", u"ABC"), 0);
  EXPECT_EQ(lstrcmpi(u"abc", u"ABC"), 0);
}

TEST(PlatformString, LstrcpynAlwaysTerminatesInsideItsCount) {
  struct Case {
    int count;
    std::u16string expected;
  };
  for (const Case& c : {Case{10, u"hello"}, Case{6, u"hello"}, Case{5, u"hell"}, Case{1, u""}}) {
    std::array<WCHAR, 12> buffer;
    buffer.fill(u'#');
    EXPECT_EQ(lstrcpyn(buffer.data(), u"hello", c.count), buffer.data());
    EXPECT_EQ(std::u16string(buffer.data()), c.expected) << c.count;
    // The unit just past the count must be untouched. For count 5 the terminator is at index 4 and
    // the guard at index 5.
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.count)], u'#') << c.count;
  }
}

TEST(PlatformString, CharNextAndPrevStayInsideTheString) {
  const WCHAR* text = u"ab";
  EXPECT_EQ(CharNext(text), text + 1);
  // Offset 2 is the terminator, where CharNext stays; CharPrev likewise stays at the start.
  EXPECT_EQ(CharNext(text + 2), text + 2);
  EXPECT_EQ(CharPrev(text, text + 2), text + 1);
  EXPECT_EQ(CharPrev(text, text), text);
}

TEST(PlatformString, CompareStringWithCounts) {
  // The counts stop after three characters, so the differing "x" and "y" are not compared.
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"ABCx", 3, u"abcy", 3),
            CSTR_EQUAL);
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, u"a", -1, u"b", -1), CSTR_LESS_THAN);
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, u"ab", -1, u"a", -1), CSTR_GREATER_THAN);
  SetLastError(0);
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, nullptr, -1, u"a", -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
