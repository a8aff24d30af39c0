/*
 * Checks the English text that GetTimeFormat, GetDateFormat and GetLocaleInfo produce. Tables pair
 * a fixed time with a picture or flags and the expected result, and two small helpers make the
 * call and cut off the terminator. Other tests pin down the buffer contract, where size 0 asks for
 * the needed length and a short buffer fails, and the refusal of bad input, which is seen as a
 * result of 0 plus a code from GetLastError. Only the null-time test depends on the running clock,
 * so it brackets its calls with clock reads.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "time_test_support.h"

namespace {

using ce::time_test::MakeTime;

// Thursday 5 March 2026, seven minutes past midnight.
const SYSTEMTIME kAfterMidnight = MakeTime(2026, 3, 5, 0, 7, 9);
// Thursday 17 December 2026, just after noon.
const SYSTEMTIME kAfterNoon = MakeTime(2026, 12, 17, 12, 30, 5);
// Friday 9 January 2009, afternoon: single-digit day, month and year in the century.
const SYSTEMTIME kAfternoon = MakeTime(2009, 1, 9, 13, 5, 0);

// Formats through a buffer of 64 units, far more than the texts expected here need. A failed call
// is recorded with its error code but does not end the test, so a table loop goes on to its
// remaining cases.
std::u16string TimeText(const SYSTEMTIME& time, const char16_t* picture, DWORD flags = 0,
                        LCID locale = LOCALE_NEUTRAL) {
  WCHAR buffer[64];
  const int length = GetTimeFormat(locale, flags, &time, picture, buffer, 64);
  EXPECT_GT(length, 0) << "error " << GetLastError();
  // The length counts the terminator: "1:05 PM" comes back as 8 and the string takes 7 units. The
  // test for a positive length matters because 0 - 1 would turn into a huge unsigned count.
  return length > 0 ? std::u16string(buffer, length - 1) : std::u16string();
}

// Works as TimeText does, terminator included: "1/9/2009" comes back as 9 and yields 8 units.
std::u16string DateText(const SYSTEMTIME& date, const char16_t* picture, DWORD flags = 0,
                        LCID locale = LOCALE_NEUTRAL) {
  WCHAR buffer[64];
  const int length = GetDateFormat(locale, flags, &date, picture, buffer, 64);
  EXPECT_GT(length, 0) << "error " << GetLastError();
  return length > 0 ? std::u16string(buffer, length - 1) : std::u16string();
}

// Drops the upper byte of each unit, which is harmless only because the expected texts and
// pictures here are plain ASCII. The argument is built from a pointer when a picture is passed, so
// callers must test for nullptr first.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

struct PictureCase {
  const SYSTEMTIME* time;
  const char16_t* picture;  // nullptr: the locale's own format
  DWORD flags;
  const char* expected;
};

// Twelve-hour letters map hour 0 to 12 and 13 to 1, while a doubled letter adds a leading zero.
// Runs longer than two count as two, so "hhh:mmm" gives "01:05". Date letters are copied as they
// stand.
TEST(GetTimeFormat, FormatsTheLocalePictures) {
  // Two quotes give one quote both inside and outside quoted text, and a quote left open runs to
  // the end. A flag that drops a part also drops its separator: "h:mm:ss tt" without seconds is
  // "1:05 PM", and "tt h:mm" without the marker has no leading blank. Forcing 24 hours keeps the
  // width, so "hh" at midnight gives "00".
  const PictureCase cases[] = {
      {&kAfterMidnight, u"h:mm tt", 0, "12:07 AM"},
      {&kAfterNoon, u"h:mm tt", 0, "12:30 PM"},
      {&kAfternoon, u"h:mm tt", 0, "1:05 PM"},
      {&kAfternoon, u"h:mm t", 0, "1:05 P"},
      {&kAfterMidnight, u"H:mm", 0, "0:07"},
      {&kAfternoon, u"H:mm", 0, "13:05"},
      {&kAfterMidnight, u"hh:mm", 0, "12:07"},
      {&kAfternoon, u"hh:mm", 0, "01:05"},
      {&kAfterMidnight, u"HH:mm", 0, "00:07"},
      {&kAfternoon, u"HH:mm:ss", 0, "13:05:00"},
      {&kAfterMidnight, u"h:m:s", 0, "12:7:9"},
      {&kAfternoon, u"hhh:mmm", 0, "01:05"},
      {&kAfternoon, u"'at' h 'o''clock'", 0, "at 1 o'clock"},
      {&kAfternoon, u"h''mm", 0, "1'05"},
      {&kAfternoon, u"H 'h", 0, "13 h"},
      {&kAfternoon, u"H:mm d/M", 0, "13:05 d/M"},
      {&kAfterNoon, nullptr, 0, "12:30:05 PM"},
      {&kAfterNoon, nullptr, TIME_NOSECONDS, "12:30 PM"},
      {&kAfternoon, u"h:mm:ss tt", TIME_NOSECONDS, "1:05 PM"},
      {&kAfterNoon, nullptr, TIME_NOMINUTESORSECONDS, "12 PM"},
      {&kAfterNoon, nullptr, TIME_NOTIMEMARKER, "12:30:05"},
      {&kAfternoon, u"tt h:mm", TIME_NOTIMEMARKER, "1:05"},
      {&kAfternoon, nullptr, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, "13:05:00"},
      {&kAfterMidnight, u"hh:mm", TIME_FORCE24HOURFORMAT, "00:07"},
      {&kAfterNoon, nullptr, LOCALE_NOUSEROVERRIDE | TIME_NOSECONDS, "12:30 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Narrow(TimeText(*c.time, c.picture, c.flags)), c.expected)
        << "picture " << (c.picture ? Narrow(c.picture) : "(default)") << " flags " << c.flags;
  }
}

// Here the count of letters picks the form: d and dd are day numbers, ddd and dddd weekday names,
// and longer runs count as four. A single y is the year within the century without a zero, so 2009
// gives "9". Time letters are copied unchanged, and no flag means the short date.
TEST(GetDateFormat, FormatsTheLocalePictures) {
  const PictureCase cases[] = {
      {&kAfterMidnight, u"dddd", 0, "Thursday"},
      {&kAfternoon, u"dddd", 0, "Friday"},
      {&kAfternoon, u"ddd", 0, "Fri"},
      {&kAfternoon, u"d", 0, "9"},
      {&kAfternoon, u"dd", 0, "09"},
      {&kAfterNoon, u"d", 0, "17"},
      {&kAfternoon, u"M", 0, "1"},
      {&kAfternoon, u"MM", 0, "01"},
      {&kAfternoon, u"MMM", 0, "Jan"},
      {&kAfternoon, u"MMMM", 0, "January"},
      {&kAfternoon, u"y", 0, "9"},
      {&kAfternoon, u"yy", 0, "09"},
      {&kAfternoon, u"yyyy", 0, "2009"},
      {&kAfterNoon, u"MMMM yyyy", 0, "December 2026"},
      {&kAfternoon, u"d MMM yyyy", 0, "9 Jan 2009"},
      {&kAfternoon, u"'Week of' MMM d", 0, "Week of Jan 9"},
      {&kAfternoon, u"MMMMM dddddd", 0, "January Friday"},
      {&kAfternoon, u"h:mm", 0, "h:mm"},
      {&kAfternoon, u"", 0, ""},
      {&kAfternoon, nullptr, 0, "1/9/2009"},
      {&kAfternoon, nullptr, DATE_SHORTDATE, "1/9/2009"},
      {&kAfterNoon, nullptr, DATE_SHORTDATE, "12/17/2026"},
      {&kAfternoon, nullptr, DATE_LONGDATE, "Friday, January 09, 2009"},
      {&kAfterNoon, nullptr, DATE_LONGDATE | LOCALE_NOUSEROVERRIDE, "Thursday, December 17, 2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Narrow(DateText(*c.time, c.picture, c.flags)), c.expected)
        << "picture " << (c.picture ? Narrow(c.picture) : "(default)") << " flags " << c.flags;
  }
}

// The caller's wDayOfWeek must not reach the text. It is set to 3, a Wednesday, for a date that
// falls on a Friday. 29 February 2000 also checks the leap day of a century year divisible by 400.
TEST(GetDateFormat, WorksOutTheWeekdayFromTheDate) {
  SYSTEMTIME date = kAfternoon;
  date.wDayOfWeek = 3;
  EXPECT_EQ(Narrow(DateText(date, u"dddd")), "Friday");
  // 30 December 1899, the day OLE dates count from, was a Saturday.
  EXPECT_EQ(Narrow(DateText(MakeTime(1899, 12, 30), u"ddd d MMM yyyy")), "Sat 30 Dec 1899");
  EXPECT_EQ(Narrow(DateText(MakeTime(2000, 2, 29), u"dddd")), "Tuesday");
}

// The list is deduced from its elements, which must share one type; that is why the plain number
// is wrapped as LCID{0x0409}, the identifier of US English.
TEST(GetDateFormat, EveryEnglishLocaleGivesTheSameText) {
  for (const LCID locale :
       {LOCALE_NEUTRAL, LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, LCID{0x0409}}) {
    EXPECT_EQ(Narrow(DateText(kAfternoon, nullptr, DATE_LONGDATE, locale)),
              "Friday, January 09, 2009");
    EXPECT_EQ(Narrow(TimeText(kAfternoon, nullptr, TIME_NOSECONDS, locale)), "1:05 PM");
  }
}

// The long date has 24 characters, so the probe must answer 25. That number then sizes the next
// buffer, which is why it is asserted and not merely expected.
TEST(GetDateFormat, SizeProbeCountsTheTerminator) {
  const int needed =
      GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &kAfternoon, nullptr, nullptr, 0);
  ASSERT_EQ(needed,
            static_cast<int>(std::char_traits<char16_t>::length(u"Friday, January 09, 2009")) + 1);
  // Filling with '#' means that a zero in the last place can only have been written by the call.
  // The buffer has exactly 25 units, so this also shows that no spare room is demanded.
  std::u16string exact(needed, u'#');
  EXPECT_EQ(GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &kAfternoon, nullptr, exact.data(),
                          needed),
            needed);
  EXPECT_EQ(exact.back(), u'\0');

  WCHAR small[8];
  SetLastError(0);
  // The size handed over is the smaller of 8 and needed - 1, so it never exceeds the real buffer
  // and is still too short: here 24 is cut to 8.
  EXPECT_EQ(GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &kAfternoon, nullptr, small,
                          needed - 1 > 8 ? 8 : needed - 1),
            0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

// "1:05 PM" is 7 characters. A buffer of 7 could hold the text but not its terminator and must
// fail; 8 is the smallest that works.
TEST(GetTimeFormat, SizeProbeAndShortBuffer) {
  EXPECT_EQ(GetTimeFormat(0, 0, &kAfternoon, u"h:mm tt", nullptr, 0), 8);
  WCHAR buffer[7];
  SetLastError(0);
  EXPECT_EQ(GetTimeFormat(0, 0, &kAfternoon, u"h:mm tt", buffer, 7), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  WCHAR exact[8];
  EXPECT_EQ(GetTimeFormat(0, 0, &kAfternoon, u"h:mm tt", exact, 8), 8);
  EXPECT_EQ(std::u16string(exact), u"1:05 PM");
}

// The time cases use the first value past each field's range, such as hour 24 or millisecond 1000.
// The others try a German locale, an unaccepted flag, and LOCALE_NOUSEROVERRIDE beside an explicit
// picture, although TIME_NOSECONDS beside a picture is allowed.
TEST(GetTimeFormat, RefusesInvalidInput) {
  WCHAR buffer[32];
  struct Case {
    SYSTEMTIME time;
    DWORD flags;
    LCID locale;
    const char16_t* picture;
  };
  const Case cases[] = {
      {MakeTime(2026, 1, 1, 24, 0, 0), 0, 0, nullptr},
      {MakeTime(2026, 1, 1, 10, 60, 0), 0, 0, nullptr},
      {MakeTime(2026, 1, 1, 10, 0, 60), 0, 0, nullptr},
      {MakeTime(2026, 1, 1, 10, 0, 0, 1000), 0, 0, nullptr},
      {kAfternoon, 0, 0x0407, nullptr},
      {kAfternoon, 0x100, 0, nullptr},
      {kAfternoon, LOCALE_NOUSEROVERRIDE, 0, u"h:mm"},
  };
  for (const auto& c : cases) {
    // Clearing the last error first ensures that the code read below was set by this call and not
    // left by the previous case.
    SetLastError(0);
    EXPECT_EQ(GetTimeFormat(c.locale, c.flags, &c.time, c.picture, buffer, 32), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  SetLastError(0);
  // A null buffer is a size probe only when the size is 0; with a size of 32 it is an error.
  EXPECT_EQ(GetTimeFormat(0, 0, &kAfternoon, nullptr, nullptr, 32), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetTimeFormat(0, 0, &kAfternoon, nullptr, buffer, -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// 2026 is not a leap year, so 29 February is refused like 31 April. The flag cases cover two date
// styles at once, a style beside an explicit picture, and an unaccepted bit.
TEST(GetDateFormat, RefusesInvalidInput) {
  WCHAR buffer[32];
  struct Case {
    SYSTEMTIME date;
    DWORD flags;
    const char16_t* picture;
  };
  const Case cases[] = {
      {MakeTime(2026, 2, 29), 0, nullptr},
      {MakeTime(2026, 13, 1), 0, nullptr},
      {MakeTime(2026, 0, 1), 0, nullptr},
      {MakeTime(2026, 4, 31), 0, nullptr},
      {MakeTime(2026, 4, 0), 0, nullptr},
      {MakeTime(0, 4, 1), 0, nullptr},
      {kAfternoon, DATE_SHORTDATE | DATE_LONGDATE, nullptr},
      {kAfternoon, DATE_LONGDATE, u"d MMM"},
      {kAfternoon, 0x40, nullptr},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(GetDateFormat(0, c.flags, &c.date, c.picture, buffer, 32), 0)
        << c.date.wYear << "-" << c.date.wMonth << "-" << c.date.wDay;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

// A null time is the device's local time now.
TEST(GetTimeFormat, NullTimeIsNow) {
  // Both pictures stop at the minute. If the minute is the same before and after, the two texts
  // must match the first read; otherwise the attempt proves nothing and is repeated, up to five
  // times.
  for (int attempt = 0; attempt < 5; ++attempt) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    WCHAR time_text[32];
    WCHAR date_text[32];
    ASSERT_GT(GetTimeFormat(0, 0, nullptr, u"H:mm", time_text, 32), 0);
    ASSERT_GT(GetDateFormat(0, 0, nullptr, u"yyyy-M-d", date_text, 32), 0);
    SYSTEMTIME after;
    GetLocalTime(&after);
    if (before.wMinute != after.wMinute) continue;  // the minute turned over between the reads
    EXPECT_EQ(Narrow(TimeText(before, u"H:mm")), Narrow(time_text));
    EXPECT_EQ(Narrow(DateText(before, u"yyyy-M-d")), Narrow(date_text));
    return;
  }
  FAIL() << "the minute kept turning over";
}

// Day names are numbered from Monday as 1 to Sunday as 7, unlike wDayOfWeek, where Sunday is 0.
// The first day of the week counts from Monday as 0, so "6" is Sunday. Numeric settings come back
// as text too.
TEST(GetLocaleInfo, GivesTheEnglishNamesAndFormats) {
  struct Case {
    LCTYPE type;
    const char* expected;
  };
  const Case cases[] = {
      {LOCALE_SDAYNAME1, "Monday"},
      {LOCALE_SDAYNAME7, "Sunday"},
      {LOCALE_SABBREVDAYNAME3, "Wed"},
      {LOCALE_SMONTHNAME1, "January"},
      {LOCALE_SMONTHNAME12, "December"},
      {LOCALE_SABBREVMONTHNAME9, "Sep"},
      {LOCALE_STIMEFORMAT, "h:mm:ss tt"},
      {LOCALE_SSHORTDATE, "M/d/yyyy"},
      {LOCALE_SLONGDATE, "dddd, MMMM dd, yyyy"},
      {LOCALE_ITIME, "0"},
      {LOCALE_S1159, "AM"},
      {LOCALE_S2359, "PM"},
      {LOCALE_SDECIMAL, "."},
      {LOCALE_STHOUSAND, ","},
      {LOCALE_IFIRSTDAYOFWEEK, "6"},
      {LOCALE_SDAYNAME1 | LOCALE_NOUSEROVERRIDE, "Monday"},
  };
  for (const auto& c : cases) {
    WCHAR buffer[32];
    const int length = GetLocaleInfo(LOCALE_USER_DEFAULT, c.type, buffer, 32);
    // Ends the test on failure, because the next line subtracts 1 from the length to size a
    // string.
    ASSERT_GT(length, 0) << "type " << c.type;
    EXPECT_EQ(Narrow(std::u16string(buffer, length - 1)), c.expected) << "type " << c.type;
  }
}

// "September" has 9 letters, so the probe gives 10. A known type with a short buffer and an
// unknown type both return 0; only the error code tells them apart.
TEST(GetLocaleInfo, SizeProbeAndUnknownValues) {
  EXPECT_EQ(GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_SMONTHNAME9, nullptr, 0), 10);
  WCHAR buffer[4];
  SetLastError(0);
  EXPECT_EQ(GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_SMONTHNAME9, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  SetLastError(0);
  EXPECT_EQ(GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, 0x7777, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
