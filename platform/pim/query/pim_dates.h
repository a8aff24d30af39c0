// Date arithmetic of the PIM store in whole seconds: an OLE date (days since 30 December 1899)
// becomes seconds since that midnight, so comparisons are exact and days are whole numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kernel/time/calendar.h"

namespace ce::pim {

inline constexpr std::int64_t kSecondsPerDay = 86'400;

std::int64_t DateSeconds(double date);
double SecondsDate(std::int64_t seconds);
// The day number (days since 30 December 1899) a second lies in.
std::int64_t DayOfSeconds(std::int64_t seconds);

CivilDate CivilOfDay(std::int64_t day);
std::optional<std::int64_t> DayOfCivil(int year, int month, int day);
int WeekdayOfDay(std::int64_t day);  // 0 = Sunday

// The device's short date ("12/17/2026", as GetDateFormat DATE_SHORTDATE writes it), optionally
// followed by a time ("8:30 AM", "20:30", "8:30:15 PM"). `whole_day` says no time was given.
struct DateText {
  std::int64_t seconds = 0;
  bool whole_day = true;
};
std::optional<DateText> ParseShortDate(std::u16string_view text);

}  // namespace ce::pim
