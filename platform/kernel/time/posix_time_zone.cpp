#include <charconv>

#include "kernel/time/zone_source.h"

namespace ce {
namespace {

// A cursor over the rule text; every step stops cleanly at the end.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // "EST" (three or more letters) or "<+0330>" (quoted, may hold digits and signs).
  std::optional<std::string_view> Name() {
    const std::size_t start = pos_;
    if (Take('<')) {
      const std::size_t close = text_.find('>', pos_);
      if (close == std::string_view::npos) return std::nullopt;
      pos_ = close + 1;
      auto name = text_.substr(start + 1, close - start - 1);
      return name.size() >= 3 ? std::optional(name) : std::nullopt;
    }
    while (!AtEnd() && IsAlpha(Peek())) ++pos_;
    if (pos_ - start < 3) return std::nullopt;
    return text_.substr(start, pos_ - start);
  }

  std::optional<int> Number(int max) {
    int value = 0;
    auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
    if (error != std::errc() || value < 0 || value > max) return std::nullopt;
    pos_ = static_cast<std::size_t>(end - text_.data());
    return value;
  }

  // [+-]hh[:mm[:ss]] in seconds.
  std::optional<int> Duration(int max_hours) {
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    if (!IsDigit(Peek())) return std::nullopt;
    auto hours = Number(max_hours);
    if (!hours) return std::nullopt;
    int seconds = *hours * 3600;
    if (Take(':')) {
      auto minutes = Number(59);
      if (!minutes) return std::nullopt;
      seconds += *minutes * 60;
      if (Take(':')) {
        auto secs = Number(59);
        if (!secs) return std::nullopt;
        seconds += *secs;
      }
    }
    return sign * seconds;
  }

 private:
  static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

void CopyName(std::string_view name, WCHAR (&out)[32]) {
  std::size_t i = 0;
  for (; i < name.size() && i + 1 < std::size(out); ++i)
    out[i] = static_cast<unsigned char>(name[i]);
  out[i] = 0;
}

struct DateRule {
  bool julian = false;  // "Jn" or "n": a day of the year, which the device cannot express
  int year_day = 0;
  int seconds = 2 * 3600;
  SYSTEMTIME weekly{};  // "Mm.w.d" in the device's form
};

// "Mm.w.d[/time]", "Jn[/time]" or "n[/time]". The device's rules fire at a time of day from 00:00
// to 23:59; a rule time outside that (some zones change at 24:00 or at -1:00) moves the rule by
// whole days, weekday included, keeping the week of the month.
std::optional<DateRule> ReadDateRule(RuleReader& reader) {
  DateRule rule;
  if (reader.Take('M')) {
    auto month = reader.Number(12);
    if (!month || *month < 1 || !reader.Take('.')) return std::nullopt;
    auto week = reader.Number(5);
    if (!week || *week < 1 || !reader.Take('.')) return std::nullopt;
    auto weekday = reader.Number(6);
    if (!weekday) return std::nullopt;
    rule.weekly.wMonth = static_cast<WORD>(*month);
    rule.weekly.wDay = static_cast<WORD>(*week);
    rule.weekly.wDayOfWeek = static_cast<WORD>(*weekday);
  } else {
    rule.julian = true;
    const bool skips_leap_day = reader.Take('J');
    auto day = reader.Number(365);
    if (!day) return std::nullopt;
    rule.year_day = *day + (skips_leap_day ? 0 : 1);
  }
  if (reader.Take('/')) {
    auto time = reader.Duration(167);
    if (!time) return std::nullopt;
    rule.seconds = *time;
  }
  if (!rule.julian) {
    int seconds = rule.seconds;
    const int day_shift = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    seconds -= day_shift * 86400;
    rule.weekly.wDayOfWeek = static_cast<WORD>(((rule.weekly.wDayOfWeek + day_shift) % 7 + 7) % 7);
    rule.weekly.wHour = static_cast<WORD>(seconds / 3600);
    rule.weekly.wMinute = static_cast<WORD>(seconds / 60 % 60);
    rule.weekly.wSecond = static_cast<WORD>(seconds % 60);
  }
  return rule;
}

// Rules by day of the year run from the first day to past the last: daylight time all year.
bool IsAllYear(const DateRule& starts, const DateRule& ends) {
  return starts.julian && ends.julian && starts.year_day <= 1 && starts.seconds <= 0 &&
         ends.year_day >= 365 && ends.seconds >= 24 * 3600;
}

}  // namespace

std::optional<TIME_ZONE_INFORMATION> ParsePosixTimeZone(std::string_view text) {
  RuleReader reader(text);
  TIME_ZONE_INFORMATION zone{};
  auto standard_name = reader.Name();
  if (!standard_name) return std::nullopt;
  auto standard_offset = reader.Duration(24);
  if (!standard_offset) return std::nullopt;
  // POSIX offsets count west of Greenwich, as the bias does.
  zone.Bias = *standard_offset / 60;
  CopyName(*standard_name, zone.StandardName);
  if (reader.AtEnd()) return zone;

  auto daylight_name = reader.Name();
  if (!daylight_name) return std::nullopt;
  CopyName(*daylight_name, zone.DaylightName);
  int daylight_offset = *standard_offset - 3600;
  if (reader.Peek() != ',' && !reader.AtEnd()) {
    auto offset = reader.Duration(24);
    if (!offset) return std::nullopt;
    daylight_offset = *offset;
  }
  zone.DaylightBias = (daylight_offset - *standard_offset) / 60;

  // Without rules POSIX leaves the dates to the implementation; the US rules are the usual choice.
  RuleReader defaults("M3.2.0,M11.1.0");
  RuleReader& rules = reader.AtEnd() ? defaults : reader;
  if (!reader.AtEnd() && !reader.Take(',')) return std::nullopt;
  auto starts = ReadDateRule(rules);
  if (!starts || !rules.Take(',')) return std::nullopt;
  auto ends = ReadDateRule(rules);
  if (!ends || !rules.AtEnd()) return std::nullopt;

  if (IsAllYear(*starts, *ends)) {
    zone.Bias += zone.DaylightBias;
    zone.DaylightBias = 0;
    CopyName(*daylight_name, zone.StandardName);
    zone.DaylightName[0] = 0;
    return zone;
  }
  if (starts->julian || ends->julian) {
    // Not expressible as a weekly rule: the zone keeps its standard time.
    zone.DaylightBias = 0;
    zone.DaylightName[0] = 0;
    return zone;
  }
  zone.DaylightDate = starts->weekly;
  zone.StandardDate = ends->weekly;
  return zone;
}

}  // namespace ce
