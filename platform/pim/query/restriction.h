// Restrictions of the item collections: clauses "[Property] op value" joined by "and", where op is
// one of = <> < <= > >= and the value is a quoted short date (optionally with a time), true or
// false, or a number. The text is parsed into clauses and evaluated on the items in memory;
// nothing of it ever reaches SQL.
//
// A date without a time names its whole day, from its midnight to the next: "<= D" holds before
// the day's end, "< D" before its start, "= D" within it, "<> D" outside it, and ">= D" and
// "> D" after its start. So "[Start] <= D and [End] >= D" finds what overlaps the day as half-open
// intervals, and an appointment ending at the day's midnight belongs to the day before only.
// An item without the date (a task with no due date) satisfies no comparison on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pim/store/pim_item.h"

namespace ce::pim {

enum class Field { kStart, kEnd, kAllDayEvent, kStartDate, kDueDate, kComplete, kImportance };
enum class Comparison { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual };

struct Clause {
  Field field = Field::kStart;
  Comparison comparison = Comparison::kEqual;
  std::int64_t seconds = 0;  // dates
  bool whole_day = false;
  bool flag = false;         // true/false
  std::int64_t number = 0;   // numbers
};

struct Restriction {
  std::vector<Clause> clauses;
};

// Nothing for text it cannot read or a property that items of the kind do not have.
std::optional<Restriction> ParseRestriction(std::u16string_view text, ItemKind kind);

bool Matches(const Restriction& restriction, const PimItem& item);

// The starts that an occurrence lasting `duration` seconds must have to possibly satisfy the
// restriction: [from, before) in seconds, either side open when nothing bounds it.
struct StartWindow {
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> before;
};
StartWindow OccurrenceStarts(const Restriction& restriction, std::int64_t duration);

}  // namespace ce::pim
