/*
 * Defines the order of records within a day and reads day numbers and item kinds out of raw
 * values. The sorts are stable, so records that compare equal stay in the order they arrived in.
 */
#include "info/pim/pim_records.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

namespace {

inline constexpr std::uint32_t kKindBits = 0xF0000000;
inline constexpr std::uint32_t kAppointmentBits = 0x40000000;
inline constexpr std::uint32_t kTaskBits = 0xC0000000;

}  // namespace

bool AppointmentBefore(const AppointmentRecord& a, const AppointmentRecord& b) {
  // All-day appointments come first, by subject without regard to case; the others follow by
  // start.
  if (a.allDay != b.allDay) return a.allDay;
  if (a.allDay) return _wcsicmp(a.subject.c_str(), b.subject.c_str()) < 0;
  return a.start < b.start;
}

bool TaskBefore(const TaskRecord& a, const TaskRecord& b) {
  if (a.due != b.due) return a.due < b.due;
  return _wcsicmp(a.subject.c_str(), b.subject.c_str()) < 0;
}

void SortDay(AppointmentDay& day) { std::stable_sort(day.begin(), day.end(), AppointmentBefore); }
void SortDay(TaskDay& day) { std::stable_sort(day.begin(), day.end(), TaskBefore); }

// Cuts toward zero: 100.75 gives 100.
std::int32_t DayNumber(double date) { return static_cast<std::int32_t>(std::trunc(date)); }

PimOidKind OidKind(std::int32_t oid) {
  // The top four bits decide: 0x40000012 is an appointment, 0xC0000012 a task and 0x80000012
  // neither.
  const std::uint32_t bits = static_cast<std::uint32_t>(oid) & kKindBits;
  if (bits == kAppointmentBits) return PimOidKind::kAppointment;
  if (bits == kTaskBits) return PimOidKind::kTask;
  return PimOidKind::kOther;
}
