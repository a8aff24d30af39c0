// OLE dates: days since 30 December 1899 as a double, the fraction being the time of day. Before
// that day the whole part counts backwards while the fraction still counts forwards from midnight
// (-1.25 is 29 December 1899, 06:00). Valid from 1 January 100 to 31 December 9999.
#include <cmath>

#include "ce/time.h"
#include "kernel/time/calendar.h"

namespace {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr std::int64_t kSecondsPerDay = 86'400;

std::int64_t EpochDays() { return ce::DaysFromCivil(1899, 12, 30); }
double MinDate() { return static_cast<double>(ce::DaysFromCivil(kMinYear, 1, 1) - EpochDays()); }
double MaxDate() {
  return static_cast<double>(ce::DaysFromCivil(kMaxYear, 12, 31) - EpochDays() + 1);
}

}  // namespace

// Milliseconds are dropped, as the device does.
extern "C" INT SystemTimeToVariantTime(const SYSTEMTIME* system_time, double* variant_time) {
  if (!system_time || !variant_time) return FALSE;
  const SYSTEMTIME& time = *system_time;
  if (time.wYear < kMinYear || time.wYear > kMaxYear ||
      !ce::IsValidCivilDate(time.wYear, time.wMonth, time.wDay) || time.wHour > 23 ||
      time.wMinute > 59 || time.wSecond > 59)
    return FALSE;
  const auto days =
      static_cast<double>(ce::DaysFromCivil(time.wYear, time.wMonth, time.wDay) - EpochDays());
  const double fraction =
      static_cast<double>(time.wHour * 3600 + time.wMinute * 60 + time.wSecond) / kSecondsPerDay;
  *variant_time = days < 0 ? days - fraction : days + fraction;
  return TRUE;
}

// Rounded to the nearest whole second; half a second before midnight is the next day.
extern "C" INT VariantTimeToSystemTime(double variant_time, LPSYSTEMTIME system_time) {
  if (!system_time || !std::isfinite(variant_time)) return FALSE;
  if (variant_time <= MinDate() - 1 || variant_time >= MaxDate()) return FALSE;
  const double whole = std::trunc(variant_time);
  std::int64_t days = static_cast<std::int64_t>(whole);
  auto seconds = static_cast<std::int64_t>(
      std::llround(std::fabs(variant_time - whole) * static_cast<double>(kSecondsPerDay)));
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    // The calendar day of a negative value is its whole part, so the next day is one more.
    ++days;
  }
  const std::int64_t calendar_days = days + EpochDays();
  const ce::CivilDate date = ce::CivilFromDays(calendar_days);
  if (date.year < kMinYear || date.year > kMaxYear) return FALSE;
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(date.year);
  time.wMonth = static_cast<WORD>(date.month);
  time.wDay = static_cast<WORD>(date.day);
  time.wDayOfWeek = static_cast<WORD>(ce::WeekdayFromDays(calendar_days));
  time.wHour = static_cast<WORD>(seconds / 3600);
  time.wMinute = static_cast<WORD>(seconds / 60 % 60);
  time.wSecond = static_cast<WORD>(seconds % 60);
  *system_time = time;
  return TRUE;
}
