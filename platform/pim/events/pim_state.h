// The state and notifications broker's PIM values under HKEY_CURRENT_USER, recomputed from the
// store and the clock: "System\State\Tasks" (counts over incomplete tasks) and
// "System\State\Appointments\Current", "...\Next" and "...\Event". Each value is written only
// when it changed, so a recomputation with nothing new wakes no watcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pim/store/pim_item.h"

namespace ce::pim {

struct BrokerAppointment {
  std::u16string subject;
  std::u16string location;
  double start = 0;
  double end = 0;
};

struct PimState {
  DWORD due_today = 0;       // incomplete tasks due today
  DWORD overdue = 0;         // ... due before today
  DWORD active = 0;          // ... with no start date or one not after today
  DWORD high_priority = 0;   // ... of high importance
  std::optional<BrokerAppointment> current;  // the timed appointment in progress (earliest start)
  std::optional<BrokerAppointment> next;     // the timed one starting soonest after now
  std::u16string all_day_today;              // today's all-day subjects joined; empty when none
};

// `now` is the device's local time as an OLE date. Next's subject carries "Tomorrow: " when it
// starts tomorrow.
PimState ComputePimState(const std::vector<PimItem>& items, double now);

// Reads the store and writes the values that changed; false when the store or the registry
// cannot be reached.
bool UpdatePimState();

}  // namespace ce::pim
