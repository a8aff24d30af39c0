// GetLocaleInfo: the values of the device's locale that programs ask for.
#include <array>
#include <string_view>

#include "ce/errors.h"
#include "ce/time.h"
#include "kernel/time/locale_en_us.h"
#include "kernel/time/wide_output.h"

namespace {

// Locale queries are answered from constant data: Lookup maps a type to a string, from the name
// tables for days and months and from kValues for the rest, and GetLocaleInfo writes that string
// through a WideOutput. An empty string is the sign for an unknown type, so no entry in kValues
// may have an empty value.
struct LocaleValue {
  LCTYPE type;
  std::u16string_view value;
};

// Fixed values; the day and month names come from the locale's tables.
constexpr std::array kValues = {
    LocaleValue{LOCALE_SDECIMAL, u"."},
    LocaleValue{LOCALE_STHOUSAND, u","},
    LocaleValue{LOCALE_SDATE, u"/"},
    LocaleValue{LOCALE_STIME, u":"},
    LocaleValue{LOCALE_SSHORTDATE, ce::en_us::kShortDate},
    LocaleValue{LOCALE_SLONGDATE, ce::en_us::kLongDate},
    LocaleValue{LOCALE_SYEARMONTH, ce::en_us::kYearMonth},
    LocaleValue{LOCALE_STIMEFORMAT, ce::en_us::kTimeFormat},
    LocaleValue{LOCALE_IDATE, u"0"},  // month, day, year
    LocaleValue{LOCALE_ITIME, u"0"},  // 12-hour clock
    LocaleValue{LOCALE_S1159, ce::en_us::kAm},
    LocaleValue{LOCALE_S2359, ce::en_us::kPm},
    LocaleValue{LOCALE_IFIRSTDAYOFWEEK, u"6"},  // 0 is Monday: the week starts on Sunday
};

std::u16string_view Lookup(LCTYPE type) {
  using namespace ce::en_us;
  // The day types start at Monday but the tables start at Sunday, hence the shift by one:
  // LOCALE_SDAYNAME1 gives index 1, Monday, and LOCALE_SDAYNAME7 gives (6 + 1) % 7 = 0, Sunday.
  if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7)
    return kDayNames[(type - LOCALE_SDAYNAME1 + 1) % 7];
  if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7)
    return kAbbreviatedDayNames[(type - LOCALE_SABBREVDAYNAME1 + 1) % 7];
  // Months need no shift, as both the types and the table start at January.
  if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12)
    return kMonthNames[type - LOCALE_SMONTHNAME1];
  if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12)
    return kAbbreviatedMonthNames[type - LOCALE_SABBREVMONTHNAME1];
  for (const auto& entry : kValues) {
    if (entry.type == type) return entry.value;
  }
  return {};
}

}  // namespace

extern "C" int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR buffer, int buffer_chars) {
  if (buffer_chars < 0 || (buffer_chars > 0 && !buffer) || !ce::en_us::IsSupportedLocale(locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The flag shares the value with the type, so it is masked off first; left in, it would keep the
  // type from matching in Lookup.
  const std::u16string_view value = Lookup(type & ~LOCALE_NOUSEROVERRIDE);
  if (value.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ce::WideOutput out(buffer, buffer_chars);
  out.Put(value);
  return out.Finish();
}
