/*
 * Converts between OLE dates, whole seconds, day numbers and civil dates, and reads the short date
 * text used in restrictions. The calendar functions count days from their own base, so each
 * conversion shifts by Epoch() on the way in or out. The parser walks one position through the
 * text with small helpers that advance it only over what they accept, and it ends in the same
 * seconds that DateSeconds gives.
 */
#include "pim/query/pim_dates.h"

#include <cmath>
#include <string>

namespace ce::pim {
namespace {

std::int64_t Epoch() { return DaysFromCivil(1899, 12, 30); }

// Reads digits (at most `max_digits`) at `pos`; nothing when there are none.
std::optional<int> Digits(std::u16string_view text, std::size_t& pos, std::size_t max_digits) {
  // Callers ask for at most four digits, so the int cannot overflow.
  const std::size_t begin = pos;
  int value = 0;
  while (pos < text.size() && pos - begin < max_digits && text[pos] >= u'0' && text[pos] <= u'9')
    value = value * 10 + (text[pos++] - u'0');
  if (pos == begin) return std::nullopt;
  return value;
}

void SkipBlanks(std::u16string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == u' ') ++pos;
}

bool Take(std::u16string_view text, std::size_t& pos, char16_t c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "AM"/"PM" in any case; 0 none, 1 AM, 2 PM, -1 something else.
int Marker(std::u16string_view rest) {
  if (rest.empty()) return 0;
  if (rest.size() != 2 || (rest[1] != u'M' && rest[1] != u'm')) return -1;
  if (rest[0] == u'A' || rest[0] == u'a') return 1;
  if (rest[0] == u'P' || rest[0] == u'p') return 2;
  return -1;
}

}  // namespace

// Rounds because a time of day is rarely exact as a binary fraction; cutting off could land a
// second early.
std::int64_t DateSeconds(double date) { return std::llround(date * static_cast<double>(kSecondsPerDay)); }
double SecondsDate(std::int64_t seconds) {
  return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

std::int64_t DayOfSeconds(std::int64_t seconds) {
  // Rounds down for negative seconds too: -1 and -86400 both give day -1, where plain division
  // would put -1 in day 0.
  return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

CivilDate CivilOfDay(std::int64_t day) { return CivilFromDays(day + Epoch()); }

std::optional<std::int64_t> DayOfCivil(int year, int month, int day) {
  // The year range is tested before the calendar is asked; 1 January 1900, the earliest day
  // accepted, is day 2.
  if (year < 1900 || year > 9999 || !IsValidCivilDate(year, month, day)) return std::nullopt;
  return DaysFromCivil(year, month, day) - Epoch();
}

int WeekdayOfDay(std::int64_t day) { return WeekdayFromDays(day + Epoch()); }

std::optional<DateText> ParseShortDate(std::u16string_view text) {
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  const auto month = Digits(text, pos, 2);
  if (!month || !Take(text, pos, u'/')) return std::nullopt;
  const auto day = Digits(text, pos, 2);
  if (!day || !Take(text, pos, u'/')) return std::nullopt;
  const std::size_t year_begin = pos;
  const auto year = Digits(text, pos, 4);
  // Digits stops at four, so this refuses shorter years such as "26".
  if (!year || pos - year_begin != 4) return std::nullopt;
  const auto day_number = DayOfCivil(*year, *month, *day);
  if (!day_number) return std::nullopt;
  DateText result{*day_number * kSecondsPerDay, true};
  SkipBlanks(text, pos);
  if (pos == text.size()) return result;
  auto hour = Digits(text, pos, 2);
  if (!hour || !Take(text, pos, u':')) return std::nullopt;
  const std::size_t minute_begin = pos;
  const auto minute = Digits(text, pos, 2);
  if (!minute || pos - minute_begin != 2) return std::nullopt;
  int second = 0;
  if (Take(text, pos, u':')) {
    const std::size_t second_begin = pos;
    const auto seconds = Digits(text, pos, 2);
    if (!seconds || pos - second_begin != 2) return std::nullopt;
    second = *seconds;
  }
  SkipBlanks(text, pos);
  std::u16string_view rest = text.substr(pos);
  while (!rest.empty() && rest.back() == u' ') rest.remove_suffix(1);
  // What remains must be empty or a marker, so trailing text makes the whole date unreadable.
  const int marker = Marker(rest);
  if (marker < 0) return std::nullopt;
  // 12 AM becomes 0, 12 PM stays 12 and 8 PM becomes 20; with a marker, hours 0 and 13 are
  // refused.
  if (marker != 0) {
    if (*hour < 1 || *hour > 12) return std::nullopt;
    *hour = *hour % 12 + (marker == 2 ? 12 : 0);
  }
  if (*hour > 23 || *minute > 59 || second > 59) return std::nullopt;
  // "12/17/2026 8:30 AM" is day 46373, or 4006627200 seconds, plus 30600, giving 4006657800.
  result.seconds += *hour * 3600 + *minute * 60 + second;
  result.whole_day = false;
  return result;
}

}  // namespace ce::pim
