// GetDateFormat and GetTimeFormat for the device's locale.
#include <string_view>

#include "ce/errors.h"
#include "ce/time.h"
#include "kernel/time/calendar.h"
#include "kernel/time/date_time_picture.h"
#include "kernel/time/locale_en_us.h"
#include "kernel/time/wide_output.h"

namespace {

// Each call validates its arguments, picks a picture (the caller's format or a locale default),
// and hands it with the time or date to WriteTimePicture or WriteDatePicture, which write into a
// WideOutput whose Finish supplies the return value. Rejected arguments return 0 with
// ERROR_INVALID_PARAMETER as the last error, before anything is written. A null time or date means
// the device's current local time.
constexpr DWORD kTimeFlags = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER |
                             TIME_FORCE24HOURFORMAT | LOCALE_NOUSEROVERRIDE;
constexpr DWORD kDateFlags = DATE_SHORTDATE | DATE_LONGDATE | LOCALE_NOUSEROVERRIDE;

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// A null buffer passes only with a count of 0; a negative count fails whatever the buffer.
bool IsValidBuffer(LPWSTR buffer, int chars) { return chars == 0 || (chars > 0 && buffer); }

}  // namespace

extern "C" int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format,
                             LPWSTR buffer, int buffer_chars) {
  if (!IsValidBuffer(buffer, buffer_chars) || !ce::en_us::IsSupportedLocale(locale))
    return Fail(ERROR_INVALID_PARAMETER);
  // The locale's own format is the only one a "no user override" request can ask for.
  if ((flags & ~kTimeFlags) != 0 || (format && (flags & LOCALE_NOUSEROVERRIDE) != 0))
    return Fail(ERROR_INVALID_PARAMETER);
  // Declared outside the branch because time may point at it until the picture is written.
  SYSTEMTIME now;
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  } else if (!ce::IsValidTimeOfDay(*time)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  ce::WideOutput out(buffer, buffer_chars);
  const std::u16string_view picture = format ? std::u16string_view(format) : ce::en_us::kTimeFormat;
  ce::WriteTimePicture(picture, *time, flags, out);
  return out.Finish();
}

// Any date of years 1 to 30827 is formatted; the weekday is worked out from the date, whatever
// wDayOfWeek holds, and the time fields are not looked at.
extern "C" int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format,
                             LPWSTR buffer, int buffer_chars) {
  if (!IsValidBuffer(buffer, buffer_chars) || !ce::en_us::IsSupportedLocale(locale))
    return Fail(ERROR_INVALID_PARAMETER);
  // The two kinds exclude each other, and a caller's format excludes both. With neither kind and
  // no format, the short date is used.
  const DWORD kind = flags & (DATE_SHORTDATE | DATE_LONGDATE);
  if ((flags & ~kDateFlags) != 0 || kind == (DATE_SHORTDATE | DATE_LONGDATE) ||
      (format && (flags & (kind | LOCALE_NOUSEROVERRIDE)) != 0))
    return Fail(ERROR_INVALID_PARAMETER);
  SYSTEMTIME day;
  if (!date) {
    GetLocalTime(&day);
  } else {
    // The year is checked against 1 here, not 1601, so DaysFromCivil may return a negative day
    // number below.
    if (date->wYear < 1 || date->wYear > ce::kMaxFileTimeYear ||
        !ce::IsValidCivilDate(date->wYear, date->wMonth, date->wDay))
      return Fail(ERROR_INVALID_PARAMETER);
    day = *date;
    // The caller's struct is const, so the weekday is corrected in a copy. WriteDateField indexes
    // the day names with it: 1 January 1601 is day 0, a Monday, so dddd prints Monday even if the
    // caller passed 0.
    day.wDayOfWeek =
        static_cast<WORD>(ce::WeekdayFromDays(ce::DaysFromCivil(day.wYear, day.wMonth, day.wDay)));
  }
  std::u16string_view picture = ce::en_us::kShortDate;
  if (format) {
    picture = format;
  } else if (kind == DATE_LONGDATE) {
    picture = ce::en_us::kLongDate;
  }
  ce::WideOutput out(buffer, buffer_chars);
  ce::WriteDatePicture(picture, day, out);
  return out.Finish();
}
