// The appointments and tasks the PIM layer keeps per day, their order within a day, and what an
// item's OID says of its kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kPimCacheDays = 21;

struct AppointmentRecord {
  std::int32_t day = 0;  // the cache day the record is listed under
  double start = 0;
  double end = 0;
  bool allDay = false;
  std::u16string subject;
  std::u16string location;
  std::int32_t oid = 0;

  bool operator==(const AppointmentRecord&) const = default;
};

struct TaskRecord {
  std::int32_t day = 0;
  double start = 0;  // 0: none
  double due = 0;    // 0: none
  std::u16string subject;
  std::int32_t oid = 0;

  bool operator==(const TaskRecord&) const = default;
};

using AppointmentDay = std::vector<AppointmentRecord>;
using TaskDay = std::vector<TaskRecord>;

// All-day appointments first, by subject ignoring case; then timed ones by start.
bool AppointmentBefore(const AppointmentRecord& a, const AppointmentRecord& b);
// By due date, then by subject ignoring case.
bool TaskBefore(const TaskRecord& a, const TaskRecord& b);
// Both keep the store's order between equals.
void SortDay(AppointmentDay& day);
void SortDay(TaskDay& day);

// The whole days of a date value.
std::int32_t DayNumber(double date);

enum class PimOidKind { kAppointment, kTask, kOther };
PimOidKind OidKind(std::int32_t oid);
