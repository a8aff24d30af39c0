// One item of the PIM store as the store keeps it. Dates are OLE dates in the device's local time
// (days since 30 December 1899, the fraction the time of day).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ce/types.h"

namespace ce::pim {

// The same numbers as the object model's item types.
enum class ItemKind : int { kAppointment = 1, kContact = 2, kTask = 3 };

// Each kind's OIDs lie in their own range, so an OID tells its kind: appointments 0x4xxxxxxx,
// tasks 0xCxxxxxxx, contacts 0x1xxxxxxx (top bit clear, so "%d" prints them positive).
inline constexpr DWORD kOidKindMask = 0xF0000000;
inline constexpr DWORD kOidNumberMask = 0x0FFFFFFF;
DWORD OidBase(ItemKind kind);
std::optional<ItemKind> KindOfOid(DWORD oid);
const char* KindName(ItemKind kind);  // "appointment", "task", "contact"
std::optional<ItemKind> KindFromName(std::string_view name);

enum class RecurrenceUnit : int { kNone = 0, kDay = 1, kWeek = 2, kMonth = 3, kYear = 4 };

struct Recurrence {
  RecurrenceUnit unit = RecurrenceUnit::kNone;
  int interval = 1;
  // For weekly series: bit 0 Sunday ... bit 6 Saturday; 0 means the start's weekday.
  int weekdays = 0;
  // The last day an occurrence may start on (midnight of that day), or none.
  std::optional<double> until;
  // How many occurrences at most; 0 for no limit.
  int count = 0;

  bool recurring() const { return unit != RecurrenceUnit::kNone; }
  bool operator==(const Recurrence&) const = default;
};

struct PimItem {
  ItemKind kind = ItemKind::kAppointment;
  DWORD oid = 0;  // 0 until stored
  // Appointments and tasks.
  std::u16string subject;
  // Appointments.
  std::u16string location;
  bool all_day = false;
  double start = 0;
  double end = 0;
  Recurrence recurrence;
  // Tasks.
  std::optional<double> task_start;
  std::optional<double> due;
  bool complete = false;
  int importance = 1;  // low 0, normal 1, high 2
  // Contacts.
  std::u16string file_as;
  std::u16string first_name;
  std::u16string last_name;
  std::u16string mobile;
  std::u16string work;
  std::u16string home;
  bool has_picture = false;  // the bytes are read apart, on demand

  bool operator==(const PimItem&) const = default;
};

}  // namespace ce::pim
