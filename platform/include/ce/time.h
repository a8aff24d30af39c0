// Time and the locale's formats: the device clock (host clock plus the device's own offset), the
// time zone, file times, tick counts, OLE dates, and the en-US date and time pictures.
#pragma once

#include "ce/types.h"

// Days since 30 December 1899; the fraction is the time of day.
using DATE = double;
using LCTYPE = DWORD;

// The bias in force is Bias plus StandardBias or DaylightBias, depending on the season. With Bias
// 300 and DaylightBias -60 the sum is 240, so 12:00 local daylight time is 16:00 UTC.
struct TIME_ZONE_INFORMATION {
  LONG Bias;  // minutes: UTC = local standard time + Bias
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;  // wDay is the week of the month (5 = last), wDayOfWeek the weekday
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;  // wMonth 0: the zone has no daylight saving time
  LONG DaylightBias;
};
using LPTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;
using PTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;

inline constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;
inline constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
inline constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
inline constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

extern "C" {
void GetLocalTime(LPSYSTEMTIME local_time);
void GetSystemTime(LPSYSTEMTIME utc_time);
BOOL SetLocalTime(const SYSTEMTIME* local_time);
BOOL SetSystemTime(const SYSTEMTIME* utc_time);
void GetSystemTimeAsFileTime(LPFILETIME utc_time);

// Converts the form and not the zone: local fields give a local file time. wDayOfWeek is ignored
// here, while FileTimeToSystemTime fills it in.
BOOL SystemTimeToFileTime(const SYSTEMTIME* system_time, LPFILETIME file_time);
BOOL FileTimeToSystemTime(const FILETIME* file_time, LPSYSTEMTIME system_time);
// Nothing in a FILETIME marks it as local, so converting the same value twice shifts it twice.
BOOL FileTimeToLocalFileTime(const FILETIME* utc_time, LPFILETIME local_time);
BOOL LocalFileTimeToFileTime(const FILETIME* local_time, LPFILETIME utc_time);
// Gives -1, 0 or 1, comparing the high halves first and the low halves as unsigned numbers.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);

// The return value tells which of the two extra biases applies now; TIME_ZONE_ID_INVALID reports
// failure.
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone);

// Wraps to 0 after about 49.7 days. Subtract as DWORD to get an elapsed time: from 0xFFFFFFF0 to
// 0x10 is 0x20, or 32 ms, whereas comparing the two counts directly goes wrong.
DWORD GetTickCount();
// Also declared in ce/sync.h. The two declarations must stay identical, or a source that includes
// both headers will not compile.
void Sleep(DWORD milliseconds);

// Noon on 1 January 1900 is 2.5. Before day 0 the fraction still counts forward through the day:
// -1.25 is 06:00 on 29 December 1899.
INT SystemTimeToVariantTime(const SYSTEMTIME* system_time, double* variant_time);
INT VariantTimeToSystemTime(double variant_time, LPSYSTEMTIME system_time);

// With buffer_chars 0 nothing is written and the result is the size needed, terminator included. A
// NULL time means the current local time, and a NULL format the locale's own picture.
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR buffer,
                  int buffer_chars);
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer,
                  int buffer_chars);
int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR buffer, int buffer_chars);
}

// The device's only locale is en-US; the neutral locale 0 and both defaults mean it.
inline constexpr LCID LOCALE_NEUTRAL = 0x0000;

// A high bit clear of the LOCALE_ item numbers below, so it can be combined with them in one
// LCTYPE.
inline constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000;

// These are separate bits and combine: TIME_NOSECONDS with TIME_FORCE24HOURFORMAT is 0xA.
inline constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
inline constexpr DWORD TIME_NOSECONDS = 0x2;
inline constexpr DWORD TIME_NOTIMEMARKER = 0x4;
inline constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

// The short and long pictures are alternatives: pass one of them, and neither when a format string
// is given.
inline constexpr DWORD DATE_SHORTDATE = 0x1;
inline constexpr DWORD DATE_LONGDATE = 0x2;

inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
inline constexpr LCTYPE LOCALE_SDATE = 0x1D;
inline constexpr LCTYPE LOCALE_STIME = 0x1E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x20;
// The answer is a digit in text form: 0 for month-day-year, 1 for day-month-year, 2 for
// year-month-day.
inline constexpr LCTYPE LOCALE_IDATE = 0x21;
inline constexpr LCTYPE LOCALE_ITIME = 0x23;
inline constexpr LCTYPE LOCALE_S1159 = 0x28;
inline constexpr LCTYPE LOCALE_S2359 = 0x29;
// Day names start with Monday (SDAYNAME1) and end with Sunday (SDAYNAME7).
inline constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;
// The codes run without gaps, so one can be computed. SYSTEMTIME counts from Sunday as 0, hence
// LOCALE_SDAYNAME1 + (wDayOfWeek + 6) % 7: Wednesday, 3, gives 0x2C, and Sunday, 0, gives 0x30.
inline constexpr LCTYPE LOCALE_SDAYNAME2 = 0x2B;
inline constexpr LCTYPE LOCALE_SDAYNAME3 = 0x2C;
inline constexpr LCTYPE LOCALE_SDAYNAME4 = 0x2D;
inline constexpr LCTYPE LOCALE_SDAYNAME5 = 0x2E;
inline constexpr LCTYPE LOCALE_SDAYNAME6 = 0x2F;
inline constexpr LCTYPE LOCALE_SDAYNAME7 = 0x30;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME2 = 0x32;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME3 = 0x33;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME4 = 0x34;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME5 = 0x35;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME6 = 0x36;
inline constexpr LCTYPE LOCALE_SABBREVDAYNAME7 = 0x37;
// Months follow on too: LOCALE_SMONTHNAME1 + wMonth - 1 turns March, 3, into 0x3A. The short names
// lie 12 codes higher.
inline constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38;
inline constexpr LCTYPE LOCALE_SMONTHNAME2 = 0x39;
inline constexpr LCTYPE LOCALE_SMONTHNAME3 = 0x3A;
inline constexpr LCTYPE LOCALE_SMONTHNAME4 = 0x3B;
inline constexpr LCTYPE LOCALE_SMONTHNAME5 = 0x3C;
inline constexpr LCTYPE LOCALE_SMONTHNAME6 = 0x3D;
inline constexpr LCTYPE LOCALE_SMONTHNAME7 = 0x3E;
inline constexpr LCTYPE LOCALE_SMONTHNAME8 = 0x3F;
inline constexpr LCTYPE LOCALE_SMONTHNAME9 = 0x40;
inline constexpr LCTYPE LOCALE_SMONTHNAME10 = 0x41;
inline constexpr LCTYPE LOCALE_SMONTHNAME11 = 0x42;
inline constexpr LCTYPE LOCALE_SMONTHNAME12 = 0x43;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME2 = 0x45;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME3 = 0x46;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME4 = 0x47;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME5 = 0x48;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME6 = 0x49;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME7 = 0x4A;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME8 = 0x4B;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME9 = 0x4C;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME10 = 0x4D;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME11 = 0x4E;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME12 = 0x4F;
inline constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
inline constexpr LCTYPE LOCALE_SYEARMONTH = 0x1006;
// Counts from Monday as 0 to Sunday as 6, unlike wDayOfWeek, where Sunday is 0.
inline constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;
