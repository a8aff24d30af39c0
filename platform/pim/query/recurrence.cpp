#include "pim/query/recurrence.h"

#include <optional>

#include "pim/query/pim_dates.h"

namespace ce::pim {
namespace {

// The n-th candidate day of the series (which may not exist, for months and years), in order;
// nothing past the last candidate a week or a month can have.
class CandidateDays {
 public:
  explicit CandidateDays(const PimItem& series)
      : rule_(series.recurrence), first_(DayOfSeconds(DateSeconds(series.start))), civil_(CivilOfDay(first_)) {
    weekdays_ = rule_.weekdays != 0 ? rule_.weekdays : 1 << WeekdayOfDay(first_);
  }

  // The next candidate day (nullopt: this step has none, e.g. 31 February); `past_end` is set
  // once the candidates can no longer be represented.
  std::optional<std::int64_t> Next(bool& past_end) {
    const std::int64_t step = step_++;
    const std::int64_t interval = rule_.interval;
    switch (rule_.unit) {
      case RecurrenceUnit::kNone: past_end = step > 0; return first_;
      case RecurrenceUnit::kDay: return first_ + step * interval;
      case RecurrenceUnit::kWeek: {
        const std::int64_t week = step / 7;
        const int weekday = static_cast<int>(step % 7);
        if (!(weekdays_ & (1 << weekday))) return std::nullopt;
        const std::int64_t day = first_ - WeekdayOfDay(first_) + week * 7 * interval + weekday;
        if (day < first_) return std::nullopt;
        return day;
      }
      case RecurrenceUnit::kMonth: {
        const std::int64_t months = civil_.month - 1 + step * interval;
        const std::int64_t year = civil_.year + months / 12;
        if (year > 9999) {
          past_end = true;
          return std::nullopt;
        }
        return DayOfCivil(static_cast<int>(year), static_cast<int>(months % 12) + 1, civil_.day);
      }
      case RecurrenceUnit::kYear: {
        const std::int64_t year = civil_.year + step * interval;
        if (year > 9999) {
          past_end = true;
          return std::nullopt;
        }
        return DayOfCivil(static_cast<int>(year), civil_.month, civil_.day);
      }
    }
    past_end = true;
    return std::nullopt;
  }

 private:
  const Recurrence& rule_;
  std::int64_t first_;
  CivilDate civil_;
  int weekdays_ = 0;
  std::int64_t step_ = 0;
};

}  // namespace

void ForEachOccurrence(const PimItem& series, const StartWindow& window,
                       const std::function<void(std::int64_t start)>& occurrence) {
  const std::int64_t start = DateSeconds(series.start);
  const std::int64_t time_of_day = start - DayOfSeconds(start) * kSecondsPerDay;
  const auto& rule = series.recurrence;
  const std::optional<std::int64_t> last_day =
      rule.until ? std::optional(DayOfSeconds(DateSeconds(*rule.until))) : std::nullopt;
  // Unbounded on every side: a fixed number of occurrences is all anyone is shown.
  const bool unbounded = !window.before && !last_day && rule.count == 0;
  CandidateDays days(series);
  int made = 0;
  // Each candidate step advances at least a day; a week has seven steps for its weekdays.
  for (std::int64_t steps = 0; steps < 7LL * 10000 * 12; ++steps) {
    bool past_end = false;
    const auto day = days.Next(past_end);
    if (past_end) return;
    if (!day) continue;
    if (last_day && *day > *last_day) return;
    const std::int64_t at = *day * kSecondsPerDay + time_of_day;
    if (window.before && at >= *window.before) return;
    ++made;
    if (!window.from || at >= *window.from) occurrence(at);
    if ((rule.count > 0 && made >= rule.count) || (unbounded && made >= kMaxOccurrences)) return;
  }
}

}  // namespace ce::pim
