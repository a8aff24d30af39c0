/*
 * Parses restriction text into typed clauses, tests items against them, and derives from the same
 * clauses a window of possible start times. Parsing looks each property up in a table that fixes
 * the type of its value, and that type decides how the rest of the clause is read. Matching
 * requires every clause to hold. The window only narrows the starts worth trying: it may admit one
 * that Matches then refuses, so it does not replace the match.
 */
#include "pim/query/restriction.h"

#include <algorithm>
#include <array>
#include <limits>

#include "pim/query/pim_dates.h"

namespace ce::pim {
namespace {

enum class ValueType { kDate, kFlag, kNumber };

struct FieldEntry {
  std::u16string_view name;
  ItemKind kind;
  Field field;
  ValueType type;
};

// A property is readable only if listed here for the item's kind. Contacts have no entry, so any
// restriction on them fails to parse. A new entry also needs its Field handled in ClauseHolds,
// which otherwise answers false.
constexpr std::array kFields = {
    FieldEntry{u"Start", ItemKind::kAppointment, Field::kStart, ValueType::kDate},
    FieldEntry{u"End", ItemKind::kAppointment, Field::kEnd, ValueType::kDate},
    FieldEntry{u"AllDayEvent", ItemKind::kAppointment, Field::kAllDayEvent, ValueType::kFlag},
    FieldEntry{u"StartDate", ItemKind::kTask, Field::kStartDate, ValueType::kDate},
    FieldEntry{u"DueDate", ItemKind::kTask, Field::kDueDate, ValueType::kDate},
    FieldEntry{u"Complete", ItemKind::kTask, Field::kComplete, ValueType::kFlag},
    FieldEntry{u"Importance", ItemKind::kTask, Field::kImportance, ValueType::kNumber},
};

// Folds ASCII letters only, which is enough for the property names and keywords compared here.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameWord(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// A single pass without backtracking over clauses: pos_ moves forward past what has been accepted
// and never beyond the end of the text. The first failure gives up the whole restriction, so no
// partial result comes out.
class Parser {
 public:
  Parser(std::u16string_view text, ItemKind kind) : text_(text), kind_(kind) {}

