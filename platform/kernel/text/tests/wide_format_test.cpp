/*
 * Checks the printf-style wide formatters: conversions, flags, argument sizes and behaviour at the
 * end of the buffer. Table tests build rows with Expect, which formats at once through wsprintf,
 * and hand them to Check, which compares the texts. Tests of limits call the formatters directly
 * on buffers filled with "#", so a write beyond the count is visible. The formatters differ in how
 * they treat a full buffer, and those tests pin the differences down.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Row {
  std::u16string expected;
  std::u16string format;
  std::u16string actual;
};

// Formatting happens while the row list is being built, so a wrong return length is reported from
// here and a wrong text later from Check. The output must fit WSPRINTF_LIMIT.
template <typename... Args>
Row Expect(std::u16string expected, const char16_t* format, Args... args) {
  WCHAR out[WSPRINTF_LIMIT];
  const int length = wsprintf(out, format, args...);
  std::u16string actual(out);
  EXPECT_EQ(static_cast<std::size_t>(length), actual.size());
  return {std::move(expected), format, std::move(actual)};
}

void Check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    // The zero-based index comes from the row's distance to the start of the vector; it is what
    // tells rows apart in a failure.
    EXPECT_EQ(row.actual, row.expected) << "format index " << (&row - rows.data());
  }
}

// The "l" sizes are 32 bits wide whatever the host's long is: -7 read by %lu gives 4294967296 - 7
// = 4294967289. The "h" sizes cut the promoted argument to 16 bits, so 0xFFFF is -1 when signed
// and 65535 when not.
TEST(WideFormat, IntegersReadTheDevicesArgumentSizes) {
  Check({
      Expect(u"42", u"%d", 42),
      Expect(u"-42", u"%i", -42),
      Expect(u"-2147483648", u"%d", INT32_MIN),
      Expect(u"4294967295", u"%u", 0xFFFFFFFFu),
      Expect(u"ff FF", u"%x %X", 255, 255),
      Expect(u"17", u"%o", 15),
      Expect(u"-7 4294967289", u"%ld %lu", LONG{-7}, LONG{-7}),
      Expect(u"ffffffff", u"%lx", DWORD{0xFFFFFFFF}),
      Expect(u"-9000000000 123456789012", u"%lld %I64u", -9000000000LL, 123456789012ULL),
      Expect(u"-1 65535", u"%hd %hu", 0xFFFF, 0xFFFF),
      Expect(u"5 of 7", u"%d of %d", 5, 7),
  });
}

// Several rules interact here. A precision cancels zero padding, so %05.2d pads -12 with spaces. A
// negative width taken from an argument means left alignment. Precision 0 prints nothing for the
// value 0, and "#" adds no prefix to zero.
TEST(WideFormat, FlagsWidthsAndPrecisionShapeIntegers) {
  Check({
      Expect(u"   42", u"%5d", 42),
      Expect(u"42   |", u"%-5d|", 42),
      Expect(u"00042", u"%05d", 42),
      Expect(u"-0042", u"%05d", -42),
      Expect(u"+42 +0", u"%+d %+d", 42, 0),
      Expect(u" 42", u"% d", 42),
      Expect(u"  042", u"%5.3d", 42),
      Expect(u"", u"%.0d", 0),
      Expect(u"0x1f 0X1F 0", u"%#x %#X %#x", 31, 31, 0),
      Expect(u"017 0", u"%#o %#o", 15, 0),
      Expect(u"HH_WEATHER_07.png", u"HH_WEATHER_%02d.png", 7),
      Expect(u"\\StringFileInfo\\040904b0\\x", u"\\StringFileInfo\\%04x%04x\\%s", 0x409, 0x4b0,
             u"x"),
      Expect(u"    7|7    |", u"%*d|%-*d|", 5, 7, 5, 7),
      Expect(u"7    |", u"%*d|", -5, 7),
      Expect(u"007", u"%.*d", 3, 7),
      Expect(u"  -12", u"%05.2d", -12),
  });
}

// Narrow text is decoded as Windows-1252, so the byte 0x80 prints as the euro sign. A null string
// prints "(null)", which precision still cuts, giving "(nu" for %.3s. An unknown conversion such
// as %y prints its own letter.
TEST(WideFormat, PercentSIsWideAndHsOrCapitalSIsWindows1252) {
  const char narrow[] = "caf\xE9";
  Check({
      Expect(u"Page_2", u"%s_%d", u"Page", 2),
      Expect(u"(null)", u"%s", static_cast<const WCHAR*>(nullptr)),
      Expect(u"(nu", u"%.3s", static_cast<const WCHAR*>(nullptr)),
      Expect(u"  abc|abc  |", u"%5s|%-5s|", u"abc", u"abc"),
      Expect(u"ab", u"%.2s", u"abcdef"),
      Expect(u"caf\u00E9 caf\u00E9", u"%hs %S", narrow, narrow),
      Expect(u"caf\u00E9", u"%ls", u"caf\u00E9"),
      Expect(u"(null)", u"%hs", static_cast<const char*>(nullptr)),
      Expect(u"x\u20ACy", u"%c%c%c", u'x', u'\u20AC', u'y'),
      Expect(u"\u20AC", u"%C", '\x80'),
      Expect(u"  z", u"%3c", u'z'),
      Expect(u"100%", u"%d%%", 100),
      Expect(u"y", u"%y"),
  });
}

TEST(WideFormat, StringPrecisionStopsReadingAtTheLimit) {
  // Not terminated: the precision alone bounds the read.
  const WCHAR unterminated[3] = {u'a', u'b', u'c'};
  const char narrow[2] = {'d', 'e'};
  Check({Expect(u"abc de", u"%.3s %.2hs", unterminated, narrow)});
}

// Zero padding goes between the sign and the digits and counts towards the width: -3.5 in seven
// places is "-0003.5".
TEST(WideFormat, FloatConversionsRoundToThePrecision) {
  Check({
      Expect(u"3.14", u"%.02f", 3.14159),
      Expect(u"1.5M Free", u"%0.1fM Free", 1.5),
      Expect(u"12.3 MB of 64.0 MB", u"%.01f MB of %.01f MB", 12.34, 64.0),
      Expect(u"0.500000", u"%f", 0.5),
      Expect(u"-0003.5", u"%07.1f", -3.5),
      Expect(u"+2.50e+00", u"%+.2e", 2.5),
      Expect(u"0.0001", u"%g", 0.0001),
      Expect(u"2.5   |", u"%-6.1f|", 2.5),
  });
}

TEST(WideFormat, LongFloatRenderingIsCompleteAndNanIsNotZeroPadded) {
  std::vector<WCHAR> out(1200);
  const int length = _snwprintf(out.data(), out.size(), u"%.300f", 1e300);
  // 1e300 has 301 digits before the point, then the point and 300 decimals, 602 characters in all.
  ASSERT_EQ(length, 301 + 1 + 300);
  const std::u16string text(out.data());
  // Only the first 17 digits are compared, because the nearest double is not exactly a power of
  // ten and later digits are not all zero.
  EXPECT_EQ(text.substr(0, 17), u"10000000000000000");
  EXPECT_EQ(text.substr(301), u"." + std::u16string(300, u'0'));

  // Two fields of six and two bars make 14. The "0" flag is ignored for nan, which is padded with
  // spaces.
  EXPECT_EQ(_snwprintf(out.data(), out.size(), u"%06.1f|%-6.1f|", NAN, 1.0), 14);
  EXPECT_EQ(std::u16string(out.data()), u"   nan|1.0   |");
}

TEST(WideFormat, PointerIsUpperCaseHexOfFullWidth) {
  WCHAR out[64];
  void* pointer = reinterpret_cast<void*>(std::uintptr_t{0xAB12});
  wsprintf(out, u"%p", pointer);
  // The value fills four digits and zeros fill the rest of two digits per pointer byte, so the
  // test holds for 32-bit and 64-bit pointers.
  const std::u16string expected = std::u16string(sizeof(void*) * 2 - 4, u'0') + u"AB12";
  EXPECT_EQ(std::u16string(out), expected);
}

// The terminator takes index 1023, so index 1024 is the first that must stay untouched. The last
// format has a width and a precision too large for an int, and the same limit still applies.
TEST(WideFormat, WsprintfStopsAt1023Characters) {
  std::vector<WCHAR> out(2048, u'#');
  const std::u16string long_text(3000, u'a');
  EXPECT_EQ(wsprintf(out.data(), u"%s", long_text.c_str()), 1023);
  EXPECT_EQ(out[1023], u'\0');
  EXPECT_EQ(out[1024], u'#');
  EXPECT_EQ(wsprintf(out.data(), u"%2000d", 1), 1023);
  EXPECT_EQ(out[1024], u'#');
  EXPECT_EQ(wsprintf(out.data(), u"%99999999999.99999999999d", 1), 1023);
  EXPECT_EQ(out[1024], u'#');
}

TEST(WideFormat, HugeWidthIsCutWithoutWorkProportionalToIt) {
  WCHAR out[8];
  EXPECT_EQ(_snwprintf(out, 8, u"%*d", INT32_MAX, 1), -1);
  // The output is full and has no terminator, so the string is built with an explicit length.
  EXPECT_EQ(std::u16string(out, 8), u"        ");
}

TEST(WideFormat, CountedFormattersStayInsideTheirCount) {
  // The two formatters part ways when the text reaches the count. For "hello" in 5 units,
  // _snwprintf fills all five, returns 5 and writes no terminator; swprintf keeps one for the
  // terminator, leaves "hell" and returns -1. With less room both return -1, but only swprintf
  // terminates.
  struct Case {
    std::size_t count;
    int snw_result;
    std::u16string snw_text;  // what _snwprintf leaves in front of the guard
    int sw_result;
    std::u16string sw_text;
  };
  const std::array cases = {
      Case{10, 5, u"hello", 5, u"hello"}, Case{6, 5, u"hello", 5, u"hello"},
      Case{5, 5, u"hello", -1, u"hell"},  Case{3, -1, u"hel", -1, u"he"},
      Case{1, -1, u"h", -1, u""},
  };
  for (const Case& c : cases) {
    std::array<WCHAR, 12> out;
    out.fill(u'#');
    EXPECT_EQ(_snwprintf(out.data(), c.count, u"%s", u"hello"), c.snw_result) << c.count;
    EXPECT_EQ(std::u16string(out.data(), c.snw_text.size()), c.snw_text) << c.count;
    // The unit at index count is the first beyond the allowance, and the array of 12 keeps it
    // valid for the largest count, 10.
    EXPECT_EQ(out[c.count], u'#') << c.count;

    out.fill(u'#');
    EXPECT_EQ(swprintf(out.data(), c.count, u"%s", u"hello"), c.sw_result) << c.count;
    EXPECT_EQ(std::u16string(out.data()), c.sw_text) << c.count;
    EXPECT_EQ(out[c.count], u'#') << c.count;
  }
}

// Turns a variadic call into the va_list that wvsprintf takes. The length is stored first because
// va_end must run before the return.
int FormatThroughVaList(WCHAR* out, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = wvsprintf(out, format, args);
  va_end(args);
  return length;
}

TEST(WideFormat, WvsprintfTakesAVaList) {
  WCHAR out[64];
  EXPECT_EQ(FormatThroughVaList(out, u"%s,%d", u"Layout", 3), 8);
  EXPECT_EQ(std::u16string(out), u"Layout,3");
}

// The pointer is consumed although nothing is written through it; otherwise %d would read the
// pointer in place of 5.
TEST(WideFormat, PercentNStoresNothing) {
  WCHAR out[16];
  int stored = 77;
  EXPECT_EQ(wsprintf(out, u"ab%nc%d", &stored, 5), 4);
  EXPECT_EQ(std::u16string(out), u"abc5");
  EXPECT_EQ(stored, 77);
}

}  // namespace
