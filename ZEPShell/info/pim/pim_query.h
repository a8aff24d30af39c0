// The day queries of the agenda's caches: for each day, the appointments that touch it and the
// open tasks due on it (on a first day that is today, also those due before).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pimstore.h>

#include "info/pim/pim_records.h"

struct PimDays {
  std::vector<AppointmentDay> appointments;
  std::vector<TaskDay> tasks;
};

// `count` days from the local date `first`, whose day number is `firstDay`; each day sorted.
// Empty days when `application` is null or Pocket Outlook fails.
PimDays QueryPimDays(IPOutlookApp2* application, const SYSTEMTIME& first, std::int32_t firstDay, int count,
                     bool overdueOnFirst);

// The subjects of the all-day appointments of the local date `day`, in the store's order.
std::vector<std::u16string> QueryAllDaySubjects(IPOutlookApp2* application, const SYSTEMTIME& day);
