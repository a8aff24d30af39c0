/*
 * Checks conversion between 8-bit text and UTF-16 for Windows-1252 and UTF-8, including
 * replacement of bad input, size probes, short buffers and rejected arguments. Most content tests
 * go through two helpers that probe for the size, allocate, and convert in a second call. Tests of
 * limits and errors call the platform functions directly, because the helpers hide the return
 * value. The last-error value outlives a call, so it is cleared where a stale code could satisfy a
 * later check.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

namespace {

// The byte count is passed explicitly, so a zero byte converts like any other and no terminator is
// added. A probe that returns 0 skips the second call and yields an empty string, so a failure
// looks like empty output here.
std::u16string ToWide(UINT code_page, const std::string& bytes, DWORD flags = 0) {
  const int needed = MultiByteToWideChar(code_page, flags, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string text(static_cast<std::size_t>(needed), u'\0');
  if (needed > 0) {
    EXPECT_EQ(MultiByteToWideChar(code_page, flags, bytes.data(), static_cast<int>(bytes.size()),
                                  text.data(), needed),
              needed);
  }
  return text;
}

// Both calls receive used_default, so the flag the caller sees comes from the second one when
// there is output. It must stay null for CP_UTF8, which rejects it.
std::string ToBytes(UINT code_page, const std::u16string& text, BOOL* used_default = nullptr) {
  const int needed = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, used_default);
  std::string bytes(static_cast<std::size_t>(needed), '\0');
  if (needed > 0) {
    EXPECT_EQ(WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                                  bytes.data(), needed, nullptr, used_default),
              needed);
  }
  return bytes;
}

TEST(CodePage, AnsiIsWindows1252) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(ToWide(CP_ACP, "\x80\x85\x8A\x99\x9F\xA0\xE9\xFF"),
            u"\u20AC\u2026\u0160\u2122\u0178\u00A0\u00E9\u00FF");
  EXPECT_EQ(ToBytes(CP_ACP, u"\u20AC\u201C\u201D\u00FC"), "\x80\x93\x94\xFC");
}

TEST(CodePage, UndefinedWindows1252BytesBecomeTheirC1Controls) {
  EXPECT_EQ(ToWide(CP_ACP, "\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
}

TEST(CodePage, EveryWindows1252ByteSurvivesARoundTrip) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::u16string wide = ToWide(CP_ACP, one);
    ASSERT_EQ(wide.size(), 1u) << byte;
    // Starts as TRUE so that the check below proves the call cleared it.
    BOOL used_default = TRUE;
    EXPECT_EQ(ToBytes(CP_ACP, wide, &used_default), one) << byte;
    EXPECT_FALSE(used_default) << byte;
  }
}

TEST(CodePage, OemAndThreadCodePagesAreTheAnsiOne) {
  EXPECT_EQ(ToWide(CP_OEMCP, "\x80"), u"\u20AC");
  EXPECT_EQ(ToWide(CP_THREAD_ACP, "\x80"), u"\u20AC");
  EXPECT_EQ(ToBytes(CP_OEMCP, u"\u20AC"), "\x80");
}

TEST(CodePage, CharactersWindows1252LacksBecomeTheDefaultCharacter) {
  // Starts as FALSE, the opposite of the round-trip test, so the call has to set it.
  BOOL used_default = FALSE;
  // A C1 control that cp1252 gives another meaning, a Greek letter, and one surrogate pair.
  EXPECT_EQ(ToBytes(CP_ACP, u"a\u0080\u03A9\U0001F600b", &used_default), "a???b");
  EXPECT_TRUE(used_default);

  char out[8] = {};
  const char star = '*';
  BOOL used = FALSE;
  // The length of -1 includes the terminator: "x", the star and the zero make 3. The caller's
  // character replaces the usual "?".
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"x\u4E2D", -1, out, sizeof out, &star, &used), 3);
  EXPECT_STREQ(out, "x*");
  EXPECT_TRUE(used);
}

// The first row has sequences of one, two, three and four bytes; the last becomes a surrogate
// pair. The others cover the highest code point and a byte order mark, which is kept as U+FEFF and
// not stripped.
TEST(CodePage, Utf8DecodesEveryLength) {
  EXPECT_EQ(ToWide(CP_UTF8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"A\u00E9\u20AC\U0001F600");
  EXPECT_EQ(ToWide(CP_UTF8, "\xF4\x8F\xBF\xBF"), u"\U0010FFFF");
  EXPECT_EQ(ToWide(CP_UTF8, "\xEF\xBB\xBF"), u"\uFEFF");
}

// One U+FFFD stands for the longest run that could have begun a valid sequence. E2 82 and F0 9F 98
// are such beginnings and give one each. After E0 the byte 80 is not allowed, so E0, 80 and AF are
// replaced separately, giving three. The same bytes must fail outright under MB_ERR_INVALID_CHARS.
TEST(CodePage, IllFormedUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const std::array cases = {
      Case{"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      Case{"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      Case{"encoded lone surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      Case{"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      Case{"stray continuation", "a\x80z", u"a\uFFFDz"},
      Case{"truncated at the end", "a\xE2\x82", u"a\uFFFD"},
      Case{"truncated before ASCII", "\xF0\x9F\x98z", u"\uFFFDz"},
      Case{"invalid bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.expected) << c.name;
    // Cleared for each row, or the code left by the previous row would satisfy the check.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                  static_cast<int>(c.bytes.size()), nullptr, 0),
              0)
        << c.name;
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << c.name;
  }
}

TEST(CodePage, Utf8EncodesSurrogatePairsAndReplacesLoneOnes) {
  EXPECT_EQ(ToBytes(CP_UTF8, u"\u00E9\u20AC\U0001F600"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // The string is built from units because a literal cannot name a lone surrogate. The expected
  // bytes are split in two because "b" is a hex digit and would otherwise join the escape before
  // it.
  EXPECT_EQ(ToBytes(CP_UTF8, std::u16string{u'a', char16_t{0xD800}, u'b'}),
            "a\xEF\xBF\xBD"
            "b");
  // Low before high is not a pair, so each half is replaced on its own by the three bytes of
  // U+FFFD.
  EXPECT_EQ(ToBytes(CP_UTF8, std::u16string{char16_t{0xDC00}, char16_t{0xD800}}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");

  const char16_t lone[] = {u'a', 0xDFFF, 0};
  SetLastError(0);
  EXPECT_EQ(
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, nullptr, 0, nullptr, nullptr),
      0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

// A length of -1 counts the terminator and an explicit length does not: "abc" needs 4 or 3. Sizes
// are in target units, so four UTF-8 bytes probe as a surrogate pair plus the zero, 3, and the
// euro sign as three bytes plus the zero, 4.
TEST(CodePage, SizeProbeCountsTheTerminatorOfANullTerminatedSource) {
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", -1, nullptr, 0), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u20AC", -1, nullptr, 0, nullptr, nullptr), 2);

  WCHAR wide[4];
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
  EXPECT_EQ(std::u16string(wide), u"abc");
}

TEST(CodePage, ShortTargetFailsWithInsufficientBufferAndStaysInBounds) {
  // One element more than the count passed below; the last is a guard that must keep its "#".
  std::array<WCHAR, 5> wide;
  wide.fill(u'#');
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, wide.data(), 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(wide[4], u'#');

  std::array<char, 4> bytes;
  bytes.fill('#');
  SetLastError(0);
  // The character needs three bytes and only two are offered, so bytes[2] is the first one out of
  // bounds.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", 1, bytes.data(), 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(bytes[2], '#');
}

TEST(CodePage, BadArgumentsFailWithInvalidParameter) {
  WCHAR wide[4];
  char bytes[4];
  BOOL used = FALSE;
  // The conversion runs before the body, as its argument, so the error read here is the one it
  // left. Resetting it afterwards keeps one failure from vouching for the next call.
  const auto fails = [](int result) {
    const bool invalid = result == 0 && GetLastError() == ERROR_INVALID_PARAMETER;
    SetLastError(0);
    return invalid;
  };
  EXPECT_TRUE(fails(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, wide, 4)));
  EXPECT_TRUE(fails(MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 4)));
  EXPECT_TRUE(fails(MultiByteToWideChar(CP_ACP, 0, "abc", -2, wide, 4)));
  EXPECT_TRUE(fails(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 4)));
  EXPECT_TRUE(fails(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, -1)));
  EXPECT_TRUE(fails(MultiByteToWideChar(932, 0, "abc", 3, wide, 4)));
  // The buffer and lengths are valid here; the non-null used pointer is what UTF-8 refuses.
  EXPECT_TRUE(fails(WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, bytes, 4, nullptr, &used)));
  EXPECT_TRUE(fails(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, nullptr, 4, nullptr, nullptr)));
}

// The runtime calls return counts without the terminator, and a null target just measures. A
// character the code page lacks makes wcstombs fail with -1, whereas WideCharToMultiByte would
// substitute a default character.
TEST(CodePage, RuntimeMultibyteConversionUsesTheAnsiCodePage) {
  char16_t wide[8];
  EXPECT_EQ(mbstowcs(static_cast<char16_t*>(nullptr), "a\x80z", 0), 3u);
  EXPECT_EQ(mbstowcs(wide, "a\x80z", 8), 3u);
  EXPECT_EQ(std::u16string(wide), u"a\u20ACz");

  char bytes[8];
  EXPECT_EQ(wcstombs(bytes, u"\u00E9t\u00E9", 8), 3u);
  EXPECT_STREQ(bytes, "\xE9t\xE9");
  EXPECT_EQ(wcstombs(bytes, u"\u4E2D", 8), static_cast<std::size_t>(-1));
}

}  // namespace
