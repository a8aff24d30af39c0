/*
 * Computes what the weather views show from stored values: temperatures, the age of the data, the
 * forecast day to use and sun times. Dates are days with the time as the fraction, and a stamp of
 * 0 means no download. Apart from FormatSunTime, which asks the system for its time format, the
 * results depend on the arguments alone.
 */
#include "shared/weather/weather_rules.h"

#include <windows.h>

#include "foundation/dates/date_value.h"
#include "foundation/text/string_helpers.h"

namespace {

// A decimal number at `i`, moving `i` past it; nothing when no digit is there.
std::optional<int> ReadDigits(const std::u16string& text, std::size_t& i) {
  while (i < text.size() && text[i] == u' ') ++i;
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return std::nullopt;
  int value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Stops growing at four digits, so a long run cannot overflow; the remaining digits are still
    // passed over. "123456" gives 1234, which the range checks then refuse.
    if (value < 1000) value = value * 10 + (text[i] - u'0');
  }
  return value;
}

std::u16string CountText(int count, const char16_t* one, const char16_t* many) {
  if (count == 1) return one;
  std::u16string text;
  FormatText(text, many, count);
  return text;
}

}  // namespace

int WholeDay(double date) { return static_cast<int>(date); }

int ConvertTemperature(int value, bool recordImperial, bool showFahrenheit) {
  if (!recordImperial || showFahrenheit) return value;
  // The cast drops the fraction toward zero: 70 gives 21.1 and so 21, 20 gives -6.7 and so -6.
  return static_cast<int>((value - 32.0) * 5.0 * (1.0 / 9.0));
}

int ForecastDayIndex(int day, int today, double stamp) {
  if (stamp == 0) return day;
  // The result is not limited to the record: data 12 days old gives 12 for today, and a clock set
  // back gives a negative index. Check the range before indexing the days.
  return day + (today - WholeDay(stamp));
}

std::u16string WeatherUpdatedText(bool updating, double stamp, double now) {
  if (updating) return u"Updating";
  if (stamp == 0) return u"Never";
  double diff = now - stamp;
  if (diff < 0) diff = 0;
  if (diff < 1.0) {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    DecodeTime(diff, hour, minute, second, millisecond);
    if (hour >= 1) return CountText(hour, u"1 hour ago", u"%d hours ago");
    return CountText(minute, u"1 min ago", u"%d mins ago");
  }
  return CountText(static_cast<int>(diff), u"1 day ago", u"%d days ago");
}

double UpdateInterval(int minutes) { return minutes > 0 ? minutes / 1440.0 : 0.0; }

std::optional<SunTime> ParseSunTime(const std::u16string& text) {
  const std::size_t colon = text.find(u':');
  if (colon == std::u16string::npos) return std::nullopt;
  std::size_t i = 0;
  const auto hour = ReadDigits(text, i);
  std::size_t j = colon + 1;
  const auto minute = ReadDigits(text, j);
  // The hour's digits must end right at the colon, so "6 :42" is refused.
  if (!hour || !minute || i != colon || *hour > 23 || *minute > 59) return std::nullopt;
  const bool pm = text.find_first_of(u"pP", colon) != std::u16string::npos;
  const bool am = text.find_first_of(u"aA", colon) != std::u16string::npos;
  int h = *hour;
  if ((pm || am) && h > 12) return std::nullopt;
  // 12 needs its own care: 12 PM stays 12 and 12 AM becomes 0, while 7 PM becomes 19.
  if (pm && h < 12) h += 12;
  if (am && h == 12) h = 0;
  return SunTime{h, *minute};
}

std::u16string FormatSunTime(const std::u16string& text) {
  const auto time = ParseSunTime(text);
  if (!time) return u"N/A";
  SYSTEMTIME local{};
  GetLocalTime(&local);
  local.wHour = static_cast<WORD>(time->hour);
  local.wMinute = static_cast<WORD>(time->minute);
  local.wSecond = 0;
  local.wMilliseconds = 0;
  WCHAR buffer[20] = {};
  // Also fails when the text and its terminator do not fit in the 20 characters.
  if (GetTimeFormat(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &local, nullptr, buffer, 20) == 0) return u"N/A";
  return buffer;
}