  std::optional<Restriction> Parse() {
    Restriction restriction;
    for (;;) {
      // At least one clause is required, so empty text is refused, and so is text that ends in
      // "and".
      auto clause = ParseClause();
      if (!clause) return std::nullopt;
      restriction.clauses.push_back(*clause);
      SkipBlanks();
      if (AtEnd()) return restriction;
      // "and" must stand apart from what follows it.
      if (!TakeWord(u"and")) return std::nullopt;
    }
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  }
  bool Take(char16_t c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool TakeWord(std::u16string_view word) {
    // The subtraction is unsigned and relies on pos_ never exceeding the text's size.
    if (text_.size() - pos_ < word.size() || !SameWord(text_.substr(pos_, word.size()), word)) return false;
    const std::size_t after = pos_ + word.size();
    // The word must end at the end of the text, a blank or "[", so "and[End]" is split correctly
    // while "trueish" is not taken for "true".
    if (after < text_.size() && !IsBlank(text_[after]) && text_[after] != u'[') return false;
    pos_ = after;
    return true;
  }

  std::optional<Clause> ParseClause() {
    SkipBlanks();
    if (!Take(u'[')) return std::nullopt;
    const std::size_t close = text_.find(u']', pos_);
    if (close == std::u16string_view::npos) return std::nullopt;
    // The name is compared as written between the brackets, without trimming: "[start]" finds
    // Start but "[ Start ]" does not.
    const std::u16string_view name = text_.substr(pos_, close - pos_);
    pos_ = close + 1;
    const auto entry = std::find_if(kFields.begin(), kFields.end(), [&](const FieldEntry& e) {
      // The kind is part of the key, so a task property named in a calendar restriction is
      // unknown.
      return e.kind == kind_ && SameWord(e.name, name);
    });
    if (entry == kFields.end()) return std::nullopt;
    Clause clause;
    clause.field = entry->field;
    SkipBlanks();
    const auto comparison = ParseComparison();
    if (!comparison) return std::nullopt;
    clause.comparison = *comparison;
    SkipBlanks();
    switch (entry->type) {
      case ValueType::kDate: {
        if (!Take(u'"')) return std::nullopt;
        const std::size_t quote = text_.find(u'"', pos_);
        if (quote == std::u16string_view::npos) return std::nullopt;
        // The quoted part goes to the date parser whole, so anything unreadable between the quotes
        // refuses the clause.
        const auto date = ParseShortDate(text_.substr(pos_, quote - pos_));
        if (!date) return std::nullopt;
        pos_ = quote + 1;
        clause.seconds = date->seconds;
        clause.whole_day = date->whole_day;
        return clause;
      }
      case ValueType::kFlag:
        // Ordering has no meaning for true and false.
        if (clause.comparison != Comparison::kEqual && clause.comparison != Comparison::kNotEqual)
          return std::nullopt;
        if (TakeWord(u"true"))
          clause.flag = true;
        else if (!TakeWord(u"false"))
          return std::nullopt;
        return clause;
      case ValueType::kNumber: {
        const bool negative = Take(u'-');
        const std::size_t begin = pos_;
        std::int64_t value = 0;
        // Ten digits at most, so the value reaches 9999999999 and fits 64 bits. An eleventh digit
        // stays unread and is refused by the next test.
        while (!AtEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9' && pos_ - begin < 10)
          value = value * 10 + (text_[pos_++] - u'0');
        // Also refuses a minus sign with no digits, and numbers with something attached, such as
        // "2x".
        if (pos_ == begin || (!AtEnd() && !IsBlank(text_[pos_]))) return std::nullopt;
        clause.number = negative ? -value : value;
        return clause;
      }
    }
    return std::nullopt;
  }

  std::optional<Comparison> ParseComparison() {
    if (Take(u'=')) return Comparison::kEqual;
    if (Take(u'<')) {
      // The longer operators are tried before "<" is settled on; otherwise "<>" would leave ">"
      // behind to spoil the value.
      if (Take(u'>')) return Comparison::kNotEqual;
      if (Take(u'=')) return Comparison::kLessOrEqual;
      return Comparison::kLess;
    }
    if (Take(u'>')) {
      if (Take(u'=')) return Comparison::kGreaterOrEqual;
      return Comparison::kGreater;
    }
    return std::nullopt;
  }

  // A view of the caller's text, used only while parsing; the finished clauses hold numbers and
  // flags, so they do not depend on that text afterwards.
  std::u16string_view text_;
  ItemKind kind_;
  std::size_t pos_ = 0;
};

template <class T>
bool Compare(Comparison comparison, T value, T against) {
  switch (comparison) {
    case Comparison::kEqual: return value == against;
    case Comparison::kNotEqual: return value != against;
    case Comparison::kLess: return value < against;
    case Comparison::kLessOrEqual: return value <= against;
    case Comparison::kGreater: return value > against;
    case Comparison::kGreaterOrEqual: return value >= against;
  }
  return false;
}

// A date with a time is compared as one exact second. A whole day D is the range from its midnight
// up to the next: for 12/17/2026 that is 4006627200 up to, but not including, 4006713600.
bool CompareDate(const Clause& clause, std::int64_t value) {
  if (!clause.whole_day) return Compare(clause.comparison, value, clause.seconds);
  const std::int64_t day_start = clause.seconds;
  const std::int64_t day_end = day_start + kSecondsPerDay;
  switch (clause.comparison) {
    case Comparison::kEqual: return value >= day_start && value < day_end;
    case Comparison::kNotEqual: return value < day_start || value >= day_end;
    case Comparison::kLess: return value < day_start;
    case Comparison::kLessOrEqual: return value < day_end;
    // Both operators share one test, so a value exactly at the day's midnight satisfies neither,
    // while one second later satisfies both.
    case Comparison::kGreater:
    case Comparison::kGreaterOrEqual: return value > day_start;
  }
  return false;
}

bool ClauseHolds(const Clause& clause, const PimItem& item) {
  const auto date = [&](std::optional<double> value) {
    // A missing date fails before any comparison, so even "<>" does not hold for it.
    return value && CompareDate(clause, DateSeconds(*value));
  };
  switch (clause.field) {
    case Field::kStart: return date(item.start);
    case Field::kEnd: return date(item.end);
    case Field::kStartDate: return date(item.task_start);
    case Field::kDueDate: return date(item.due);
    case Field::kAllDayEvent: return Compare(clause.comparison, item.all_day, clause.flag);
    case Field::kComplete: return Compare(clause.comparison, item.complete, clause.flag);
    case Field::kImportance:
      return Compare(clause.comparison, static_cast<std::int64_t>(item.importance), clause.number);
  }
  return false;
}

// The first second a date clause's value no longer reaches with <, <=, = (exclusive bound), and
// the least it reaches with >, >=, =.
std::optional<std::int64_t> UpperBound(const Clause& clause) {
  // The bound is exclusive and times are whole seconds, so "<= 8:30 AM" ends at 8:30:01, which
  // keeps 8:30:00 itself inside.
  const std::int64_t end = clause.whole_day ? clause.seconds + kSecondsPerDay : clause.seconds + 1;
  switch (clause.comparison) {
    case Comparison::kEqual:
    case Comparison::kLessOrEqual: return end;
    case Comparison::kLess: return clause.seconds;
    // "<>" and the greater-than forms leave the upper side open.
    default: return std::nullopt;
  }
}

std::optional<std::int64_t> LowerBound(const Clause& clause) {
  switch (clause.comparison) {
    case Comparison::kEqual:
    case Comparison::kGreater:
    // ">" gives the same bound as ">=", a second looser than necessary when a time is given; the
    // match still excludes that second.
    case Comparison::kGreaterOrEqual: return clause.seconds;
    default: return std::nullopt;
  }
}

// Clauses are joined by "and", so the tighter bound wins: the smaller upper or the larger lower
// one. A clause that sets no bound leaves the present one alone.
void Tighten(std::optional<std::int64_t>& bound, std::optional<std::int64_t> by, bool upper) {
  if (!by) return;
  if (!bound)
    bound = by;
  else
    bound = upper ? std::min(*bound, *by) : std::max(*bound, *by);
}

}  // namespace

std::optional<Restriction> ParseRestriction(std::u16string_view text, ItemKind kind) {
  return Parser(text, kind).Parse();
}

bool Matches(const Restriction& restriction, const PimItem& item) {
  // A restriction with no clauses matches every item, though parsing never yields one.
  return std::all_of(restriction.clauses.begin(), restriction.clauses.end(),
                     [&](const Clause& clause) { return ClauseHolds(clause, item); });
}

// Start clauses bound the window directly, and End clauses do so after moving back by the
// duration. For an hour-long occurrence, "[Start] <= D and [End] >= D" with D as 12/17/2026 gives
// from = 4006627200 - 3600 = 4006623600 and before = 4006713600. Clauses on other fields do not
// affect it.
StartWindow OccurrenceStarts(const Restriction& restriction, std::int64_t duration) {
  StartWindow window;
  for (const auto& clause : restriction.clauses) {
    if (clause.field == Field::kStart) {
      Tighten(window.before, UpperBound(clause), true);
      Tighten(window.from, LowerBound(clause), false);
    } else if (clause.field == Field::kEnd) {
      const auto end_upper = UpperBound(clause);
      // The subtraction needs a bound to work on, so an open side is passed on as nullopt, which
      // Tighten ignores.
      Tighten(window.before, end_upper ? std::optional(*end_upper - duration) : std::nullopt, true);
      const auto end_lower = LowerBound(clause);
      Tighten(window.from, end_lower ? std::optional(*end_lower - duration) : std::nullopt, false);
    }
  }
  return window;
}

}  // namespace ce::pim
