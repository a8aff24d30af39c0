// The clock and calendar variables: today's date and the time through the locale's pictures, the
// week number, the time at a GMT offset, and the next alarm.
#include <string>

#include <windows.h>

#include "foundation/dates/current_time.h"
#include "foundation/dates/date_value.h"
#include "info/text/variables/device_state_readers.h"
#include "info/text/variables/gmt_offset.h"
#include "info/text/variables/value_formats.h"
#include "info/text/variables/variable_values.h"

namespace {

constexpr int kPictureCapacity = 256;
constexpr int kAlarmTimeCapacity = 25;
constexpr int kAlarmDateCapacity = 50;
constexpr char16_t kAlarmOff[] = u"Alarm Off";

std::u16string TimeText(const SYSTEMTIME& time, LCID locale, const char16_t* picture, int capacity) {
  std::u16string text(static_cast<std::size_t>(capacity), u'\0');
  GetTimeFormat(locale, TIME_NOSECONDS, &time, picture, text.data(), capacity);
  text.resize(text.find(u'\0'));
  return text;
}

std::u16string DateText(const SYSTEMTIME& date, LCID locale, DWORD flags, const char16_t* picture, int capacity) {
  std::u16string text(static_cast<std::size_t>(capacity), u'\0');
  GetDateFormat(locale, flags, &date, picture, text.data(), capacity);
  text.resize(text.find(u'\0'));
  return text;
}

SYSTEMTIME LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

template <const char16_t* Picture>
std::u16string TimeNow(std::u16string_view) {
  return TimeText(LocalNow(), LOCALE_NEUTRAL, Picture, kPictureCapacity);
}

template <const char16_t* Picture>
std::u16string Today(std::u16string_view) {
  return DateText(LocalNow(), LOCALE_NEUTRAL, 0, Picture, kPictureCapacity);
}

template <DWORD Format>
std::u16string TodayInFormat(std::u16string_view) {
  return DateText(LocalNow(), LOCALE_NEUTRAL, Format, nullptr, kPictureCapacity);
}

template <const char16_t* Picture>
std::u16string TimeAtOffset(std::u16string_view offset) {
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  return TimeText(ShiftByGmtOffset(utc, offset), LOCALE_NEUTRAL, Picture, kPictureCapacity);
}

bool NextAlarm(SYSTEMTIME& alarm) {
  ReadNextAlarm(alarm);
  return alarm.wYear != 0;
}

std::u16string AlarmTime(const SYSTEMTIME& alarm) {
  return TimeText(alarm, LOCALE_SYSTEM_DEFAULT, nullptr, kAlarmTimeCapacity);
}

std::u16string Alarm(std::u16string_view) {
  SYSTEMTIME alarm{};
  if (!NextAlarm(alarm)) return kAlarmOff;
  return DateText(alarm, LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, nullptr, kAlarmDateCapacity) + u" " +
         AlarmTime(alarm);
}

std::u16string AlarmTimeOnly(std::u16string_view) {
  SYSTEMTIME alarm{};
  return NextAlarm(alarm) ? AlarmTime(alarm) : std::u16string(kAlarmOff);
}

std::u16string WeekNumber(std::u16string_view) { return DecimalText(WeekOfYear(CurrentDateTime())); }

constexpr char16_t kTime12[] = u"h:mm tt";
constexpr char16_t kTime24[] = u"H:mm";
constexpr char16_t kDayName[] = u"dddd";
constexpr char16_t kShortDayName[] = u"ddd";
constexpr char16_t kMonthNumber[] = u"M";
constexpr char16_t kMonthName[] = u"MMMM";
constexpr char16_t kShortMonthName[] = u"MMM";
constexpr char16_t kYear[] = u"yyyy";
constexpr char16_t kDayOfMonth[] = u"d";

}  // namespace

void AddClockValues(VariableValueReaders& readers) {
  readers[0] = TimeNow<kTime12>;            // %T12%
  readers[1] = TimeNow<kTime24>;            // %T24%
  readers[2] = Today<kDayName>;             // %DOW%
  readers[3] = Today<kMonthNumber>;         // %MN%
  readers[4] = Today<kMonthName>;           // %ML%
  readers[5] = Today<kShortMonthName>;      // %MS%
  readers[6] = Today<kYear>;                // %Year%
  readers[11] = Today<kDayOfMonth>;         // %Day%
  readers[14] = WeekNumber;                 // %Week%
  readers[22] = TimeAtOffset<kTime12>;      // %GMT12:
  readers[23] = TimeAtOffset<kTime24>;      // %GMT24:
  readers[38] = Today<kShortDayName>;       // %ShrtDoW%
  readers[48] = TodayInFormat<DATE_LONGDATE>;   // %LongDate%
  readers[94] = Alarm;                      // %Alarm%
  readers[95] = TodayInFormat<DATE_SHORTDATE>;  // %ShortDate%
  readers[105] = AlarmTimeOnly;             // %AlarmTime%
}
